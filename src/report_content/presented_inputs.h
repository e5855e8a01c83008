// SPDX-License-Identifier: MIT
// The inputs as the window and the design sheet present them: in the order the window reads
// its fields, each with its Russian caption.
#pragma once

#include "design_model.h"

#include <array>

namespace drimvale {

struct PresentedInput {
    double DesignInputs::*member;
    const char* caption; // the window's label of its field, UTF-8
};

extern const std::array<PresentedInput, 8> PresentedInputs;

// The caption of `member`; PresentedInputs holds one for each input.
const char* CaptionOf(double DesignInputs::*member);

} // namespace drimvale
