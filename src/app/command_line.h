// SPDX-License-Identifier: MIT
// The window program's command line: only --help and --version, answered before any Qt object
// exists, so that neither needs a display.
#pragma once

#include <cstdio>
#include <optional>

namespace drimvale {

// Status with which the program ends on a command line it does not take.
inline constexpr int CommandLineUsageStatus = 2;

// `argv` as main() has it. Empty when the window is to start; otherwise the
// status to end with, after the help or version on `out` or a one-line error on `err`.
std::optional<int> AnswerCommandLine(int argc, const char* const* argv, std::FILE* out,
                                     std::FILE* err);

} // namespace drimvale
