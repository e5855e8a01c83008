// SPDX-License-Identifier: MIT
// What a measurement says, in Russian, for the antenna window and the design sheet: its
// figures captioned and written with the report's decimal separator, and a few sentences of
// what they mean against the design, the trim advice last.
#pragma once

#include "measurement_analysis.h"

#include <QString>
#include <QStringList>

#include <vector>

namespace drimvale {

struct MeasurementFigureLine {
    QString caption; // "Резонанс"
    QString value;   // with its unit: "14,0533 МГц"
};

// A measured frequency (MHz) as the window writes the measured resonance.
QString MeasuredFrequencyText(double mhz, const QString& decimalSeparator);

// One measured point as the analyser's marker reads it: "14,05 МГц: R = 3,00 Ом,
// X = 0,00 Ом, |Z| = 3,00 Ом, КСВ 16,67, обратные потери 1,04 дБ"; of VSWR alone, the
// frequency, VSWR and return loss.
QString MeasuredPointText(const MeasuredPoint& point, const QString& decimalSeparator);

// The figures that are available, in MeasurementAnalysisFields' order.
std::vector<MeasurementFigureLine> MeasurementFigureLines(const MeasurementAnalysis& analysis,
                                                          const QString& decimalSeparator);

// `analysis` made against `design` (AnalyseMeasurement with it).
QStringList MeasurementVerdict(const MeasurementAnalysis& analysis, const BuiltDesign& design,
                               const QString& decimalSeparator);

} // namespace drimvale
