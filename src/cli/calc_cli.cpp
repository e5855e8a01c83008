#include "calc_cli.h"
#include "drimvale_version.h"

#include "batch.h"
#include "cli_values.h"
#include "command.h"
#include "design_model.h"
#include "message_text.h"
#include "report_content.h"
#include "report_saving.h"
#include "row_writers.h"

#include <QCommandLineParser>
#include <QLocale>

#include <memory>
#include <optional>
#include <ostream>

namespace drimvale {

namespace {

using namespace cli;

void warnOfPitch(const Design& design, std::ostream& err, const std::string& which) {
    if (design.readable && PitchBelowWireDiameter(design.inputs))
        err << which << PitchWarningText << '\n';
}

// The report of one design, on standard output or into the file the window would save.
int writeReport(const Command& command, const Outcome& outcome, std::ostream& out,
                std::ostream& err) {
    const std::string separator = QLocale().decimalPoint().toStdString();
    QStringList lines;
    for (const ReportLine& line : ReportLines(outcome.design.inputs, outcome.results))
        lines << QString::fromStdString(ReportLineText(line, separator));
    if (command.output.isEmpty()) {
        for (const QString& line : lines)
            out << line.toStdString() << '\n';
        return CliSuccess;
    }
    try {
        SaveTextFile(command.output, ReportFileBytes(lines));
    } catch (const FileError& e) {
        err << WithFullStop(e.what()) << '\n';
        return CliFailure;
    }
    return CliSuccess;
}

int runSingle(const Command& command, RowWriter* writer, std::ostream& out, std::ostream& err) {
    const Design design{command.inputs, {}, true};
    warnOfPitch(design, err, "");
    const Outcome outcome = Evaluate(design);
    if (!outcome.calculated)
        err << outcome.design.error << '\n';
    if (writer) {
        writer->begin(false);
        writer->row(outcome);
        writer->end();
        return outcome.calculated ? CliSuccess : CliFailure;
    }
    return outcome.calculated ? writeReport(command, outcome, out, err) : CliFailure;
}

int runSeveral(const Command& command, RowWriter& writer, std::istream& in, std::ostream& err) {
    const std::string text =
        command.batch.isEmpty() ? std::string() : ReadBatchText(command.batch, in);
    std::optional<BatchTable> table;
    if (!command.batch.isEmpty())
        table.emplace(text);
    std::size_t number = 0;
    writer.begin(true);
    auto design = [&](const Design& d) {
        warnOfPitch(d, err, "design " + std::to_string(++number) + ": ");
        writer.row(Evaluate(d));
    };
    if (table)
        table->forEachRow(design);
    else
        ForEachCombination(command.inputs, command.sweeps, [&](const DesignInputs& inputs) {
            design(Design{inputs, {}, true});
        });
    writer.end();
    return CliSuccess;
}

std::unique_ptr<RowWriter> makeWriter(Format format, std::ostream& out) {
    switch (format) {
    case Format::Csv:
        return MakeCsvWriter(out);
    case Format::Json:
        return MakeJsonWriter(out);
    case Format::Report:
        break;
    }
    return nullptr;
}

} // namespace

int RunCalcCli(const QStringList& arguments, std::ostream& out, std::ostream& err,
               std::istream& in) {
    QCommandLineParser parser;
    parser.setApplicationDescription(
        "Calculates an EH antenna design as the Drimvale window does: the same model, number "
        "reading and report.\nValues are read with \".\" or \",\" as the decimal separator.\n"
        "Exit status: 0 success; 1 a model fault of a single design, or the report could not "
        "be written; 2 a usage error or a value that cannot be read.");
    const QCommandLineOption help({"h", "help"}, "Shows this help.");
    const QCommandLineOption version({"v", "version"}, "Shows the version.");
    parser.addOption(help);
    parser.addOption(version);
    AddCommandOptions(parser);

    if (!parser.parse(arguments)) {
        err << "drimvale-calc: " << parser.errorText().toStdString()
            << "\nTry 'drimvale-calc --help'.\n";
        return CliUsage;
    }
    if (parser.isSet(help)) {
        out << parser.helpText().toStdString();
        return CliSuccess;
    }
    if (parser.isSet(version)) {
        out << "drimvale-calc " DRIMVALE_VERSION "\n";
        return CliSuccess;
    }

    try {
        const Command command = ParseCommand(parser);
        const std::unique_ptr<RowWriter> writer = makeWriter(command.format, out);
        if (command.several())
            return runSeveral(command, *writer, in, err);
        return runSingle(command, writer.get(), out, err);
    } catch (const UsageError& e) {
        err << "drimvale-calc: " << e.what() << "\nTry 'drimvale-calc --help'.\n";
        return CliUsage;
    }
}

} // namespace drimvale
