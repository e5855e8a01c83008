// SPDX-License-Identifier: MIT
// What the analysis of a design says, as lines of text in Russian: one caption and unit for
// each figure the command line writes, in one place for every text writer.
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

// One figure's line as every section after the report writes it: "caption = value unit" to
// four significant digits, "caption = нет данных" where it is not available. `unit` with its
// leading blank, empty for none.
std::string FigureLine(const char* caption, const AnalysisFigure& value, const char* unit,
                       std::string_view decimalSeparator);

} // namespace drimvale
