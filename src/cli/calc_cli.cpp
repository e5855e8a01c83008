#include "calc_cli.h"

#include "csv.h"
#include "design_model.h"
#include "message_text.h"
#include "number_reading.h"
#include "report_content.h"
#include "report_saving.h"

#include <QCommandLineParser>
#include <QLocale>

#include <charconv>
#include <cmath>
#include <fstream>
#include <functional>
#include <iostream>
#include <iterator>
#include <optional>
#include <sstream>
#include <stdexcept>
#include <vector>

namespace drimvale {

namespace {

// A mistake in how the tool was called, or a value it cannot read.
struct UsageError : std::runtime_error {
    using std::runtime_error::runtime_error;
};

struct InputOption {
    const char* option;
    const char* help;
    double DesignInputs::*member;
};

// In the declared order of the inputs; all are required but the measured bandwidth.
const InputOption inputOptions[] = {
    {"frequency", "Resonance frequency, MHz.", &DesignInputs::Frequency},
    {"cylinder-diameter", "Diameter of each cylinder, mm.", &DesignInputs::CylinderDiameter},
    {"length-ratio", "Cylinder length divided by its diameter.", &DesignInputs::LengthRatio},
    {"measured-bandwidth", "3 dB bandwidth measured on the tuned antenna, kHz (default 0).",
     &DesignInputs::MeasuredBandwidth},
    {"wire-diameter", "Diameter of the tuning-coil wire, mm.", &DesignInputs::WireDiameter},
    {"winding-pitch", "Winding pitch of the tuning coil, mm.", &DesignInputs::WindingPitch},
    {"turn-diameter", "Diameter of one turn of the tuning coil, mm.", &DesignInputs::TurnDiameter},
    {"capacitive-factor", "Cylinder length divided by the tuning-coil length.",
     &DesignInputs::CapacitiveFactor},
};

bool optional(double DesignInputs::*member) {
    return member == &DesignInputs::MeasuredBandwidth;
}

const char* fieldName(double DesignInputs::*member) {
    for (const auto& field : DesignInputFields)
        if (field.member == member)
            return field.name;
    return "";
}

// Reads a value as the window reads its fields; `what` names it in the error.
double readValue(const std::string& text, const std::string& what) {
    try {
        if (const std::optional<double> value = ReadNumber(text))
            return *value;
    } catch (const FloatingPointFault& fault) {
        throw UsageError(what + ": \"" + text + "\": " + WithFullStop(fault.what()));
    }
    throw UsageError(what + ": \"" + text + "\" is not a number");
}

// --- One design, evaluated --------------------------------------------------------------

struct Design {
    DesignInputs inputs;
    std::string error; // why it could not be read, or the model's fault
    bool readable = true;
};

struct Outcome {
    Design design;
    DesignResults results;
    bool calculated = false;
};

Outcome evaluate(const Design& design) {
    Outcome outcome{design, {}, false};
    if (!design.readable)
        return outcome;
    try {
        CalculateDesign(design.inputs, outcome.results);
        outcome.calculated = true;
    } catch (const FloatingPointFault& fault) {
        outcome.design.error = WithFullStop(fault.what());
    }
    return outcome;
}

// --- Machine-readable output ------------------------------------------------------------

// The shortest text that reads back as the same double, "." as separator.
std::string shortest(double value) {
    char buffer[32];
    const auto result = std::to_chars(buffer, buffer + sizeof buffer, value);
    return std::string(buffer, result.ptr);
}

std::string jsonString(const std::string& text) {
    std::string quoted = "\"";
    for (const char c : text) {
        switch (c) {
        case '"':
            quoted += "\\\"";
            break;
        case '\\':
            quoted += "\\\\";
            break;
        case '\n':
            quoted += "\\n";
            break;
        default:
            if (static_cast<unsigned char>(c) < 0x20) {
                char escape[8];
                std::snprintf(escape, sizeof escape, "\\u%04x", c);
                quoted += escape;
            } else {
                quoted += c;
            }
        }
    }
    return quoted + "\"";
}

class RowWriter {
public:
    virtual ~RowWriter() = default;
    virtual void begin(bool several) = 0;
    virtual void row(const Outcome& outcome) = 0;
    virtual void end() = 0;
};

class CsvWriter : public RowWriter {
public:
    explicit CsvWriter(std::ostream& out) : out_(out) {}

    void begin(bool) override {
        std::vector<std::string> header;
        for (const auto& field : DesignInputFields)
            header.push_back(field.name);
        for (const auto& field : DesignResultFields)
            header.push_back(field.name);
        header.push_back("error");
        out_ << CsvLine(header) << '\n';
    }

    void row(const Outcome& o) override {
        std::vector<std::string> cells;
        for (const auto& field : DesignInputFields)
            cells.push_back(o.design.readable ? shortest(o.design.inputs.*field.member) : "");
        for (const auto& field : DesignResultFields)
            cells.push_back(o.calculated ? shortest(o.results.*field.member) : "");
        cells.push_back(o.design.error);
        out_ << CsvLine(cells) << '\n';
    }

    void end() override {}

private:
    std::ostream& out_;
};

class JsonWriter : public RowWriter {
public:
    explicit JsonWriter(std::ostream& out) : out_(out) {}

    // One design is one object; several are an array of them.
    void begin(bool several) override {
        several_ = several;
        if (several_)
            out_ << "[";
    }

    void row(const Outcome& o) override {
        if (several_)
            out_ << (first_ ? "\n  " : ",\n  ");
        first_ = false;
        out_ << "{";
        const char* separator = "";
        auto member = [&](const char* name, const std::string& value) {
            out_ << separator << '"' << name << "\": " << value;
            separator = ", ";
        };
        for (const auto& field : DesignInputFields)
            member(field.name,
                   o.design.readable ? shortest(o.design.inputs.*field.member) : "null");
        for (const auto& field : DesignResultFields)
            member(field.name, o.calculated ? shortest(o.results.*field.member) : "null");
        member("error", o.design.error.empty() ? "null" : jsonString(o.design.error));
        out_ << "}";
    }

    void end() override { out_ << (several_ ? "\n]\n" : "\n"); }

private:
    std::ostream& out_;
    bool several_ = false;
    bool first_ = true;
};

// --- Sweeps -----------------------------------------------------------------------------

struct Sweep {
    double DesignInputs::*member;
    std::vector<double> values;
};

constexpr double MaxSweepSteps = 10'000'000;

// NAME=FROM:TO:STEP, NAME an option name ("frequency") or a field name ("Frequency").
Sweep parseSweep(const QString& text) {
    const std::string what = "--sweep " + text.toStdString();
    const qsizetype equals = text.indexOf(u'=');
    const QStringList range = text.mid(equals + 1).split(u':');
    if (equals <= 0 || range.size() != 3)
        throw UsageError(what + ": expected NAME=FROM:TO:STEP");
    const QString name = text.left(equals).trimmed();
    Sweep sweep{nullptr, {}};
    for (const InputOption& option : inputOptions)
        if (name == QLatin1String(option.option) || name == QLatin1String(fieldName(option.member)))
            sweep.member = option.member;
    if (!sweep.member)
        throw UsageError(what + ": no input is called " + name.toStdString());

    const double from = readValue(range[0].toStdString(), what + ": FROM");
    const double to = readValue(range[1].toStdString(), what + ": TO");
    const double step = readValue(range[2].toStdString(), what + ": STEP");
    const double steps = (to - from) / step;
    if (step == 0 || std::isnan(steps) || steps < 0)
        throw UsageError(what + ": STEP must lead from FROM to TO");
    if (!(steps <= MaxSweepSteps))
        throw UsageError(what + ": more than ten million steps");
    // Drift never adds or drops the last value: a step count within a hair of a whole
    // number is that number, and its values are spread evenly to TO itself.
    const double whole = std::round(steps);
    const bool onGrid = std::fabs(steps - whole) <= 1e-9 * std::max(1.0, whole);
    const auto count = static_cast<std::size_t>(onGrid ? whole : std::floor(steps)) + 1;
    for (std::size_t i = 0; i < count; ++i) {
        const double k = static_cast<double>(i);
        sweep.values.push_back(onGrid ? (i + 1 == count ? to : from + (to - from) * k / whole)
                                      : from + k * step);
    }
    return sweep;
}

// Every combination of the sweeps' values, the first sweep outermost.
void forEachCombination(const DesignInputs& base, const std::vector<Sweep>& sweeps,
                        const std::function<void(const DesignInputs&)>& visit) {
    std::vector<std::size_t> index(sweeps.size(), 0);
    while (true) {
        DesignInputs inputs = base;
        for (std::size_t s = 0; s < sweeps.size(); ++s)
            inputs.*sweeps[s].member = sweeps[s].values[index[s]];
        visit(inputs);
        std::size_t s = sweeps.size();
        while (s > 0 && ++index[s - 1] == sweeps[s - 1].values.size())
            index[--s] = 0;
        if (s == 0)
            return;
    }
}

// --- Batches ----------------------------------------------------------------------------

// A CSV table of designs whose header names the inputs; MeasuredBandwidth may be left out.
class BatchTable {
public:
    // Reads the header; a table that cannot be a table of designs is a usage error.
    explicit BatchTable(const std::string& text) : reader_(text) {
        std::vector<std::string> header;
        if (!reader_.next(header))
            throw UsageError("--batch: the table has no header");
        for (const std::string& name : header) {
            double DesignInputs::*member = nullptr;
            for (const auto& field : DesignInputFields)
                if (name == field.name)
                    member = field.member;
            if (!member)
                throw UsageError("--batch: unknown column \"" + name + "\"");
            columns_.push_back(member);
        }
        for (const auto& field : DesignInputFields)
            if (!optional(field.member) &&
                std::find(columns_.begin(), columns_.end(), field.member) == columns_.end())
                throw UsageError(std::string("--batch: no column ") + field.name);
    }

    // Hands on each row as it is read; one that cannot be read comes with its error.
    void forEachRow(const std::function<void(const Design&)>& visit) {
        std::vector<std::string> cells;
        while (reader_.next(cells)) {
            Design design;
            try {
                if (cells.size() != columns_.size())
                    throw UsageError("expected " + std::to_string(columns_.size()) +
                                     " cells, found " + std::to_string(cells.size()));
                for (std::size_t c = 0; c < cells.size(); ++c)
                    design.inputs.*columns_[c] = readValue(cells[c], fieldName(columns_[c]));
            } catch (const UsageError& e) {
                design.readable = false;
                design.error = e.what();
            }
            visit(design);
        }
    }

private:
    CsvReader reader_;
    std::vector<double DesignInputs::*> columns_;
};

std::string readAll(std::istream& in) {
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// --- The command line -------------------------------------------------------------------

enum class Format { Report, Csv, Json };

struct Command {
    Format format = Format::Report;
    bool formatGiven = false;
    QString output;
    QString batch;
    std::vector<Sweep> sweeps;
    DesignInputs inputs;
};

Command parseCommand(QCommandLineParser& parser) {
    Command command;
    if (!parser.positionalArguments().isEmpty())
        throw UsageError("unexpected argument \"" + parser.positionalArguments()[0].toStdString() +
                         "\"");
    if (parser.isSet("format")) {
        command.formatGiven = true;
        const QString format = parser.value("format");
        if (format == "report")
            command.format = Format::Report;
        else if (format == "csv")
            command.format = Format::Csv;
        else if (format == "json")
            command.format = Format::Json;
        else
            throw UsageError("--format must be report, csv or json");
    }
    command.output = parser.value("output");
    command.batch = parser.value("batch");
    for (const QString& sweep : parser.values("sweep"))
        command.sweeps.push_back(parseSweep(sweep));

    const bool several = !command.batch.isEmpty() || !command.sweeps.empty();
    if (several && !command.formatGiven)
        command.format = Format::Csv;
    if (several && command.format == Format::Report)
        throw UsageError("--sweep and --batch write csv or json, not a report");
    if (!command.batch.isEmpty() && !command.sweeps.empty())
        throw UsageError("--batch and --sweep cannot be combined");
    if (!command.output.isEmpty() && command.format != Format::Report)
        throw UsageError("--output writes the report; csv and json go to standard output");

    for (const InputOption& option : inputOptions) {
        const bool swept = std::any_of(command.sweeps.begin(), command.sweeps.end(),
                                       [&](const Sweep& s) { return s.member == option.member; });
        if (parser.isSet(option.option)) {
            if (!command.batch.isEmpty())
                throw UsageError(std::string("--batch takes every input from its table, not --") +
                                 option.option);
            command.inputs.*option.member = readValue(parser.value(option.option).toStdString(),
                                                      std::string("--") + option.option);
        } else if (command.batch.isEmpty() && !swept && !optional(option.member)) {
            throw UsageError(std::string("--") + option.option + " is required");
        }
    }
    return command;
}

void warnOfPitch(const Design& design, std::ostream& err, const std::string& which) {
    if (design.readable && PitchBelowWireDiameter(design.inputs))
        err << which << PitchWarningText << '\n';
}

int runSingle(const Command& command, RowWriter* writer, std::ostream& out, std::ostream& err) {
    const Design design{command.inputs, {}, true};
    warnOfPitch(design, err, "");
    const Outcome outcome = evaluate(design);
    if (!outcome.calculated)
        err << outcome.design.error << '\n';
    if (writer) {
        writer->begin(false);
        writer->row(outcome);
        writer->end();
        return outcome.calculated ? CliSuccess : CliFailure;
    }
    if (!outcome.calculated)
        return CliFailure;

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

std::string readBatch(const QString& name, std::istream& in) {
    if (name == "-")
        return readAll(in);
    std::ifstream file(name.toStdString(), std::ios::binary);
    if (!file)
        throw UsageError("--batch: cannot read \"" + name.toStdString() + "\"");
    return readAll(file);
}

int runSeveral(const Command& command, RowWriter& writer, std::istream& in, std::ostream& err) {
    const std::string text = command.batch.isEmpty() ? std::string() : readBatch(command.batch, in);
    std::optional<BatchTable> table;
    if (!command.batch.isEmpty())
        table.emplace(text);
    std::size_t number = 0;
    writer.begin(true);
    auto design = [&](const Design& d) {
        warnOfPitch(d, err, "design " + std::to_string(++number) + ": ");
        writer.row(evaluate(d));
    };
    if (table)
        table->forEachRow(design);
    else
        forEachCombination(command.inputs, command.sweeps, [&](const DesignInputs& inputs) {
            design(Design{inputs, {}, true});
        });
    writer.end();
    return CliSuccess;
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
    for (const InputOption& option : inputOptions)
        parser.addOption({option.option, option.help, "value"});
    parser.addOption({"format", "report (default for one design), csv or json.", "format"});
    parser.addOption({"output",
                      "Writes the report to this file exactly as the window saves it "
                      "(Windows-1251, CR LF).",
                      "file"});
    parser.addOption({"sweep",
                      "Sweeps an input, e.g. frequency=3.5:7.5:0.5; several give their grid. "
                      "One csv or json row per design.",
                      "name=from:to:step"});
    parser.addOption({"batch",
                      "Reads designs from a CSV table (\"-\": standard input) whose header "
                      "names the inputs: Frequency, CylinderDiameter, LengthRatio, "
                      "MeasuredBandwidth (optional), WireDiameter, WindingPitch, TurnDiameter, "
                      "CapacitiveFactor.",
                      "file"});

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
        const Command command = parseCommand(parser);
        CsvWriter csv(out);
        JsonWriter json(out);
        RowWriter* writer = command.format == Format::Csv    ? static_cast<RowWriter*>(&csv)
                            : command.format == Format::Json ? static_cast<RowWriter*>(&json)
                                                             : nullptr;
        if (!command.batch.isEmpty() || !command.sweeps.empty())
            return runSeveral(command, *writer, in, err);
        return runSingle(command, writer, out, err);
    } catch (const UsageError& e) {
        err << "drimvale-calc: " << e.what() << "\nTry 'drimvale-calc --help'.\n";
        return CliUsage;
    }
}

} // namespace drimvale
