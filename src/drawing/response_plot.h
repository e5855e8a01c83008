// SPDX-License-Identifier: MIT
// The response around resonance as geometry: VSWR against frequency for the model's Q, the
// measured Q (when a bandwidth was measured), Chu's lower limit and, after a full-wave check,
// the antenna the model designed as the check solved it, each labelled with its Q and its
// 2:1 bandwidth, and the antenna as built as an analyser measured it, on tidy axes. Device
// units, y downwards.
#pragma once

#include "axis_ticks.h"
#include "completed_check.h"
#include "design_analysis.h"
#include "drawing_frame.h"
#include "measurement_analysis.h"

#include <QLineF>
#include <QPolygonF>
#include <QRectF>
#include <QSizeF>

#include <complex>

#include <optional>
#include <vector>

namespace drimvale {

enum class ResponseCurveKind { Model, Measured, Chu, Fullwave };

// The legend's entries in full where the frame has room for them beside and below the plot,
// the plot kept at least as tall as the legend; else in few words, one line each.
enum class LegendWording { Full, Short };

struct ResponseCurve {
    ResponseCurveKind kind;
    double q = 0;
    Vswr2Band band{};              // its 2:1 band
    QPolygonF points;              // VSWR held at the top of the plot where it is higher
    bool narrowerThanPlot = false; // its 2:1 band spans less than the plot can show
    PlacedText
        label; // "Модель ...: Q = 17,33\nполоса по КСВ 2:1 = ... кГц", or "Модель: Q = 17,33"
    QLineF legendSample;     // a piece of line in the curve's style beside its label
    double resonanceMhz = 0; // where it is matched: the design frequency but for the full-wave
};

// The measured VSWR, point to point as the analyser gave it, and its 2:1 band.
struct MeasuredSweep {
    // Those inside the frequency range and one beyond each end; of those within one device
    // unit across, the first, the lowest, the highest and the last.
    QPolygonF points;
    QRectF vswr2Band; // the measured 2:1 band below the 2:1 line; empty where there is none
    PlacedText label; // "Измерение «antenna.s1p»: резонанс 14,05 МГц, КСВ 1,05" and its band
    QLineF legendSample;
};

// What VSWR the plot shows: against 50 ohm as an analyser measures it, or after an ideal
// transformer matches each antenna at its resonance; on a linear axis from 1 to 5 at least,
// grown to the largest measured value shown, or a logarithmic one.
enum class VswrReference { AfterMatching, AsMeasured };
enum class VswrScale { Linear, Logarithmic };
struct VswrView {
    VswrReference reference = VswrReference::AfterMatching;
    VswrScale scale = VswrScale::Linear;
};

// The impedance of a series resonant circuit of quality factor `q`, resonant at `resonanceMhz`
// with `reactance` ohm in each of its L and C there: R = X / Q.
std::complex<double> SeriesResonanceImpedance(double q, double reactance, double resonanceMhz,
                                              double mhz);

// The VSWR of `impedance` against `referenceOhms`.
double VswrOf(std::complex<double> impedance, double referenceOhms);

// A measurement of the antenna as built and what it says, for the plot to show.
struct PlottedMeasurement {
    const LoadedMeasurement& loaded;
    const MeasurementAnalysis& analysis;
};

// An amateur band inside the plot's range, shaded and named.
struct PlotBand {
    QString name; // "20 м"
    QRectF area;  // across the plot's height, clipped to its frequency range
    PlacedText label;
};

struct ResponsePlotLayout {
    QRectF area;
    QString unavailable; // why there is no plot; empty when there is one

    QRectF plot; // the axes' box
    double lowMhz = 0;
    double highMhz = 0;
    double topVswr = 5;
    VswrView view;
    AxisTicks frequencyTicks;
    AxisTicks vswrTicks;
    QLineF vswr2Line;
    QLineF vswr15Line;
    std::vector<PlotBand> bands;        // the amateur bands the range touches
    std::vector<ResponseCurve> curves;  // model, measured, Chu, full-wave, as available
    std::optional<MeasuredSweep> sweep; // the analyser's measurement, when one is shown
    std::vector<PlacedText> texts;      // tick values and axis titles
    LegendWording legendWording = LegendWording::Full;

    double xOf(double mhz) const;
    double yOf(double vswr) const;
    // Far enough above the top that a line to it leaves the plot almost vertically.
    double beyondTopVswr() const;
    double mhzAt(double x) const;
    double vswrAt(double y) const;
};

// A plot frame's parts from top to bottom, in text heights: the axis title above the plot,
// the smallest plot still drawn, the tick values and the axis title below it, and each entry
// of the legend under them: in full, its name and Q, then its 2:1 band; in few words, one
// line.
constexpr double LinesAbovePlot = 1.5;
constexpr double SmallestPlotSide = 4;
constexpr double LinesBelowPlot = 3.2;
constexpr double LinesPerLegendEntry = 2.3;
constexpr double LinesPerShortLegendEntry = 1.3;
// The most entries a legend has: the model's three curves, the full-wave curve and a
// measurement.
constexpr int MostLegendEntries = 5;
// The smallest frame, in text heights, in which the plot is drawn with every entry it can
// have, in few words, and is as tall as that legend; as wide as the axis title above it needs.
constexpr QSizeF SmallestPlotFrame(31, LinesAbovePlot + LinesBelowPlot +
                                           2 * LinesPerShortLegendEntry * MostLegendEntries);

// `analysis` as AnalyseDesign gave it for the bandwidth definition the user chose; `fullwave`
// a full-wave check of the design, or none; `measured` the antenna as built, or none.
ResponsePlotLayout LayOutResponsePlot(const DesignInputs& inputs, const DesignResults& results,
                                      const DesignAnalysis& analysis,
                                      const QString& decimalSeparator, const DrawingFrame& frame,
                                      const fullwave::CompletedCheck* fullwave = nullptr,
                                      const PlottedMeasurement* measured = nullptr,
                                      VswrView view = {});

} // namespace drimvale
