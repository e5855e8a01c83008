// SPDX-License-Identifier: MIT
// The eight design inputs, described once: every reader of the inputs (the command line,
// the analysis, the tests) takes what it needs from this table, so adding an input is one row
// here, its field in the window's (input_fields.h) and its caption (presented_inputs.h).
#pragma once

#include "design_model.h"

#include <array>
#include <string_view>

namespace drimvale {

struct DesignInputDescription {
    const char* name;             // "Frequency": csv and json columns, sweeps, batch headers
    double DesignInputs::*member; //
    const char* option;           // "frequency": the command line's option, without "--"
    const char* unit;             // as typed: "MHz", "mm", "kHz"; empty for a ratio
    const char* description;      // what the value is, in a few English words
    bool optional;                // may be left out, reading as 0
};

// In the declared order of DesignInputs, which is the column order of csv and json.
extern const std::array<DesignInputDescription, 8> DesignInputTable;

// The input whose field name or option name is `name`; null when there is none.
const DesignInputDescription* FindDesignInput(std::string_view name);

} // namespace drimvale
