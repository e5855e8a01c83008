#include "command.h"

#include "cli_values.h"
#include "design_inputs.h"
#include "message_quoting.h"

#include <QCommandLineParser>

#include <algorithm>

namespace drimvale::cli {

namespace {

const char* const SheetOption = "pdf";
const char* const DrawingOption = "svg";

QString inputHelp(const DesignInputDescription& input) {
    std::string help = input.description;
    if (*input.unit)
        help += std::string(", ") + input.unit;
    if (input.optional)
        help += " (default 0)";
    return QString::fromStdString(help + ".");
}

QString batchHelp() {
    std::string columns;
    for (const DesignInputDescription& input : DesignInputTable)
        columns += std::string(columns.empty() ? "" : ", ") + input.name +
                   (input.optional ? " (optional)" : "");
    return QString::fromStdString("Reads designs from a CSV table (\"-\": standard input) whose "
                                  "header names the inputs: " +
                                  columns + ".");
}

// An option given twice would otherwise lose its first value without a word. Only --sweep
// is given once for each input it sweeps.
void refuseRepeatedOptions(const QCommandLineParser& parser) {
    QStringList seen;
    for (const QString& name : parser.optionNames()) {
        if (name != "sweep" && seen.contains(name))
            throw UsageError("--" + name.toStdString() + " is given more than once");
        seen << name;
    }
}

Format parseFormat(const QString& format) {
    if (format == "report")
        return Format::Report;
    if (format == "csv")
        return Format::Csv;
    if (format == "json")
        return Format::Json;
    throw UsageError("--format must be report, csv or json");
}

} // namespace

void AddCommandOptions(QCommandLineParser& parser) {
    for (const DesignInputDescription& input : DesignInputTable)
        parser.addOption({input.option, inputHelp(input), "value"});
    parser.addOption({"format", "report (default for one design), csv or json.", "format"});
    parser.addOption({"output",
                      "Writes the report to this file exactly as the window saves it "
                      "(Windows-1251, CR LF).",
                      "file"});
    parser.addOption({"sweep",
                      "Sweeps an input, e.g. frequency=3.5:7.5:0.5; several give their grid. "
                      "One csv or json row per design.",
                      "name=from:to:step"});
    parser.addOption({"batch", batchHelp(), "file"});
    parser.addOption({"analysis",
                      "Adds what the figures mean physically: electrical size, the lower limit "
                      "on Q, radiation resistance, efficiency, what the measured bandwidth says "
                      "and the tuning sensitivity."});
    parser.addOption({"bandwidth-kind",
                      "How the measured bandwidth was taken, for --analysis and --pdf: circuit "
                      "(3 dB of a resonant circuit, the default), matched (half power from a "
                      "matched source) or vswr2 (2:1 VSWR).",
                      "kind"});
    parser.addOption({SheetOption,
                      "Writes the design sheet to this PDF file: inputs, report, verdict, the "
                      "drawing to scale and the response plot, on A4.",
                      "file"});
    parser.addOption(
        {DrawingOption, "Writes the drawing to scale alone to this SVG file.", "file"});
}

bool MayPaint(const QStringList& arguments) {
    return std::any_of(arguments.begin(), arguments.end(), [](const QString& argument) {
        for (const char* option : {SheetOption, DrawingOption}) {
            const QString name = QStringLiteral("--") + QLatin1String(option);
            if (argument == name || argument.startsWith(name + '='))
                return true;
        }
        return false;
    });
}

Command ParseCommand(const QCommandLineParser& parser) {
    Command command;
    if (!parser.positionalArguments().isEmpty())
        throw UsageError("unexpected argument " +
                         Quoted(parser.positionalArguments()[0].toStdString()));
    refuseRepeatedOptions(parser);
    const bool formatGiven = parser.isSet("format");
    if (formatGiven)
        command.format = parseFormat(parser.value("format"));
    command.output = parser.value("output");
    command.batch = parser.value("batch");
    for (const QString& sweep : parser.values("sweep"))
        command.sweeps.emplace_back(sweep);
    CheckGridSize(command.sweeps);

    if (command.several() && !formatGiven)
        command.format = Format::Csv;
    if (command.several() && command.format == Format::Report)
        throw UsageError("--sweep and --batch write csv or json, not a report");
    if (!command.batch.isEmpty() && !command.sweeps.empty())
        throw UsageError("--batch and --sweep cannot be combined");
    command.sheet = parser.value(SheetOption);
    command.drawing = parser.value(DrawingOption);
    if (command.several() && command.paints())
        throw UsageError("--pdf and --svg draw one design, not a sweep or a batch");
    if (parser.isSet("bandwidth-kind")) {
        const std::optional<BandwidthKind> kind =
            BandwidthKindNamed(parser.value("bandwidth-kind").toStdString());
        if (!kind)
            throw UsageError("--bandwidth-kind must be circuit, matched or vswr2");
        if (!parser.isSet("analysis") && command.sheet.isEmpty())
            throw UsageError("--bandwidth-kind goes with --analysis or --pdf");
        command.bandwidthKind = *kind;
    }
    if (parser.isSet("analysis"))
        command.analysis = command.bandwidthKind;
    if (!command.output.isEmpty() && command.format != Format::Report)
        throw UsageError("--output writes the report; csv and json go to standard output");

    for (const DesignInputDescription& input : DesignInputTable) {
        const bool swept = std::any_of(command.sweeps.begin(), command.sweeps.end(),
                                       [&](const Sweep& s) { return &s.input() == &input; });
        const std::string option = std::string("--") + input.option;
        if (parser.isSet(input.option)) {
            if (swept)
                throw UsageError(option + " is given and swept too");
            if (!command.batch.isEmpty())
                throw UsageError("--batch takes every input from its table, not " + option);
            command.inputs.*input.member =
                ReadInputValue(parser.value(input.option).toStdString(), option);
        } else if (command.batch.isEmpty() && !swept && !input.optional) {
            throw UsageError(option + " is required");
        }
    }
    return command;
}

} // namespace drimvale::cli
