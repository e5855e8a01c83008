// SPDX-License-Identifier: MIT
#include "match_rows.h"

#include "antenna_to_match.h"
#include "completed_check.h"

namespace drimvale::cli {

void AddMatching(Outcome& outcome, const Command& command) {
    if (!outcome.calculated)
        return;
    std::optional<fullwave::CompletedCheck> check;
    if (outcome.fullwave)
        check = fullwave::CompletedCheckOf(*outcome.fullwave,
                                           command.choices.surroundingsOrFreeSpace());
    const DesignInputs& inputs = outcome.design.inputs;
    outcome.matching =
        MatchDesign(inputs, outcome.results, check ? &*check : nullptr, command.choices.measurement,
                    command.choices.matchingZ0Ohm, command.choices.transmitPowerW);
}

} // namespace drimvale::cli
