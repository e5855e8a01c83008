// SPDX-License-Identifier: MIT
#include "command.h"

#include "analyser_options.h"
#include "cli_text.h"
#include "cli_values.h"
#include "design_inputs.h"
#include "feed_line_options.h"
#include "file_names.h"
#include "message_quoting.h"
#include "picture_options.h"
#include "project_options.h"
#include "shared_files.h"

#include <QCommandLineParser>

#include <algorithm>
#include <cmath>

namespace drimvale::cli {

namespace {

const char* const SheetOption = "pdf";
const char* const DrawingOption = "svg";
const char* const TemplatesOnlyOption = "templates-only";
const char* const DeckOption = "nec";

QString inputHelp(const DesignInputDescription& input) {
    QString help = DrimvaleCalc::tr(input.description);
    if (*input.unit)
        help += QStringLiteral(", ") + input.unit;
    if (input.optional)
        help += DrimvaleCalc::tr(" (default 0)");
    return help + ".";
}

// "a, b or c".
QString oneOf(QStringList items) {
    const QString last = items.takeLast();
    return items.isEmpty() ? last : DrimvaleCalc::tr("%1 or %2").arg(items.join(", "), last);
}

QStringList bandwidthKindNames() {
    QStringList names;
    for (const BandwidthDefinition& definition : BandwidthDefinitions)
        names << definition.name;
    return names;
}

QString bandwidthKindHelp() {
    QStringList kinds;
    for (const BandwidthDefinition& definition : BandwidthDefinitions) {
        const QString help = DrimvaleCalc::tr(definition.help);
        kinds << (kinds.isEmpty() ? DrimvaleCalc::tr("%1 (%2, the default)")
                                  : QStringLiteral("%1 (%2)"))
                     .arg(definition.name, help);
    }
    return DrimvaleCalc::tr("How the measured bandwidth was taken, for --analysis and --pdf: %1.")
        .arg(oneOf(kinds));
}

QString batchHelp() {
    QStringList columns;
    for (const DesignInputDescription& input : DesignInputTable)
        columns << input.name + (input.optional ? DrimvaleCalc::tr(" (optional)") : QString());
    return DrimvaleCalc::tr("Reads designs from a CSV table (\"-\": standard input) whose header "
                            "names the inputs by field or option name: %1.")
        .arg(columns.join(", "));
}

// An option given twice would otherwise lose its first value without a word. Only --sweep
// is given once for each input it sweeps.
void refuseRepeatedOptions(const QCommandLineParser& parser) {
    QStringList seen;
    for (const QString& name : parser.optionNames()) {
        if (name != "sweep" && seen.contains(name))
            throw UsageError(
                DrimvaleCalc::tr("--%1 is given more than once").arg(name).toStdString());
        seen << name;
    }
}

// Optimal string alignment distance: a letter added, dropped, changed or two swapped.
std::size_t editDistance(const QString& a, const QString& b) {
    std::vector<std::vector<std::size_t>> d(a.size() + 1, std::vector<std::size_t>(b.size() + 1));
    for (qsizetype i = 0; i <= a.size(); ++i)
        d[i][0] = i;
    for (qsizetype j = 0; j <= b.size(); ++j)
        d[0][j] = j;
    for (qsizetype i = 1; i <= a.size(); ++i)
        for (qsizetype j = 1; j <= b.size(); ++j) {
            d[i][j] = std::min({d[i - 1][j] + 1, d[i][j - 1] + 1,
                                d[i - 1][j - 1] + (a[i - 1] == b[j - 1] ? 0 : 1)});
            if (i > 1 && j > 1 && a[i - 1] == b[j - 2] && a[i - 2] == b[j - 1])
                d[i][j] = std::min(d[i][j], d[i - 2][j - 2] + 1);
        }
    return d[a.size()][b.size()];
}

Format parseFormat(const QString& format) {
    if (format == "report")
        return Format::Report;
    if (format == "csv")
        return Format::Csv;
    if (format == "json")
        return Format::Json;
    throw UsageError(DrimvaleCalc::tr("--format must be report, csv or json").toStdString());
}

// The options that write the sheet, the drawing or a deck, or add the full-wave check.
QList<QCommandLineOption> pictureAndFullwaveOptions() {
    QList<QCommandLineOption> options;
    options.append(QCommandLineOption{
        SheetOption,
        DrimvaleCalc::tr("Writes the design sheet to this PDF file: inputs, report, verdict, the "
                         "drawing to scale, the response plot, the wiring and the templates to "
                         "print at true size, on A4."),
        "file"});
    options.append(QCommandLineOption{
        TemplatesOnlyOption,
        DrimvaleCalc::tr("With --pdf, writes only the templates to print at true size: the "
                         "cylinders' developments, the coil former's marking strip and the flat "
                         "variant's arms.")});
    options.append(QCommandLineOption{
        DrawingOption, DrimvaleCalc::tr("Writes the drawing to scale alone to this SVG file."),
        "file"});
    options.append(PictureOption());
    options.append(QCommandLineOption{
        "fullwave",
        DrimvaleCalc::tr("Adds the full-wave check: the radiator solved by the NEC-2 engine nec2c, "
                         "the report's turns as wound added to it; its capacitance and radiation "
                         "resistance, where the design really resonates, the coil that resonates "
                         "it, efficiency, Q, bandwidth and gain.")});
    options.append(QCommandLineOption{
        "ground",
        DrimvaleCalc::tr("Where --fullwave and --nec put the antenna: %1 (free space, the "
                         "default), perfect (a perfectly conducting ground) or average (average "
                         "soil); over ground the antenna stands vertical.")
            .arg(fullwave::GroundName(fullwave::Ground::FreeSpace)),
        "ground"});
    options.append(QCommandLineOption{
        "height",
        DrimvaleCalc::tr("Over ground, the height of the gap's centre above it, m; required "
                         "with --ground perfect or average."),
        "m"});
    options.append(QCommandLineOption{
        DeckOption,
        DrimvaleCalc::tr("Writes the antenna's NEC-2 deck to this file, for a NEC-2 program of "
                         "your own: one source across the gap, the coil as wound as a load at "
                         "the design frequency (the turns wound where given, else the coil to "
                         "wind: the full-wave check's with --fullwave), the feed line where "
                         "given."),
        "file"});
    options.append(FeedLineOptions());
    return options;
}

} // namespace

QList<QCommandLineOption> CommandOptions() {
    QList<QCommandLineOption> options;
    for (const DesignInputDescription& input : DesignInputTable)
        options.append(QCommandLineOption{input.option, inputHelp(input), "value"});
    options.append(QCommandLineOption{
        "project",
        DrimvaleCalc::tr("Takes the design from this project file, as the window saves it: the "
                         "inputs, the bandwidth definition, the power, the full-wave check's "
                         "surroundings, the measurement and the turns wound. Options given beside "
                         "it override it."),
        "file"});
    options.append(QCommandLineOption{
        "format", DrimvaleCalc::tr("report (default for one design), csv or json."), "format"});
    options.append(QCommandLineOption{
        "no-header",
        DrimvaleCalc::tr("Leaves out the csv header line: for the pieces after the first of a "
                         "batch split across processes.")});
    options.append(QCommandLineOption{
        "output",
        DrimvaleCalc::tr("Writes the report to this file exactly as the window saves it "
                         "(Windows-1251, CR LF)."),
        "file"});
    options.append(QCommandLineOption{
        "sweep",
        DrimvaleCalc::tr("Sweeps an input, e.g. frequency=3.5:7.5:0.5, or with --fullwave the "
                         "feed line's length, feed-line=0:20:1; several give their grid. One csv "
                         "or json row per design."),
        "name=from:to:step"});
    options.append(QCommandLineOption{"batch", batchHelp(), "file"});
    options.append(QCommandLineOption{
        "warnings",
        DrimvaleCalc::tr(
            "How a sweep or a batch writes its warnings on standard error: summary (the default: "
            "after its rows, a warning that repeats as one line with how many designs and the "
            "first five) or all (a line for each design, in blocks as they fill)."),
        "detail"});
    options.append(QCommandLineOption{
        "analysis",
        DrimvaleCalc::tr("Adds what the figures mean physically: electrical size, the lower limit "
                         "on Q, radiation resistance, efficiency, what the measured bandwidth says "
                         "and the tuning sensitivity.")});
    options.append(QCommandLineOption{"bandwidth-kind", bandwidthKindHelp(), "kind"});
    options.append(QCommandLineOption{
        "power",
        DrimvaleCalc::tr("Transmit power in W for the current, cylinder voltage and coil "
                         "dissipation of --analysis and --pdf (default 100)."),
        "W"});
    options.append(QCommandLineOption{
        "measurement",
        DrimvaleCalc::tr("Adds to the analysis, which it implies, what the built antenna's "
                         "measurement says: an analyser's Touchstone 1-port (.s1p) or CSV file. "
                         "Resonance, match, 2:1 VSWR band and Q; against the design, the "
                         "efficiency bound and the turns to add (positive) or remove (negative)."),
        "file"});
    options.append(QCommandLineOption{
        "built-turns",
        DrimvaleCalc::tr("The turns really wound on the measured antenna's coil (default: "
                         "CoilToWindTurns, the coil the builder was told to wind)."),
        "N"});
    options.append(AnalyserOptions());
    options.append(pictureAndFullwaveOptions());
    options.append(QCommandLineOption{
        "match",
        DrimvaleCalc::tr("Adds the L-networks that match the antenna to the line at the design "
                         "frequency: its measured impedance there (--measurement), else the "
                         "full-wave check's with the coil it finds, else the model's; each "
                         "part's reactance, value, nearest E12 value and its voltage at "
                         "--power, and the matched 2:1 VSWR bandwidth; json's Matches, csv the "
                         "first network.")});
    options.append(QCommandLineOption{
        "z0", DrimvaleCalc::tr("The line's impedance --match matches to, ohm (default 50)."),
        "ohms"});
    return options;
}

std::string SuggestedOption(const QString& unknown, const QList<QCommandLineOption>& known) {
    QString nearest;
    std::size_t best = 0;
    for (const QCommandLineOption& option : known)
        for (const QString& name : option.names()) {
            const std::size_t distance = editDistance(unknown, name);
            if (name.size() > 1 && (nearest.isEmpty() || distance < best)) {
                nearest = name;
                best = distance;
            }
        }
    // A slip: at most two keys, and less than a third of the word.
    if (nearest.isEmpty() || best > 2 || best * 3 >= std::size_t(nearest.size()))
        return {};
    std::string suggestion = " "; // not a string-literal sum: GCC 12 warns of it falsely
    suggestion += DrimvaleCalc::tr("Did you mean --%1?").arg(nearest).toStdString();
    return suggestion;
}

namespace {

void refuseArguments(const QCommandLineParser& parser) {
    if (!parser.positionalArguments().isEmpty())
        throw UsageError(DrimvaleCalc::tr("unexpected argument %1")
                             .arg(QString::fromStdString(
                                 Quoted(parser.positionalArguments().constFirst().toStdString())))
                             .toStdString());
}

// An output onto an input would destroy it: a project, an analyser's only copy of a
// measurement.
void refuseSharedFiles(const QCommandLineParser& parser, const Command& command) {
    const NamedFile outputs[] = {{"output", command.output},
                                 {SheetOption, command.sheet},
                                 {DrawingOption, command.drawing},
                                 {DeckOption, command.nec},
                                 {"save-sweep", parser.value("save-sweep")}};
    const NamedFile inputs[] = {{"project", parser.value("project")},
                                {"measurement", parser.value("measurement")}};
    RefuseSharedFiles(outputs, inputs);
}

// --warnings: a single design's warnings are one line each, as all would write them.
void readWarnings(const QCommandLineParser& parser, Command& command) {
    if (!parser.isSet("warnings"))
        return;
    if (!command.several())
        throw UsageError(DrimvaleCalc::tr("--warnings goes with --sweep or --batch").toStdString());
    const QString detail = parser.value("warnings");
    if (detail == "all")
        command.warnings = WarningDetail::All;
    else if (detail != "summary")
        throw UsageError(DrimvaleCalc::tr("--warnings must be summary or all").toStdString());
}

// What the call writes: the format, the report's file, the designs of a batch or a sweep, the
// sheet and the drawing; refused where they cannot go together.
void readOutputs(const QCommandLineParser& parser, Command& command) {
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
    command.csvHeader = !parser.isSet("no-header");
    if (!command.csvHeader && command.format != Format::Csv)
        throw UsageError(DrimvaleCalc::tr("--no-header goes with --format csv").toStdString());
    if (command.several() && command.format == Format::Report)
        throw UsageError(
            DrimvaleCalc::tr("--sweep and --batch write csv or json, not a report").toStdString());
    if (!command.batch.isEmpty() && !command.sweeps.empty())
        throw UsageError(DrimvaleCalc::tr("--batch and --sweep cannot be combined").toStdString());
    readWarnings(parser, command);
    for (const char* option : {SheetOption, DrawingOption})
        if (parser.isSet(option) && parser.value(option).isEmpty())
            throw UsageError(DrimvaleCalc::tr("--%1 needs a file name").arg(option).toStdString());
    command.sheet = parser.value(SheetOption);
    command.drawing = parser.value(DrawingOption);
    command.picture = ReadPicture(parser, command.drawing);
    command.templatesOnly = parser.isSet(TemplatesOnlyOption);
    if (command.templatesOnly && command.sheet.isEmpty())
        throw UsageError(DrimvaleCalc::tr("--templates-only goes with --pdf").toStdString());
    if (command.several() && command.paints())
        throw UsageError(DrimvaleCalc::tr("--pdf and --svg draw one design, not a sweep or a batch")
                             .toStdString());
}

// --analysis, and how the measured bandwidth was taken for it and for the sheet. A
// measurement, or the turns wound on the measured antenna, means nothing without the analysis
// and asks for it.
void readAnalysis(const QCommandLineParser& parser, Command& command) {
    command.analysis = parser.isSet("analysis") || parser.isSet("measurement") ||
                       parser.isSet("analyser") || parser.isSet("built-turns");
    if (parser.isSet("bandwidth-kind")) {
        const std::optional<BandwidthKind> kind =
            BandwidthKindNamed(parser.value("bandwidth-kind").toStdString());
        if (!kind)
            throw UsageError(DrimvaleCalc::tr("--bandwidth-kind must be %1")
                                 .arg(oneOf(bandwidthKindNames()))
                                 .toStdString());
        if (!command.analysis && command.sheet.isEmpty())
            throw UsageError(
                DrimvaleCalc::tr("--bandwidth-kind goes with --analysis or --pdf").toStdString());
        command.choices.bandwidthKind = *kind;
    }
    if (parser.isSet("power")) {
        if (!command.analysis && command.sheet.isEmpty())
            throw UsageError(
                DrimvaleCalc::tr("--power goes with --analysis or --pdf").toStdString());
        command.choices.transmitPowerW =
            ReadInputValue(parser.value("power").toStdString(), "--power");
        if (!(command.choices.transmitPowerW > 0) || !std::isfinite(command.choices.transmitPowerW))
            throw UsageError(DrimvaleCalc::tr("--power is %1: must be a positive number of watts")
                                 .arg(parser.value("power"))
                                 .toStdString());
    }
}

// --match, for one design, and the --z0 it matches to.
void readMatch(const QCommandLineParser& parser, Command& command) {
    command.match = parser.isSet("match");
    if (command.match && command.several())
        throw UsageError(
            DrimvaleCalc::tr("--match matches one design, not a sweep or a batch").toStdString());
    if (!parser.isSet("z0"))
        return;
    if (!command.match)
        throw UsageError(DrimvaleCalc::tr("--z0 goes with --match").toStdString());
    double& z0 = command.choices.matchingZ0Ohm;
    z0 = ReadInputValue(parser.value("z0").toStdString(), "--z0");
    if (!(z0 > 0) || !std::isfinite(z0))
        throw UsageError(DrimvaleCalc::tr("--z0 is %1: must be a positive number of ohms")
                             .arg(parser.value("z0"))
                             .toStdString());
}

// --fullwave and --nec, and where they put the antenna: over ground only at a height given,
// as no height suits every design; in free space none.
void readFullwave(const QCommandLineParser& parser, Command& command) {
    command.fullwave = parser.isSet("fullwave");
    command.nec = parser.value(DeckOption);
    if (!command.nec.isEmpty() && command.several())
        throw UsageError(DrimvaleCalc::tr("--nec writes one design's deck, not a sweep or a batch")
                             .toStdString());
    fullwave::Surroundings where = command.choices.surroundingsOrFreeSpace();
    if (parser.isSet("ground")) {
        if (!fullwave::GroundNamed(parser.value("ground"), where.ground))
            throw UsageError(DrimvaleCalc::tr("--ground must be %1")
                                 .arg(oneOf(fullwave::GroundNames()))
                                 .toStdString());
        if (!command.fullwave && command.nec.isEmpty())
            throw UsageError(
                DrimvaleCalc::tr("--ground goes with --fullwave or --nec").toStdString());
    }
    const bool overGround = where.ground != fullwave::Ground::FreeSpace;
    if (!overGround)
        where.heightM = 0; // a project's height over ground means nothing in free space
    if (parser.isSet("height")) {
        if (!overGround)
            throw UsageError(
                DrimvaleCalc::tr("--height goes with --ground perfect or average").toStdString());
        where.heightM = ReadInputValue(parser.value("height").toStdString(), "--height");
        if (!fullwave::HeightRepresentable(where.heightM))
            throw UsageError(DrimvaleCalc::tr("--height must be above 0 and at most %1 m")
                                 .arg(QString::number(fullwave::HighestHeightM, 'f', 0))
                                 .toStdString());
    } else if (overGround && !(where.heightM > 0)) { // a project may give the height
        throw UsageError(DrimvaleCalc::tr("--ground %1 needs --height")
                             .arg(parser.value("ground"))
                             .toStdString());
    }
    ReadFeedLine(parser, command.fullwave || !command.nec.isEmpty(), where);
    if (!command.fullwave && std::any_of(command.sweeps.begin(), command.sweeps.end(),
                                         [](const Sweep& s) { return !s.input(); }))
        throw UsageError(DrimvaleCalc::tr("--sweep feed-line goes with --fullwave").toStdString());
    command.choices.surroundings = where;
}

// All at once, so that one try shows everything still to give.
void refuseMissing(const std::vector<std::string>& missing) {
    if (missing.size() == 1)
        throw UsageError(DrimvaleCalc::tr("%1 is required")
                             .arg(QString::fromStdString(missing[0]))
                             .toStdString());
    if (!missing.empty()) {
        std::string names = missing[0];
        for (std::size_t i = 1; i < missing.size(); ++i)
            names += (i + 1 < missing.size() ? std::string(", ")
                                             : DrimvaleCalc::tr(" and ").toStdString()) +
                     missing[i];
        throw UsageError(
            DrimvaleCalc::tr("%1 are required").arg(QString::fromStdString(names)).toStdString());
    }
}

// The design's inputs given as options: each one neither swept nor taken from a batch, and
// every required one given unless a batch, a sweep or the project gives it.
void readInputs(const QCommandLineParser& parser, Command& command,
                const std::optional<Project>& project) {
    if (project && !command.batch.isEmpty())
        throw UsageError(DrimvaleCalc::tr("--batch takes every input from its table, not --project")
                             .toStdString());
    std::vector<std::string> missing;
    for (const DesignInputDescription& input : DesignInputTable) {
        const bool swept = std::any_of(command.sweeps.begin(), command.sweeps.end(),
                                       [&](const Sweep& s) { return s.input() == &input; });
        const std::string option = std::string("--") + input.option;
        if (parser.isSet(input.option)) {
            if (swept)
                throw UsageError(DrimvaleCalc::tr("%1 is given and swept too")
                                     .arg(QString::fromStdString(option))
                                     .toStdString());
            if (!command.batch.isEmpty())
                throw UsageError(
                    DrimvaleCalc::tr("--batch takes every input from its table, not %1")
                        .arg(QString::fromStdString(option))
                        .toStdString());
            command.inputs.*input.member =
                ReadDesignInput(input, parser.value(input.option).toStdString(), option);
        } else if (project && !swept) {
            command.inputs.*input.member = ProjectInput(*project, input);
        } else if (command.batch.isEmpty() && !swept && !input.optional) {
            missing.push_back(option);
        }
    }
    refuseMissing(missing);
}

} // namespace

Command ParseCommand(const QCommandLineParser& parser) {
    refuseArguments(parser);
    refuseRepeatedOptions(parser);
    Command command;
    const std::optional<Project> project = ReadProjectOption(parser);
    // The project's choices first: the options read after them override them.
    if (project) {
        command.choices = project->choices;
        command.note = project->note;
    }
    readOutputs(parser, command);
    readAnalysis(parser, command);
    readFullwave(parser, command);
    readMatch(parser, command);
    ReadMeasurementOptions(parser, command);
    if (!command.output.isEmpty() && command.format != Format::Report)
        throw UsageError(
            DrimvaleCalc::tr("--output writes the report; csv and json go to standard output")
                .toStdString());
    readInputs(parser, command, project);
    refuseSharedFiles(parser, command);
    ReadAnalyserOptions(parser, command);
    return command;
}

bool OptionsPaint(const QCommandLineParser& parser) {
    return !parser.value(SheetOption).isEmpty() || !parser.value(DrawingOption).isEmpty();
}

} // namespace drimvale::cli
