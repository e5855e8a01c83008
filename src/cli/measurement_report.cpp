// SPDX-License-Identifier: MIT
#include "measurement_report.h"

#include "analysis_content.h"

namespace drimvale::cli {

std::vector<std::string> MeasurementReportLines(const MeasurementAnalysis& measured,
                                                const QString& fileName,
                                                std::string_view decimalSeparator) {
    std::vector<std::string> lines{"Измерение: " + fileName.toStdString()};
    AppendFigureLines(lines, MeasurementAnalysisFields, measured, decimalSeparator);
    return lines;
}

} // namespace drimvale::cli
