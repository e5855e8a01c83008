// SPDX-License-Identifier: MIT
// The report's section on the built antenna's measurement, in Russian as the report is.
#pragma once

#include "measurement_analysis.h"

#include <QString>

#include <string>
#include <string_view>
#include <vector>

namespace drimvale::cli {

// A title naming the measurement's file, then "caption = value unit" for every figure of
// MeasurementAnalysisFields, "нет данных" where it is not available; values to four
// significant digits.
std::vector<std::string> MeasurementReportLines(const MeasurementAnalysis& measured,
                                                const QString& fileName,
                                                std::string_view decimalSeparator);

} // namespace drimvale::cli
