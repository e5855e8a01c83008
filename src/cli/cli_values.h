// SPDX-License-Identifier: MIT
// What the command line's parts share: its usage error and how it reads a typed value.
#pragma once

#include <stdexcept>
#include <string_view>

namespace drimvale::cli {

// A mistake in how the tool was called, or a value it cannot read.
struct UsageError : std::runtime_error {
    using std::runtime_error::runtime_error;
};

// Reads a value as the window reads its fields; `what` names it in the error.
double ReadInputValue(std::string_view text, std::string_view what);

} // namespace drimvale::cli
