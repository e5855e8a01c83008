// SPDX-License-Identifier: MIT
// One design of a run, as read and as calculated: the rows the writers write.
#pragma once

#include "design_analysis.h"
#include "design_model.h"
#include "fullwave_check.h"

#include <optional>
#include <string>

namespace drimvale::cli {

struct Design {
    DesignInputs inputs;
    std::string error; // why it could not be read, or the model's fault
    bool readable = true;
};

struct Outcome {
    Design design;
    DesignResults results;
    bool calculated = false;
    std::optional<DesignAnalysis> analysis;           // of a calculated design, when asked for
    std::optional<fullwave::FullwaveResult> fullwave; // of a calculated design, when asked for
};

// What an analysis is asked for: how the measured bandwidth was taken, the transmit power.
struct AnalysisRequest {
    BandwidthKind bandwidthKind = BandwidthKind::Circuit;
    double transmitPowerW = DefaultTransmitPowerW;
};

// Calculates a readable design, and analyses it when `analysis` is given; a model fault
// becomes the outcome's error, with the input that caused it where one plainly did.
Outcome Evaluate(const Design& design, std::optional<AnalysisRequest> analysis);

} // namespace drimvale::cli
