// SPDX-License-Identifier: MIT
// What the analysis of a design says, as lines of text in Russian, and how every section
// after the report writes a figure.
#pragma once

#include "design_analysis.h"

#include <string>
#include <string_view>
#include <vector>

namespace drimvale {

// The section printed after the report: a title, the bandwidth definition the measured
// figures assume, then "caption = value unit" for every exported figure, "нет данных"
// where it is not available. Values to four significant digits.
std::vector<std::string> AnalysisReportLines(const DesignAnalysis& analysis,
                                             BandwidthKind bandwidthKind,
                                             std::string_view decimalSeparator);

// One figure's line as every section after the report writes it, whatever the window's
// digits: "caption = value unit" to four significant digits, "caption = нет данных" where it
// is not available; its caption and unit from its row.
std::string FigureLine(std::string_view caption, const AnalysisFigure& value, std::string_view unit,
                       std::string_view decimalSeparator);

// The lines of every exported figure of `figures`, in its table's order.
template <typename Table>
void AppendFigureLines(std::vector<std::string>& lines, const Table& table,
                       const typename Table::value_type::Figures& figures,
                       std::string_view decimalSeparator) {
    for (const auto& row : table)
        if (row.exported)
            lines.push_back(
                FigureLine(row.caption, figures.*row.member, row.russianUnit, decimalSeparator));
}

} // namespace drimvale
