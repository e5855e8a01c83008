// SPDX-License-Identifier: MIT
#include "row_writers.h"

#include "coil_to_wind.h"
#include "csv.h"
#include "design_inputs.h"
#include "match_rows.h"
#include "utf8.h"

#include <bit>
#include <cstdio>
#include <cstring>
#include <optional>
#include <ostream>
#include <stdexcept>
#include <string_view>
#include <type_traits>
#include <variant>
#include <vector>

namespace drimvale::cli {

namespace {

// Every exported figure of `table` by name, from `figures`; nullopt for each where there are
// none.
template <typename Table, typename Visit>
void visitFigures(const Table& table, const typename Table::value_type::Figures* figures,
                  Visit& visit) {
    for (const auto& row : table)
        if (row.exported)
            visit(row.name, figures ? std::optional<double>(FigureValue(figures->*row.member))
                                    : std::nullopt);
}

template <typename Figures> const Figures* available(const std::optional<Figures>& figures) {
    return figures ? &*figures : nullptr;
}

// The coil to wind of a calculated design: by its full-wave check where that succeeded.
std::optional<fullwave::CoilToWind> coilToWind(const Outcome& o) {
    if (!o.calculated)
        return std::nullopt;
    const bool checked = o.fullwave && o.fullwave->failure == fullwave::FullwaveFailure::None;
    if (!checked)
        return fullwave::CoilToWindOf(o.design.inputs, o.results);
    return fullwave::CoilToWindOf(o.design.inputs, o.results, &o.fullwave->figures,
                                  o.fullwave->feedLineRadiator ? &o.fullwave->feedLine : nullptr);
}

// The inputs of a row that could not be read, as it gives them: a number, or the text typed
// where it gave none (std::string_view); nullopt where it gave nothing.
template <typename Visit> void visitEchoed(const std::vector<EchoedInput>& echoed, Visit& visit) {
    for (std::size_t i = 0; i < DesignInputTable.size(); ++i) {
        if (!DesignInputTable[i].exported)
            continue;
        const EchoedInput* input = i < echoed.size() ? &echoed[i] : nullptr;
        const char* const name = DesignInputTable[i].name;
        if (const auto* typed = input ? std::get_if<std::string>(input) : nullptr)
            visit(name, std::string_view(*typed));
        else if (const auto* number = input ? std::get_if<double>(input) : nullptr)
            visit(name, std::optional<double>(*number));
        else
            visit(name, std::optional<double>());
    }
}

} // namespace

template <typename Visit> void RowWriter::forEachColumn(const Outcome& o, Visit visit) const {
    if (o.design.readable)
        visitFigures(DesignInputTable, &o.design.inputs, visit);
    else
        visitEchoed(o.design.echoed, visit);
    visitFigures(DesignResultFields, o.calculated ? &o.results : nullptr, visit);
    if (extra_.analysis)
        visitFigures(DesignAnalysisFields, available(o.analysis), visit);
    if (extra_.measurement)
        visitFigures(MeasurementAnalysisFields, available(o.measured), visit);
    if (extra_.fullwave) {
        visitFigures(fullwave::FullwaveFields, o.fullwave ? &o.fullwave->figures : nullptr, visit);
        visitFigures(fullwave::FeedLineFields, o.fullwave ? &o.fullwave->feedLine : nullptr, visit);
    }
    visitFigures(fullwave::CoilToWindFields, available(coilToWind(o)), visit);
    if (extra_.match && matchColumns_) {
        const LNetwork* first =
            o.matching && !o.matching->networks.empty() ? &o.matching->networks[0] : nullptr;
        auto numbers = [&](const char* name, auto value) {
            if constexpr (std::is_same_v<decltype(value), std::optional<bool>>)
                visit(name, value ? std::optional<double>(*value) : std::nullopt);
            else
                visit(name, value);
        };
        VisitMatchFields(first, numbers);
    }
}

template <typename Visit> void RowWriter::forEachText(const Outcome& o, Visit visit) const {
    const std::optional<fullwave::CoilToWind> coil = coilToWind(o);
    visit("CoilToWindSource",
          coil ? std::string(fullwave::CoilToWindSourceName(coil->source)) : std::string());
    if (extra_.fullwave)
        visit("FullwaveError", o.fullwave ? o.fullwave->message.toStdString() : std::string());
    visit("error", o.design.error);
}

namespace {

constexpr std::size_t BlockSize = 64 * 1024;

// A csv cell, quoted where it needs to be.
void appendCsvCell(RowText& buffer, std::string_view text) {
    std::string cell;
    AppendCsvCell(cell, text);
    buffer += cell;
}

class CsvWriter : public RowWriter {
public:
    CsvWriter(std::ostream& out, ExtraColumns extra, bool header)
        : RowWriter(out, extra), header_(header) {
        matchColumns_ = true;
    }

    void begin(bool) override {
        if (!header_)
            return;
        forEachColumn(Outcome{}, [&](const char* name, auto) {
            appendCsvCell(buffer_, name);
            buffer_ += ',';
        });
        const char* separator = "";
        forEachText(Outcome{}, [&](const char* name, const std::string&) {
            buffer_ += separator;
            buffer_ += name;
            separator = ",";
        });
        buffer_ += '\n';
    }

    // Numbers never need quoting; only the texts may.
    void row(const Outcome& o) override {
        std::size_t column = 0;
        forEachColumn(o, [&](const char*, auto value) {
            if constexpr (std::is_same_v<decltype(value), std::string_view>)
                appendCsvCell(buffer_, value);
            else if (value)
                appendNumber(column, *value);
            buffer_ += ',';
            ++column;
        });
        const char* separator = "";
        forEachText(o, [&](const char*, const std::string& text) {
            buffer_ += separator;
            if (!text.empty())
                appendCsvCell(buffer_, text);
            separator = ",";
        });
        buffer_ += '\n';
        rowDone();
    }

    void end() override {}

private:
    bool header_;
};

// A json string: escaped, and valid UTF-8 whatever it was given (a byte that is not UTF-8
// becomes U+FFFD).
void appendJsonString(RowText& buffer, std::string_view text) {
    buffer += '"';
    while (!text.empty()) {
        const std::size_t length = Utf8SequenceLength(text);
        const char c = text[0];
        if (length == 0) {
            buffer += "\\ufffd";
        } else if (c == '"' || c == '\\') {
            buffer += '\\';
            buffer += c;
        } else if (c == '\n') {
            buffer += "\\n";
        } else if (static_cast<unsigned char>(c) < 0x20) {
            char escape[8];
            std::snprintf(escape, sizeof escape, "\\u%04x", c);
            buffer += escape;
        } else {
            buffer += text.substr(0, length);
        }
        text.remove_prefix(length ? length : 1);
    }
    buffer += '"';
}

// Written by hand rather than through QJsonObject, which keeps its members sorted by name:
// the members come in the columns' own order, as in csv, one object a line.
class JsonWriter : public RowWriter {
public:
    using RowWriter::RowWriter;

    void begin(bool several) override {
        several_ = several;
        if (several_)
            buffer_ += '[';
        // Each member's text before its value, with the ", " that ends the one before, made
        // once rather than piece by piece in every row.
        auto addKey = [&](const char* name) {
            std::string key = keys_.empty() ? "{\"" : ", \"";
            key += name;
            key += "\": ";
            MemberKey& padded = keys_.emplace_back();
            if (key.size() > sizeof padded.text)
                throw std::logic_error("a column's name is too long: " + key);
            key.copy(padded.text, key.size());
            padded.length = key.size();
        };
        forEachColumn(Outcome{}, [&](const char* name, auto) { addKey(name); });
        forEachText(Outcome{}, [&](const char* name, const std::string&) { addKey(name); });
    }

    void row(const Outcome& o) override {
        if (several_)
            buffer_ += first_ ? "\n  " : ",\n  ";
        first_ = false;
        std::size_t column = 0;
        forEachColumn(o, [&](const char*, auto value) {
            buffer_.appendPadded(keys_[column].text, keys_[column].length);
            if constexpr (std::is_same_v<decltype(value), std::string_view>)
                appendJsonString(buffer_, value);
            else if (value)
                appendNumber(column, *value);
            else
                buffer_ += "null";
            ++column;
        });
        forEachText(o, [&](const char*, const std::string& text) {
            buffer_.appendPadded(keys_[column].text, keys_[column].length);
            if (text.empty())
                buffer_ += "null";
            else
                appendJsonString(buffer_, text);
            ++column;
        });
        if (extra().match)
            appendMatches(o);
        buffer_ += '}';
        rowDone();
    }

    void end() override { buffer_ += several_ ? "\n]\n" : "\n"; }

private:
    // ", \"Matches\": [{...}, ...]", empty where nothing was matched.
    void appendMatches(const Outcome& o) {
        buffer_ += ", \"Matches\": [";
        const char* between = "";
        for (const LNetwork& network :
             o.matching ? o.matching->networks : std::vector<LNetwork>{}) {
            buffer_ += between;
            between = ", ";
            const char* separator = "{";
            auto member = [&](const char* name, auto value) {
                buffer_ += separator;
                separator = ", ";
                appendJsonString(buffer_, name);
                buffer_ += ": ";
                if constexpr (std::is_same_v<decltype(value), std::string_view>)
                    value.empty() ? void(buffer_ += "null") : appendJsonString(buffer_, value);
                else if constexpr (std::is_same_v<decltype(value), std::optional<bool>>)
                    buffer_ += !value ? "null" : *value ? "true" : "false";
                else if (value)
                    appendShortest(*value);
                else
                    buffer_ += "null";
            };
            VisitMatchFields(&network, member);
            buffer_ += '}';
        }
        buffer_ += ']';
    }

    void appendShortest(double value) {
        char text[ShortestNumberRoom];
        const char* end = WriteShortestNumber(text, value);
        buffer_ += std::string_view(text, static_cast<std::size_t>(end - text));
    }

    bool several_ = false;
    bool first_ = true;
    // "{\"Frequency\": ", ", \"CylinderDiameter\": ", ...
    struct MemberKey {
        char text[64] = {};
        std::size_t length = 0;
    };
    std::vector<MemberKey> keys_;
};

} // namespace

void RowWriter::flush() {
    const std::string_view text = buffer_.text();
    out_.write(text.data(), static_cast<std::streamsize>(text.size()));
    buffer_.clear();
}

void RowWriter::appendNumber(std::size_t column, double value) {
    if (column >= lastNumbers_.size())
        lastNumbers_.resize(column + 1);
    LastNumber& last = lastNumbers_[column];
    const auto bits = std::bit_cast<std::uint64_t>(value);
    if (last.length == 0 || last.bits != bits) {
        last.bits = bits;
        last.length = static_cast<std::size_t>(WriteShortestNumber(last.text, value) - last.text);
    }
    buffer_.appendPadded(last.text, last.length);
}

void RowWriter::rowDone() {
    if (buffer_.text().size() >= BlockSize)
        flush();
}

std::unique_ptr<RowWriter> MakeCsvWriter(std::ostream& out, ExtraColumns extra, bool header) {
    return std::make_unique<CsvWriter>(out, extra, header);
}

std::unique_ptr<RowWriter> MakeJsonWriter(std::ostream& out, ExtraColumns extra) {
    return std::make_unique<JsonWriter>(out, extra);
}

} // namespace drimvale::cli
