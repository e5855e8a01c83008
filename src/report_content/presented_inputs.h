// SPDX-License-Identifier: MIT
// The inputs in the order the window reads its fields and the design sheet lists them; their
// captions are the labels of design_inputs.h.
#pragma once

#include "design_inputs.h"

#include <array>

namespace drimvale {

struct PresentedInput {
    double DesignInputs::*member;
};

extern const std::array<PresentedInput, 8> PresentedInputs;

// The window's label of the field of `member`, UTF-8.
const char* CaptionOf(double DesignInputs::*member);

} // namespace drimvale
