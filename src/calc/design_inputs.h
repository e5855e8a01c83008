// SPDX-License-Identifier: MIT
// The eight design inputs, described once: every reader of the inputs (the command line,
// the window, the sheet, the analysis, the tests) takes what it needs from this table, so
// adding an input is one row here and its field in the window's (input_fields.h).
#pragma once

#include "design_model.h"

#include <array>
#include <string_view>

namespace drimvale {

// The row's name ("Frequency") is the csv and json column, the sweeps' and batch headers'
// name; its caption the window's label of its field; its description, in a few English
// words, the tool's help.
struct DesignInputDescription : FigureRow<DesignInputs, double> {
    const char* option; // "frequency": the command line's option, without "--"
    bool optional;      // may be left out, reading as 0
};

// In the declared order of DesignInputs, which is the column order of csv and json.
extern const std::array<DesignInputDescription, 8> DesignInputTable;

// The input whose field name or option name is `name`; null when there is none.
const DesignInputDescription* FindDesignInput(std::string_view name);

} // namespace drimvale
