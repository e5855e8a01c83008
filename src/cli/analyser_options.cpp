// SPDX-License-Identifier: MIT
#include "analyser_options.h"

#include "analyser.h"
#include "cli_text.h"
#include "cli_values.h"
#include "design_analysis.h"
#include "file_replacement.h"
#include "floating_point_fault.h"

#include <QCommandLineParser>

namespace drimvale::cli {

namespace {

constexpr int DefaultSweepPoints = 101;

[[noreturn]] void refuse(const QString& message) {
    throw UsageError(message.toStdString());
}

// START:STOP in MHz.
SweepRange givenRange(const QString& text, int points) {
    const QStringList ends = text.split(u':');
    if (ends.size() != 2)
        refuse(DrimvaleCalc::tr("--analyser-range is %1: must be START:STOP in MHz").arg(text));
    return {ReadInputValue(ends[0].toStdString(), "--analyser-range"),
            ReadInputValue(ends[1].toStdString(), "--analyser-range"), points};
}

// Around the design's frequency, three of the model's 2:1 bands wide.
SweepRange rangeAroundTheDesign(const Command& command, int points) {
    const double f = command.inputs.Frequency;
    std::optional<double> width;
    try {
        DesignResults results;
        CalculateDesign(command.inputs, results);
        if (const auto band = Vswr2BandOf(results.QFactor, f))
            width = band->widthKhz / 1e3;
    } catch (const FloatingPointFault&) {
        // A design the model cannot complete has no band: the narrowest range will do.
    }
    return SweepRangeAround(f, width, points);
}

int givenPoints(const QCommandLineParser& parser) {
    if (!parser.isSet("analyser-points"))
        return DefaultSweepPoints;
    bool whole = false;
    const int points = parser.value("analyser-points").toInt(&whole);
    if (!whole || points < MinSweepPoints || points > MaxSweepPoints)
        refuse(DrimvaleCalc::tr("--analyser-points is %1: must be a whole number from %2 to %3")
                   .arg(parser.value("analyser-points"))
                   .arg(MinSweepPoints)
                   .arg(MaxSweepPoints));
    return points;
}

} // namespace

QList<QCommandLineOption> AnalyserOptions() {
    return {
        {"analyser",
         DrimvaleCalc::tr("Takes the measurement, which implies the analysis, from a NanoVNA on "
                          "this serial port (or the one found: auto) in one sweep, calibrated "
                          "on the device."),
         "port"},
        {"analyser-range",
         DrimvaleCalc::tr("The sweep's range in MHz (default: around the design's frequency, "
                          "three 2:1 bands wide, at least 3 % either side)."),
         "start:stop"},
        {"analyser-points",
         DrimvaleCalc::tr("The sweep's points (default 101); more than the device takes at once "
                          "are swept in segments."),
         "N"},
        {"save-sweep", DrimvaleCalc::tr("Writes the sweep to this Touchstone 1-port file."),
         "file"},
    };
}

void ReadAnalyserOptions(const QCommandLineParser& parser, Command& command) {
    if (!parser.isSet("analyser")) {
        for (const char* option : {"analyser-range", "analyser-points", "save-sweep"})
            if (parser.isSet(option))
                refuse(DrimvaleCalc::tr("--%1 goes with --analyser").arg(option));
        return;
    }
    if (parser.isSet("measurement"))
        refuse(DrimvaleCalc::tr("--analyser and --measurement each give the measurement: "
                                "choose one"));
    const int points = givenPoints(parser);
    if (!parser.isSet("analyser-range") && command.several())
        refuse(DrimvaleCalc::tr("--analyser with --sweep or --batch needs --analyser-range"));
    const SweepRange range = parser.isSet("analyser-range")
                                 ? givenRange(parser.value("analyser-range"), points)
                                 : rangeAroundTheDesign(command, points);
    if (const QString problem = SweepRangeProblem(range); !problem.isEmpty())
        refuse(DrimvaleCalc::tr("--analyser-range: %1").arg(problem));
    try {
        const QString port = parser.value("analyser") == QLatin1String("auto")
                                 ? FoundAnalyserPort()
                                 : parser.value("analyser");
        Analyser analyser(port);
        const std::vector<MeasuredReflection> sweep = analyser.sweep(range);
        const QString name = SweepName(analyser.identity());
        if (parser.isSet("save-sweep"))
            ReplaceFileContent(parser.value("save-sweep"), SweepTouchstone(sweep, name));
        MeasurementReading reading = MeasurementOfSweep(sweep);
        if (const auto* error = std::get_if<MeasurementError>(&reading))
            refuse(DrimvaleCalc::tr("--analyser: the sweep from %1 to %2 MHz: %3")
                       .arg(range.startMhz)
                       .arg(range.stopMhz)
                       .arg(error->reason));
        command.choices.measurement =
            LoadedMeasurement{name, std::get<Measurement>(std::move(reading))};
    } catch (const AnalyserError& error) {
        refuse(DrimvaleCalc::tr("--analyser: %1").arg(error.message()));
    } catch (const FileError& error) {
        refuse(DrimvaleCalc::tr("--save-sweep: %1").arg(QString::fromStdString(error.what())));
    }
}

} // namespace drimvale::cli
