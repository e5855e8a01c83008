// SPDX-License-Identifier: MIT
// What the command line's parts share: its usage error and how it reads a typed value.
#pragma once

#include "design_inputs.h"

#include <stdexcept>
#include <string_view>

namespace drimvale::cli {

// A mistake in how the tool was called, or a value it cannot read.
struct UsageError : std::runtime_error {
    using std::runtime_error::runtime_error;
};

// Reads a value as the window reads its fields; `what` names it in the error.
double ReadInputValue(std::string_view text, std::string_view what);

// Reads the value of design input `input`, as ReadInputValue does; a negative measured
// bandwidth is refused, which the analysis would read as no measurement and the model as an
// efficiency above 100 %.
double ReadDesignInput(const DesignInputDescription& input, std::string_view text,
                       std::string_view what);

} // namespace drimvale::cli
