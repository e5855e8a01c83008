// SPDX-License-Identifier: MIT
// The eight design inputs, described once: every reader of the inputs (the window, the
// command line, the analysis, the tests) takes what it needs from this table, so adding an
// input is one row here and its place in the window's layout.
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
    const char* edit;             // the window's input field (its object name)
    int readPosition;             // when the window reads it: 0 first
    const char* resetText;        // written into the field when its text is not a number
    bool optional;                // may be left out, reading as 0
    const char* caption;          // the window's label of its field, UTF-8
};

// In the declared order of DesignInputs, which is the column order of csv and json.
extern const std::array<DesignInputDescription, 8> DesignInputTable;

// The same rows in the order the window's calculate command reads its fields.
const std::array<const DesignInputDescription*, 8>& DesignInputsInReadOrder();

// The input whose field name or option name is `name`; null when there is none.
const DesignInputDescription* FindDesignInput(std::string_view name);

// The input whose window field is called `edit`; null when there is none.
const DesignInputDescription* FindDesignInputOfField(std::string_view edit);

} // namespace drimvale
