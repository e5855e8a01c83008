// SPDX-License-Identifier: MIT
// drimvale-calc: the window's design calculation from the command line, for scripts,
// sweeps and machines without a display.
#pragma once

#include <QStringList>

#include <iosfwd>

namespace drimvale {

enum CliStatus {
    CliSuccess = 0,
    CliFailure = 1,       // a single design's model fault, or the report could not be written
    CliUsage = 2,         // bad options, or a value that cannot be read
    CliEngineMissing = 3, // --fullwave without the NEC-2 engine; everything else is written
};

// Runs the tool with `arguments` (the program's name first), reading a batch from `in` when
// asked to read "-"; returns the exit status. `errIsTerminal`: a person watches `err`, and a
// long full-wave batch shows its progress there.
int RunCalcCli(const QStringList& arguments, std::ostream& out, std::ostream& err, std::istream& in,
               bool errIsTerminal = false);

// Whether the call `arguments` asks for a sheet or a drawing, as the tool's parser reads its
// options, without reading its files: such a call needs the GUI application, every other starts
// faster without it. A call whose options the parser refuses paints nothing.
bool CallPaints(const QStringList& arguments);

} // namespace drimvale
