// SPDX-License-Identifier: MIT
// The window program's command line: --help and --version, answered before any Qt object
// exists, so that neither needs a display, and one project file to open at start-up.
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

// The project file (FILE.drimvale) a command line the window starts with names; null for none.
const char* ProjectFileArgument(int argc, const char* const* argv);

} // namespace drimvale
