// SPDX-License-Identifier: MIT
#include "design_rows.h"

#include "cli_text.h"
#include "design_inputs.h"
#include "message_text.h"

namespace drimvale::cli {

namespace {

// The model divides by, or takes the logarithm of, each of these: one not above 0 is what
// made it fail.
constexpr double DesignInputs::*MustBePositive[] = {
    &DesignInputs::Frequency,    &DesignInputs::CylinderDiameter, &DesignInputs::LengthRatio,
    &DesignInputs::WireDiameter, &DesignInputs::TurnDiameter,     &DesignInputs::CapacitiveFactor,
};

std::string faultCause(const DesignInputs& inputs) {
    for (const DesignInputDescription& input : DesignInputTable)
        for (auto member : MustBePositive)
            if (input.member == member && !(inputs.*member > 0))
                return DrimvaleCalc::tr("--%1 is %2: must be positive")
                    .arg(input.option)
                    .arg(inputs.*member)
                    .toStdString();
    return {};
}

} // namespace

Outcome Evaluate(const Design& design, const std::optional<AnalysisRequest>& analysis) {
    Outcome outcome{design,       {},           false,        std::nullopt,
                    std::nullopt, std::nullopt, std::nullopt, std::nullopt};
    if (!design.readable)
        return outcome;
    try {
        CalculateDesign(design.inputs, outcome.results);
        outcome.calculated = true;
        if (analysis)
            outcome.analysis =
                AnalyseDesign(design.inputs, outcome.results, analysis->choices.bandwidthKind,
                              analysis->choices.transmitPowerW);
    } catch (const FloatingPointFault& fault) {
        const std::string cause = faultCause(design.inputs);
        outcome.design.error =
            WithFullStop(cause.empty() ? std::string(fault.what()) : fault.what() + (": " + cause));
    }
    // What the measurement says alone stands even where the model fails.
    if (analysis && analysis->measured) {
        outcome.measured = analysis->measured;
        if (outcome.calculated)
            AddDesignFigures(*outcome.measured,
                             BuiltDesignOf(design.inputs, outcome.results,
                                           analysis->choices.builtTurns, nullptr));
    }
    return outcome;
}

} // namespace drimvale::cli
