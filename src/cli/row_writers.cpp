#include "row_writers.h"

#include "csv.h"
#include "design_inputs.h"

#include <charconv>
#include <cstdio>
#include <optional>
#include <ostream>
#include <vector>

namespace drimvale::cli {

namespace {

// The shortest text that reads back as the same double, "." as separator.
std::string shortest(double value) {
    char buffer[32];
    const auto result = std::to_chars(buffer, buffer + sizeof buffer, value);
    return std::string(buffer, result.ptr);
}

// Every column of a row, by name, in the order they are written; nullopt where there is no
// value.
template <typename Visit> void forEachColumn(const Outcome& o, Visit visit) {
    for (const DesignInputDescription& input : DesignInputTable)
        visit(input.name,
              o.design.readable ? std::optional(o.design.inputs.*input.member) : std::nullopt);
    for (const auto& field : DesignResultFields)
        visit(field.name, o.calculated ? std::optional(o.results.*field.member) : std::nullopt);
}

class CsvWriter : public RowWriter {
public:
    explicit CsvWriter(std::ostream& out) : out_(out) {}

    void begin(bool) override {
        std::vector<std::string> header;
        forEachColumn(Outcome{}, [&](const char* name, auto) { header.push_back(name); });
        header.push_back("error");
        out_ << CsvLine(header) << '\n';
    }

    void row(const Outcome& o) override {
        std::vector<std::string> cells;
        forEachColumn(o, [&](const char*, std::optional<double> value) {
            cells.push_back(value ? shortest(*value) : "");
        });
        cells.push_back(o.design.error);
        out_ << CsvLine(cells) << '\n';
    }

    void end() override {}

private:
    std::ostream& out_;
};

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

// Written by hand rather than through QJsonObject, which keeps its members sorted by name:
// the members come in the columns' own order, as in csv, one object a line.
class JsonWriter : public RowWriter {
public:
    explicit JsonWriter(std::ostream& out) : out_(out) {}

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
        forEachColumn(o, [&](const char* name, std::optional<double> value) {
            member(name, value ? shortest(*value) : "null");
        });
        member("error", o.design.error.empty() ? "null" : jsonString(o.design.error));
        out_ << "}";
    }

    void end() override { out_ << (several_ ? "\n]\n" : "\n"); }

private:
    std::ostream& out_;
    bool several_ = false;
    bool first_ = true;
};

} // namespace

std::unique_ptr<RowWriter> MakeCsvWriter(std::ostream& out) {
    return std::make_unique<CsvWriter>(out);
}

std::unique_ptr<RowWriter> MakeJsonWriter(std::ostream& out) {
    return std::make_unique<JsonWriter>(out);
}

} // namespace drimvale::cli
