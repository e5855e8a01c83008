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
    QString caption; // "Резонанс (наименьший КСВ)"
    QString value;   // with its unit: "14,0533 МГц"
};

// A measured frequency (MHz) as the analyser gave it, to 7 significant digits, the hertz at HF:
// two decimals of MHz would hide the very detuning the measurement is there to show.
QString MeasuredFrequencyText(double mhz, const QString& decimalSeparator);

// The figures that are available, in MeasurementAnalysisFields' order.
std::vector<MeasurementFigureLine> MeasurementFigureLines(const MeasurementAnalysis& analysis,
                                                          const QString& decimalSeparator);

// `analysis` made against `design` (AnalyseMeasurement with it).
QStringList MeasurementVerdict(const MeasurementAnalysis& analysis, const BuiltDesign& design,
                               const QString& decimalSeparator);

} // namespace drimvale
