// SPDX-License-Identifier: MIT
// What the calculation report says: its 38 lines, in one place for every writer (the styled
// pane, plain text for the terminal and for saving), so that they can never drift apart.
#pragma once

#include "design_model.h"

#include <array>
#include <string>
#include <string_view>

namespace drimvale {

enum class ReportLineKind {
    Heading,    // the title
    Subheading, // a section title, or an empty separator line
    Value,      // caption, value with two decimals, unit
};

struct ReportLine {
    ReportLineKind kind;
    std::string_view text; // heading or caption, UTF-8
    double value = 0;      // Value lines only
    std::string_view unit; // Value lines only; empty for no unit (unlike " ", a blank)
};

constexpr std::size_t ReportLineCount = 38;

std::array<ReportLine, ReportLineCount> ReportLines(const DesignInputs& inputs,
                                                    const DesignResults& results);

// The line as plain text: the heading, or caption + value + unit.
std::string ReportLineText(const ReportLine& line, std::string_view decimalSeparator);

} // namespace drimvale
