// SPDX-License-Identifier: MIT
// What the antenna window pays, on every repaint of its response plot, for a loaded
// measurement: the plot laid out and painted at the window's size without one, and with
// measurements of 1 000, 10 000 and the largest read, 100 000 points (each over ±10 % of a
// resonance a little below the design's). Prints figures.
#include "antenna_painter.h"
#include "bench_util.h"

#include <QGuiApplication>
#include <QImage>
#include <QPainter>

#include <complex>
#include <cstdio>
#include <optional>

namespace {

using namespace drimvale;

// A series RLC antenna, R 50 ohm, Q 90, resonating 1 % below `designMhz`.
Measurement sweep(double designMhz, int count) {
    Measurement measurement;
    const double f0 = designMhz * 0.99;
    for (int i = 0; i < count; ++i) {
        const double f = f0 * (0.9 + 0.2 * i / (count - 1));
        const std::complex<double> z(50, 50 * 90 * (f / f0 - f0 / f));
        const double gamma = std::abs((z - 50.0) / (z + 50.0));
        measurement.points.push_back({f, (1 + gamma) / (1 - gamma), z});
    }
    return measurement;
}

volatile qsizetype sink;

} // namespace

int main(int argc, char** argv) {
    QGuiApplication application(argc, argv);
    const DesignInputs inputs{14.2, 40, 2.5, 180, 1.5, 2, 40, 2};
    DesignResults results;
    CalculateDesign(inputs, results);
    const DesignAnalysis analysis = AnalyseDesign(inputs, results);
    // The plot's part of a 1100 x 760 window.
    QImage image(540, 280, QImage::Format_ARGB32_Premultiplied);

    auto paint = [&](const PlottedMeasurement* measured) {
        image.fill(Qt::white);
        QPainter painter(&image);
        const ResponsePlotLayout layout = LayOutResponsePlot(
            inputs, results, analysis, ",", FrameOn(image, QRectF(image.rect()), painter.font()),
            nullptr, measured);
        PaintResponsePlot(painter, layout);
        sink = layout.sweep ? layout.sweep->points.size() : 0;
    };
    bench::medianMilliseconds("plot laid out and painted, no measurement", 51,
                              [&] { paint(nullptr); });
    for (int count : {1000, 10000, 100000}) {
        const LoadedMeasurement loaded{"antenna.s1p", sweep(inputs.Frequency, count)};
        const MeasurementAnalysis measured =
            AnalyseMeasurement(loaded.measurement, BuiltDesign{inputs, results, results.Turns});
        const PlottedMeasurement plotted{loaded, measured};
        char what[64];
        std::snprintf(what, sizeof what, "  with a measurement of %d points", count);
        bench::medianMilliseconds(what, 21, [&] { paint(&plotted); });
    }
    return 0;
}
