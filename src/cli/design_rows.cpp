// SPDX-License-Identifier: MIT
#include "design_rows.h"

#include "message_text.h"

namespace drimvale::cli {

Outcome Evaluate(const Design& design, std::optional<BandwidthKind> analysis) {
    Outcome outcome{design, {}, false, std::nullopt, std::nullopt};
    if (!design.readable)
        return outcome;
    try {
        CalculateDesign(design.inputs, outcome.results);
        outcome.calculated = true;
        if (analysis)
            outcome.analysis = AnalyseDesign(design.inputs, outcome.results, *analysis);
    } catch (const FloatingPointFault& fault) {
        outcome.design.error = WithFullStop(fault.what());
    }
    return outcome;
}

} // namespace drimvale::cli
