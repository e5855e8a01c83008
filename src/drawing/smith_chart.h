// SPDX-License-Identifier: MIT
// The antenna's impedance as an analyser shows it: on a Smith chart of reflection against Z0,
// the measured trace and the model's and the full-wave check's predicted ones, each with the
// design frequency marked, and the matched point, Z0, at the centre. Device units, y down.
#pragma once

#include "completed_check.h"
#include "design_model.h"
#include "drawing_frame.h"
#include "measurement_reading.h"

#include <QLineF>
#include <QPolygonF>

#include <complex>
#include <optional>
#include <vector>

namespace drimvale {

enum class SmithTraceKind { Model, Fullwave, Measured };

struct SmithTrace {
    SmithTraceKind kind;
    QPolygonF points;
    std::optional<QPointF> atDesignFrequency; // where the sweep covers it
    PlacedText label;
    QLineF legendSample;
};

struct SmithChartLayout {
    QRectF area;
    QString unavailable; // why there is no chart; empty when there is one
    QPointF centre;
    double radius = 0; // of the unit circle
    double z0 = 50;
    std::vector<SmithTrace> traces; // the model's, the full-wave's, the measured, as available
    std::vector<PlacedText> texts;  // the title and the grid's values

    // Where `impedance` (ohm) lies: its reflection against Z0 from the centre, the real part
    // to the right, the imaginary part up; an infinite impedance at the right edge.
    QPointF pointOf(std::complex<double> impedance) const;
    // Where a reflection coefficient lies.
    QPointF pointOfReflection(std::complex<double> reflection) const;
};

// The resistance and reactance circles drawn, normalised to Z0.
inline constexpr double SmithGridValues[] = {0.2, 0.5, 1, 2, 5};

// `fullwave` and `measured` may be none; the model's trace spans the measured sweep where
// there is one, else a few of its 2:1 bands about the design frequency.
SmithChartLayout LayOutSmithChart(const DesignInputs& inputs, const DesignResults& results,
                                  const QString& decimalSeparator, const DrawingFrame& frame,
                                  const fullwave::CompletedCheck* fullwave,
                                  const LoadedMeasurement* measured);

} // namespace drimvale
