// SPDX-License-Identifier: MIT
#include "analysis_content.h"

#include "number_format.h"

namespace drimvale {

std::vector<std::string> AnalysisReportLines(const DesignAnalysis& analysis,
                                             BandwidthKind bandwidthKind,
                                             std::string_view decimalSeparator) {
    std::vector<std::string> lines{"Анализ: физические пределы малой антенны",
                                   std::string("Измеренная полоса взята ") +
                                       DefinitionOf(bandwidthKind).caption};
    AppendFigureLines(lines, DesignAnalysisFields, analysis, decimalSeparator);
    return lines;
}

std::string FigureLine(std::string_view caption, const AnalysisFigure& value, std::string_view unit,
                       std::string_view decimalSeparator) {
    std::string line(caption);
    if (!value)
        return line + " = нет данных";
    line += " = " + FormatSignificant(*value, 4, decimalSeparator);
    if (!unit.empty())
        (line += ' ') += unit;
    return line;
}

} // namespace drimvale
