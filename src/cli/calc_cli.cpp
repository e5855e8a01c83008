// SPDX-License-Identifier: MIT
#include "calc_cli.h"
#include "drimvale_version.h"
#include "help_text.h"
#include "match_rows.h"
#include "measurement_report.h"

#include "analysis_content.h"
#include "batch.h"
#include "cli_text.h"
#include "cli_values.h"
#include "command.h"
#include "design_choices.h"
#include "design_model.h"
#include "engine_choice.h"
#include "engine_signals.h"
#include "file_replacement.h"
#include "fullwave_rows.h"
#include "message_text.h"
#include "painting_module.h"
#include "painting_module_loader.h"
#include "range_warnings.h"
#include "report_content.h"
#include "report_encoding.h"
#include "row_writers.h"

#include <QCommandLineParser>
#include <QCoreApplication>
#include <QLocale>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <memory>
#include <optional>
#include <ostream>
#include <unistd.h>

namespace drimvale {

namespace {

using namespace cli;

// Standard output could not take what was written: a full disk, a file-size limit, a
// closed pipe. The rest of a run would be lost too, so it ends here.
struct OutputError : std::runtime_error {
    using std::runtime_error::runtime_error;
};

// A standard output the call was started without is held read-only (main.cpp): it is closed
// for writing either way.
bool standardOutputClosed() {
    const int flags = ::fcntl(STDOUT_FILENO, F_GETFL);
    return flags < 0 || (flags & O_ACCMODE) == O_RDONLY;
}

void checkWritten(std::ostream& out) {
    if (!out)
        throw OutputError(DrimvaleCalc::tr("cannot write to standard output: %1")
                              .arg(standardOutputClosed()
                                       ? DrimvaleCalc::tr("it is closed")
                                       : QString::fromLocal8Bit(std::strerror(errno)))
                              .toStdString());
}

// Writes the bytes `make` gives to the file `path` as the window saves; a failure is said and
// ends with status 1.
template <typename Make> int saved(const QString& path, Make make, std::ostream& err) {
    try {
        ReplaceFileContent(path, make());
    } catch (const std::runtime_error& e) {
        err << WithFullStop(e.what()) << '\n';
        return CliFailure;
    }
    return CliSuccess;
}

// The report of one design, on standard output or into the file the window would save.
int writeReport(const Command& command, const Outcome& outcome, std::ostream& out,
                std::ostream& err) {
    const std::string separator = QLocale().decimalPoint().toStdString();
    QStringList lines;
    for (const ReportLine& line : ReportLines(outcome.design.inputs, outcome.results))
        lines << QString::fromStdString(ReportLineText(line, separator));
    // Each further section is set apart by an empty line: the report's own lines end with
    // its last figure.
    auto section = [&](const std::vector<std::string>& sectionLines) {
        lines << QString();
        for (const std::string& line : sectionLines)
            lines << QString::fromStdString(line);
    };
    if (outcome.analysis)
        section(AnalysisReportLines(*outcome.analysis, command.choices.bandwidthKind, separator));
    if (outcome.measured)
        section(MeasurementReportLines(*outcome.measured,
                                       PrintableFileName(command.choices.measurement->fileName),
                                       separator));
    if (outcome.fullwave)
        section(FullwaveReportLines(outcome, command.choices, separator));
    if (outcome.matching)
        section(MatchingLines(*outcome.matching, separator));
    if (command.output.isEmpty()) {
        for (const QString& line : lines)
            out << line.toStdString() << '\n';
        return CliSuccess;
    }
    return saved(
        command.output, [&] { return ReportFileBytes(lines); }, err);
}

// The design sheet and the drawing alone, where asked for, painted by the painting module;
// without it, one line says which module and why.
int writePictures(const Command& command, const Outcome& outcome, std::ostream& err) {
    if (!command.paints())
        return CliSuccess;
    const PaintingModule* painting = nullptr;
    try {
        painting = &LoadedPaintingModule();
    } catch (const ModuleUnavailable& e) {
        err << WithFullStop(DrimvaleCalc::tr("Cannot load the painting module %1: %2")
                                .arg(e.module, e.reason)
                                .toStdString())
            << '\n';
        return CliFailure;
    }
    // The full-wave check, the measurement and the turns wound go on the sheet as on the
    // window's.
    const SheetDesign design{outcome.design.inputs,
                             outcome.results,
                             QLocale().decimalPoint(),
                             command.choices,
                             outcome.fullwave
                                 ? fullwave::CompletedCheckOf(
                                       *outcome.fullwave, command.choices.surroundingsOrFreeSpace())
                                 : std::nullopt,
                             command.note};
    int status = CliSuccess;
    if (!command.sheet.isEmpty())
        status = std::max(status, saved(
                                      command.sheet,
                                      [&] {
                                          return painting->sheetPdf(design,
                                                                    command.templatesOnly
                                                                        ? SheetPages::TemplatesOnly
                                                                        : SheetPages::Everything);
                                      },
                                      err));
    if (!command.drawing.isEmpty())
        status = std::max(status,
                          saved(
                              command.drawing,
                              [&] { return painting->pictureSvg(design, command.picture); }, err));
    return status;
}

// The antenna's deck, for the user's own NEC-2 program, with the coil as the builder winds it:
// the turns wound where given, else the coil to wind (the check's where one ran); a design it
// cannot represent is said.
int writeDeck(const Command& command, const Outcome& outcome, const QString& designName,
              std::ostream& err) {
    if (command.nec.isEmpty())
        return CliSuccess;
    const fullwave::Surroundings surroundings = command.choices.surroundingsOrFreeSpace();
    const std::optional<fullwave::CompletedCheck> check =
        outcome.fullwave ? fullwave::CompletedCheckOf(*outcome.fullwave, surroundings)
                         : std::nullopt;
    const BuiltDesign built = BuiltDesignOf(command.inputs, outcome.results,
                                            command.choices.builtTurns, check ? &*check : nullptr);
    const fullwave::Deck deck = fullwave::DesignedAntennaDeck(command.inputs, outcome.results,
                                                              surroundings, built.builtTurns);
    if (!deck.refusal.isEmpty()) {
        err << WithFullStop(QStringLiteral("%1: %2").arg(designName, deck.refusal).toStdString())
            << '\n';
        return CliFailure;
    }
    return saved(
        command.nec, [&] { return deck.text.toLatin1(); }, err);
}

FullwaveRequest fullwaveRequest(const Command& command) {
    return {command.choices.surroundingsOrFreeSpace(), fullwave::ChosenEngine(),
            command.choices.builtTurns};
}

// A full-wave check that failed for a single design is said; a missing engine has a status
// of its own.
int fullwaveStatus(const Outcome& outcome, const FullwaveRequest& request, std::ostream& err) {
    if (!outcome.fullwave || outcome.fullwave->failure == fullwave::FullwaveFailure::None)
        return CliSuccess;
    if (outcome.fullwave->failure == fullwave::FullwaveFailure::EngineMissing) {
        err << EngineMissingLine(request.engine).toStdString() << '\n';
        return CliEngineMissing;
    }
    err << WithFullStop(outcome.fullwave->message.toStdString()) << '\n';
    return CliFailure;
}

int runSingle(const Command& command, RowWriter* writer, std::ostream& out, std::ostream& err) {
    const Design design{command.inputs, {}, true, {}};
    Outcome outcome = Evaluate(design, command.analysisRequest());
    err << RangeWarningLines(outcome, 0);
    if (const auto& measured = command.choices.measurement;
        measured && !measured->measurement.warning.isEmpty())
        err << DrimvaleCalc::tr("--measurement %1: %2")
                   .arg(PrintableFileName(measured->fileName), measured->measurement.warning)
                   .toStdString()
            << '\n';
    if (!outcome.calculated)
        err << outcome.design.error << '\n';
    const QString designName = DrimvaleCalc::tr("the design");
    const FullwaveRequest request = fullwaveRequest(command);
    if (command.fullwave)
        CheckFullwave(outcome, designName, request);
    if (command.match)
        AddMatching(outcome, command);
    const int checked = fullwaveStatus(outcome, request, err);
    if (writer) {
        writer->begin(false);
        writer->row(outcome);
        writer->end();
    }
    if (!outcome.calculated)
        return CliFailure;
    const int written = writer ? CliSuccess : writeReport(command, outcome, out, err);
    return std::max({checked, written, writePictures(command, outcome, err),
                     writeDeck(command, outcome, designName, err)});
}

// How many designs are checked, on the terminal, rewritten in place; erased at the end.
class Progress {
public:
    Progress(std::ostream& err, bool shown) : err_(err), shown_(shown) {}
    ~Progress() { erase(); }
    void erase() {
        if (shown_ && count_ > 0)
            err_ << "\r\033[K" << std::flush;
        count_ = 0;
    }
    void designDone() {
        ++count_;
        if (shown_)
            err_ << '\r'
                 << DrimvaleCalc::tr("full-wave check: designs done: %1").arg(count_).toStdString()
                 << std::flush;
    }

private:
    std::ostream& err_;
    bool shown_;
    std::size_t count_ = 0;
};

int runSeveral(const Command& command, RowWriter& writer, std::ostream& out, std::istream& in,
               std::ostream& err, bool errIsTerminal) {
    std::optional<BatchTable> table;
    if (!command.batch.isEmpty())
        table.emplace(command.batch, in);
    std::size_t number = 0;
    writer.begin(true);
    auto written = [&](const Outcome& outcome) {
        writer.row(outcome);
        checkWritten(out);
    };
    // Each design's check fails alike without the engine: said once, after the rows.
    bool engineMissing = false;
    // The warnings after the progress is erased, whichever way the run ends.
    RunWarnings warnings(err, command.warnings);
    Progress progress(err, errIsTerminal);
    const FullwaveRequest request = fullwaveRequest(command);
    std::optional<OrderedFullwaveChecks> checks;
    if (command.fullwave)
        checks.emplace(request, [&](const Outcome& outcome) {
            engineMissing = engineMissing ||
                            (outcome.fullwave &&
                             outcome.fullwave->failure == fullwave::FullwaveFailure::EngineMissing);
            written(outcome);
            progress.designDone();
        });
    const std::optional<AnalysisRequest> analysis = command.analysisRequest();
    auto design = [&](const Design& d, std::optional<double> feedLineM = std::nullopt) {
        Outcome outcome = Evaluate(d, analysis);
        if (feedLineM) {
            outcome.surroundings = request.surroundings;
            outcome.surroundings->feedLine.lengthM = *feedLineM;
        }
        warnings.add(outcome, ++number);
        if (checks)
            checks->add(std::move(outcome), DrimvaleCalc::tr("design %1").arg(number));
        else
            written(outcome);
    };
    if (table)
        table->forEachRow(design);
    else
        ForEachCombination(command.inputs, command.sweeps,
                           [&](const DesignInputs& inputs, std::optional<double> feedLineM) {
                               design(Design{inputs, {}, true, {}}, feedLineM);
                           });
    if (checks)
        checks->finish();
    writer.end();
    progress.erase();
    warnings.finish();
    if (!engineMissing)
        return CliSuccess;
    err << EngineMissingLine(request.engine).toStdString() << '\n';
    return CliEngineMissing;
}

std::unique_ptr<RowWriter> makeWriter(const Command& command, std::ostream& out) {
    const ExtraColumns extra{.analysis = command.analysis,
                             .measurement = command.analysis && command.choices.measurement,
                             .fullwave = command.fullwave,
                             .match = command.match};
    switch (command.format) {
    case Format::Csv:
        return MakeCsvWriter(out, extra, command.csvHeader);
    case Format::Json:
        return MakeJsonWriter(out, extra);
    case Format::Report:
        break;
    }
    return nullptr;
}

// The call's arguments read by the tool's parser, with every option. Throws UsageError for what
// the parser refuses.
struct ParsedCall {
    QCommandLineParser parser;
    const QCommandLineOption help{{"h", "help"}, DrimvaleCalc::tr("Shows this help.")};
    const QCommandLineOption version{{"v", "version"}, DrimvaleCalc::tr("Shows the version.")};

    explicit ParsedCall(const QStringList& arguments) {
        parser.setApplicationDescription(QString::fromStdString(HelpDescription()));
        const QList<QCommandLineOption> options = QList{help, version} + CommandOptions();
        parser.addOptions(options);
        if (!parser.parse(arguments))
            throw UsageError(
                parser.errorText().toStdString() +
                (parser.unknownOptionNames().isEmpty()
                     ? std::string()
                     : SuggestedOption(parser.unknownOptionNames().constFirst(), options)));
    }
};

// The parser's help, its usage line naming the tool as a user calls it rather than the path
// it was started by.
std::string helpNamingTheTool(const QCommandLineParser& parser) {
    QString help = parser.helpText();
    const QString started = QCoreApplication::arguments().value(0);
    const qsizetype at = started.isEmpty() ? -1 : help.indexOf(started);
    if (at >= 0)
        help.replace(at, started.size(), "drimvale-calc");
    return help.toStdString();
}

// Runs the call; what it writes is checked by the caller.
int runCall(const QStringList& arguments, std::ostream& out, std::ostream& err, std::istream& in,
            bool errIsTerminal) {
    const ParsedCall call(arguments);
    const QCommandLineParser& parser = call.parser;
    if (parser.isSet(call.help)) {
        out << helpNamingTheTool(parser) << HelpEpilogue();
        return CliSuccess;
    }
    if (parser.isSet(call.version)) {
        out << "drimvale-calc " DRIMVALE_VERSION "\n";
        return CliSuccess;
    }
    const Command command = ParseCommand(parser);
    std::optional<fullwave::EngineSignalGuard> signalGuard;
    if (command.fullwave)
        signalGuard.emplace();
    const std::unique_ptr<RowWriter> writer = makeWriter(command, out);
    return command.several() ? runSeveral(command, *writer, out, in, err, errIsTerminal)
                             : runSingle(command, writer.get(), out, err);
}

} // namespace

int RunCalcCli(const QStringList& arguments, std::ostream& out, std::ostream& err, std::istream& in,
               bool errIsTerminal) {
    try {
        const int status = runCall(arguments, out, err, in, errIsTerminal);
        out.flush();
        checkWritten(out);
        return status;
    } catch (const UsageError& e) {
        err << "drimvale-calc: " << e.what() << '\n'
            << DrimvaleCalc::tr("Try 'drimvale-calc --help'.").toStdString() << '\n';
        return CliUsage;
    } catch (const OutputError& e) {
        err << "drimvale-calc: " << e.what() << '\n';
        return CliFailure;
    }
}

bool CallPaints(const QStringList& arguments) {
    try {
        const ParsedCall call(arguments);
        // Its files are read once, when it runs: a pipe gives its content only once.
        return !call.parser.isSet(call.help) && !call.parser.isSet(call.version) &&
               OptionsPaint(call.parser);
    } catch (const UsageError&) {
        return false;
    }
}

} // namespace drimvale
