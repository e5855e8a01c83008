// SPDX-License-Identifier: MIT
// What the tool takes from a project file (--project) and from a built antenna's measurement
// (--measurement, --built-turns): read at parsing, so that a bad file is a usage error naming
// its line.
#pragma once

#include "command.h"
#include "project_file.h"

#include <optional>
#include <string>

class QCommandLineParser;

namespace drimvale::cli {

// The project --project names, or none without it. Throws UsageError.
std::optional<Project> ReadProjectOption(const QCommandLineParser& parser);

// The value of `input` the project gives, read as the window reads its field. Throws
// UsageError.
double ProjectInput(const Project& project, const DesignInputDescription& input);

// --measurement and --built-turns. Throws UsageError.
void ReadMeasurementOptions(const QCommandLineParser& parser, Command& command);

} // namespace drimvale::cli
