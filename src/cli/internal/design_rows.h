// SPDX-License-Identifier: MIT
// One design of a run, as read and as calculated: the rows the writers write.
#pragma once

#include "antenna_to_match.h"
#include "design_analysis.h"
#include "design_choices.h"
#include "design_model.h"
#include "fullwave_check.h"
#include "measurement_analysis.h"

#include <optional>
#include <string>
#include <variant>
#include <vector>

namespace drimvale::cli {

// An input as a row that could not be read gives it: the number read from its cell; the cell
// as typed where it was refused, or where the row was not cut into the header's cells; nothing
// where the row has no cell for it.
using EchoedInput = std::variant<std::monostate, double, std::string>;

struct Design {
    DesignInputs inputs;
    std::string error; // why it could not be read, or the model's fault
    bool readable = true;
    // Of a row that could not be read, each input as it gives it, in DesignInputTable's order,
    // so that the row still shows which design it is; none for a design that was read.
    std::vector<EchoedInput> echoed;
};

struct Outcome {
    Design design;
    DesignResults results;
    bool calculated = false;
    std::optional<DesignAnalysis> analysis;           // of a calculated design, when asked for
    std::optional<fullwave::FullwaveResult> fullwave; // of a calculated design, when asked for
    // The built antenna's measurement, against the design where it was calculated; when asked.
    std::optional<MeasurementAnalysis> measured;
    std::optional<AntennaMatching> matching; // of a calculated design, when asked for
    // Where its check puts it, where a sweep of the feed line says; else the command's
    std::optional<fullwave::Surroundings> surroundings;
};

// What an analysis is asked for: the choices it is made with (how the measured bandwidth was
// taken, the transmit power, the built antenna's measurement to compare each design with and
// the turns really wound), and that measurement analysed alone, once for all the designs;
// none without one.
struct AnalysisRequest {
    const DesignChoices& choices; // the command's, which outlives the request
    std::optional<MeasurementAnalysis> measured;
};

// Calculates a readable design, and analyses it when `analysis` is given; a model fault
// becomes the outcome's error, with the input that caused it where one plainly did.
Outcome Evaluate(const Design& design, const std::optional<AnalysisRequest>& analysis);

} // namespace drimvale::cli
