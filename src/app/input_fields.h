// SPDX-License-Identifier: MIT
// The main window's input fields, described once: in their tab order, each with the input it
// shows, its object name, its group and tooltip, and the text written back into it when its
// text is not a number. Their captions and the order they are read in come from
// PresentedInputs, which the design sheet shows too.
#pragma once

#include "design_model.h"

#include <array>

namespace drimvale {

struct InputGroup {
    const char* objectName;
    const char* title; // UTF-8
};

// From the top of the input panel down.
extern const std::array<InputGroup, 3> InputGroups;

struct InputField {
    double DesignInputs::*member;
    const char* objectName; // "EC15"
    std::size_t group;      // in InputGroups; a group's fields are rows in the table's order
    const char* tooltip;    // UTF-8
    const char* resetText;  // written into the field when its text is not a number
};

extern const std::array<InputField, 8> InputFields;

// The field of `member`; InputFields holds one for each input.
const InputField& InputFieldOf(double DesignInputs::*member);

} // namespace drimvale
