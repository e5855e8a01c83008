// SPDX-License-Identifier: MIT
#include "project_options.h"

#include "cli_text.h"
#include "cli_values.h"
#include "message_quoting.h"

#include <QCommandLineParser>
#include <QFileInfo>

#include <cmath>

namespace drimvale::cli {

namespace {

QString quoted(const QString& text) {
    return QString::fromStdString(Quoted(text.toStdString()));
}

QString projectErrorText(const QString& file, const ProjectError& error) {
    const QString name = quoted(file);
    switch (error.problem) {
    case ProjectProblem::CannotOpen:
        return DrimvaleCalc::tr("--project %1: cannot be read: %2").arg(name, error.detail);
    case ProjectProblem::NotRegularFile:
        return DrimvaleCalc::tr("--project %1: not a regular file (a folder, a named pipe or a "
                                "device)")
            .arg(name);
    case ProjectProblem::TooLarge:
        return DrimvaleCalc::tr("--project %1: larger than %2 MB, more than any project")
            .arg(name, QString::number(MaxProjectFileBytes / (1024 * 1024)));
    case ProjectProblem::NotJson:
        return DrimvaleCalc::tr("--project %1, line %2: not JSON: %3")
            .arg(name, QString::number(error.line), error.detail);
    case ProjectProblem::NotAProject:
        return DrimvaleCalc::tr("--project %1: not a Drimvale project").arg(name);
    case ProjectProblem::NewerVersion:
        return DrimvaleCalc::tr("--project %1: made by a newer Drimvale (project format %2; this "
                                "one reads up to %3)")
            .arg(name, error.detail, QString::number(ProjectFormatVersion));
    case ProjectProblem::Damaged:
        break;
    }
    return DrimvaleCalc::tr("--project %1: damaged: %2 is missing or wrong")
        .arg(name, error.detail);
}

QString measurementErrorText(const QString& file, const MeasurementError& error) {
    return error.line > 0
               ? DrimvaleCalc::tr("--measurement %1, line %2: %3")
                     .arg(quoted(file), QString::number(error.line), error.reason)
               : DrimvaleCalc::tr("--measurement %1: %2").arg(quoted(file), error.reason);
}

} // namespace

std::optional<Project> ReadProjectOption(const QCommandLineParser& parser) {
    if (!parser.isSet("project"))
        return std::nullopt;
    const QString file = parser.value("project");
    ProjectReading reading = ReadProjectFile(file, PipeWriter::Awaited);
    if (const auto* error = std::get_if<ProjectError>(&reading))
        throw UsageError(projectErrorText(file, *error).toStdString());
    return std::get<Project>(std::move(reading));
}

double ProjectInput(const Project& project, const DesignInputDescription& input) {
    const std::string what = DrimvaleCalc::tr("--project: %1").arg(input.name).toStdString();
    return ReadDesignInput(input, project.inputText(input).toStdString(), what);
}

void ReadMeasurementOptions(const QCommandLineParser& parser, Command& command) {
    if (parser.isSet("measurement")) {
        const QString file = parser.value("measurement");
        MeasurementReading reading = ReadMeasurementFile(file, PipeWriter::Awaited);
        if (const auto* error = std::get_if<MeasurementError>(&reading))
            throw UsageError(measurementErrorText(file, *error).toStdString());
        command.choices.measurement = LoadedMeasurement{QFileInfo(file).fileName(),
                                                        std::get<Measurement>(std::move(reading))};
    }
    if (parser.isSet("built-turns")) {
        if (!command.choices.measurement && !parser.isSet("analyser"))
            throw UsageError(
                DrimvaleCalc::tr(
                    "--built-turns goes with a measurement (--measurement or --project)")
                    .toStdString());
        const double turns =
            ReadInputValue(parser.value("built-turns").toStdString(), "--built-turns");
        if (!(std::isfinite(turns) && turns > 0))
            throw UsageError(DrimvaleCalc::tr("--built-turns is %1: must be a positive number")
                                 .arg(parser.value("built-turns"))
                                 .toStdString());
        command.choices.builtTurns = turns;
    }
}

} // namespace drimvale::cli
