// SPDX-License-Identifier: MIT
// Two of the analyser's views against frequency: the resistance and the reactance, and the
// return loss against 50 ohm; the measured lines, the model's series circuit and the antenna
// as built by the full-wave check, over the measured sweep where there is one. Device units,
// y down.
#pragma once

#include "axis_ticks.h"
#include "completed_check.h"
#include "design_model.h"
#include "drawing_frame.h"
#include "measurement_reading.h"

#include <QLineF>
#include <QPolygonF>

#include <vector>

namespace drimvale {

enum class FrequencyPlotKind { ResistanceReactance, ReturnLoss };

enum class FrequencyLineStyle {
    ModelResistance,
    ModelReactance,
    FullwaveResistance,
    FullwaveReactance,
    Resistance,
    Reactance
};

struct FrequencyLine {
    FrequencyLineStyle style;
    QPolygonF points;
    QLineF legendSample;
    PlacedText label;
};

struct FrequencyPlotLayout {
    QRectF area;
    QString unavailable; // why there is no plot; empty when there is one
    QRectF plot;
    double lowMhz = 0;
    double highMhz = 0;
    double lowValue = 0; // ohm or dB
    double highValue = 0;
    AxisTicks frequencyTicks;
    AxisTicks valueTicks;
    std::vector<FrequencyLine> lines;
    std::vector<PlacedText> texts; // tick values and axis titles
    QLineF designFrequency;        // where it lies inside the range

    double xOf(double mhz) const;
    double yOf(double value) const;
    double mhzAt(double x) const;
};

// `measured` may be none; its lines are drawn where it gives impedances (R and X) or VSWR
// (return loss). `fullwave` may be none; its lines are the antenna wound with the coil to wind
// (AsWoundImpedance) where its sweep reaches.
FrequencyPlotLayout LayOutFrequencyPlot(FrequencyPlotKind kind, const DesignInputs& inputs,
                                        const DesignResults& results,
                                        const QString& decimalSeparator, const DrawingFrame& frame,
                                        const LoadedMeasurement* measured,
                                        const fullwave::CompletedCheck* fullwave);

} // namespace drimvale
