// SPDX-License-Identifier: MIT
// One row of a table of figures: a figure's member and everything said of it (its column,
// its unit, its Russian caption, its digits), so that every reader and writer of a figure
// (the window, the sheet, the tool's report, csv and json, the help) takes its words from
// one place. Where a table is defined it is checked: a row that leaves out its caption does
// not compile, nor a table that misses or repeats a figure. Plain C++.
#pragma once

#include <cstddef>
#include <optional>
#include <stdexcept>
#include <string_view>

namespace drimvale {

// Words a row must give: without a default, a row that leaves them out does not compile.
// UTF-8, and only what Windows-1251 holds (a saved report is written in it); "" where there
// are none.
struct FigureWords : std::string_view {
    consteval FigureWords(const char* text) : std::string_view(text) {}
};

// How a figure's value is written beside its caption.
enum class FigureDigits {
    TwoDecimals,
    FourSignificant,  // figures that span decades: a Q of thousands, hundredths of an ohm
    SevenSignificant, // a measured frequency: the hertz at HF, as the analyser gave them
};

// A figure of `Owner`, a member of type `Value` (a double, or an optional one where the figure
// may be missing).
template <typename Owner, typename Value = std::optional<double>> struct FigureRow {
    using Figures = Owner;
    using Figure = Value;

    const char* name; // the csv and json column, as the tool's help lists it
    Value Owner::*member;
    const char* unit; // as csv, json and the help give it: "MHz"; empty for none
    // In Russian, as the window, the sheet and the tool's report name it: "Длина волны";
    // empty where only the report, in its own words, or nothing names it.
    FigureWords caption;
    FigureWords russianUnit; // the unit after the value: "МГц"; empty for none
    FigureDigits digits;     // how the window and the sheet write it
    // In English, where the tool's help and manual describe it: "antenna capacitance".
    const char* description = "";
    bool exported = true; // written by the tool: csv, json and the sections of its report
};

// The figure of a row as an optional value: missing only where the figure may be.
constexpr std::optional<double> FigureValue(double value) {
    return value;
}
constexpr const std::optional<double>& FigureValue(const std::optional<double>& value) {
    return value;
}

// The row of `table` that holds `member`.
template <typename Table, typename Member>
constexpr const typename Table::value_type& RowOf(const Table& table, Member member) {
    for (const auto& row : table)
        if (row.member == member)
            return row;
    throw std::invalid_argument("the table has no row for this member");
}

// Whether `table` holds each of its struct's figures once: no member twice, and as many rows
// as the struct has figures. The struct's figures are all of one type, which pads none of
// them; `rest` is the size of its members that are not figures.
template <typename Table>
constexpr bool HoldsEveryFigureOnce(const Table& table, std::size_t rest) {
    using Row = typename Table::value_type;
    for (std::size_t i = 0; i < table.size(); ++i)
        for (std::size_t j = 0; j < i; ++j)
            if (table[i].member == table[j].member)
                return false;
    return sizeof(typename Row::Figures) == table.size() * sizeof(typename Row::Figure) + rest;
}

} // namespace drimvale
