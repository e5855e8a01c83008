// SPDX-License-Identifier: MIT
// drimvale-calc: the window's design calculation from the command line, for scripts,
// sweeps and machines without a display.
#pragma once

#include <QStringList>

#include <iosfwd>

namespace drimvale {

enum CliStatus {
    CliSuccess = 0,
    CliFailure = 1, // a single design's model fault, or the report could not be written
    CliUsage = 2,   // bad options, or a value that cannot be read
};

// Runs the tool with `arguments` (the program's name first), reading a batch from `in` when
// asked to read "-"; returns the exit status.
int RunCalcCli(const QStringList& arguments, std::ostream& out, std::ostream& err,
               std::istream& in);

} // namespace drimvale
