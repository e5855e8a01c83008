// SPDX-License-Identifier: MIT
// The report's figures found by name, as numbers and as the report writes them: what a
// schematic or a template states is the report's own number, so the two never disagree.
#pragma once

#include "drawing_frame.h"
#include "number_format.h"
#include "report_content.h"

#include <QString>

#include <string>
#include <string_view>

namespace drimvale {

class ReportFigures {
public:
    ReportFigures(const DesignInputs& inputs, const DesignResults& results,
                  const QString& decimalSeparator)
        : lines_(ReportLines(inputs, results)), separator_(decimalSeparator.toStdString()) {}

    // In the report's unit: millimetres for every length.
    double value(ReportFigure figure) const { return FindReportLine(lines_, figure).value; }
    // Two decimals with the report's separator.
    QString text(double value) const { return FromUtf8(FormatTwoDecimals(value, separator_)); }
    QString text(ReportFigure figure) const { return text(value(figure)); }
    std::string_view separator() const { return separator_; }

private:
    ReportLineArray lines_;
    std::string separator_;
};

} // namespace drimvale
