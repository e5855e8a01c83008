// SPDX-License-Identifier: MIT
// The built antenna's measurement taken live from an analyser (--analyser, --analyser-range,
// --analyser-points) and saved as the analyser's own file would be (--save-sweep).
#pragma once

#include "command.h"

class QCommandLineParser;

namespace drimvale::cli {

// The options themselves, for the tool's list.
QList<QCommandLineOption> AnalyserOptions();

// One sweep as the command's measurement, once its inputs are read. Throws UsageError.
void ReadAnalyserOptions(const QCommandLineParser& parser, Command& command);

} // namespace drimvale::cli
