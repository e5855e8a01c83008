// SPDX-License-Identifier: MIT
#include "smith_chart.h"

#include "analyser_view_span.h"
#include "design_analysis.h"

#include "number_format.h"

#include <algorithm>
#include <cmath>
#include <functional>

namespace drimvale {

namespace {

using Ohms = std::complex<double>;

// The chart's title above it and the legend's entries below, in text heights.
constexpr double LinesAbove = 1.5;
constexpr double LinesPerEntry = 1.3;

const char* traceName(SmithTraceKind kind) {
    switch (kind) {
    case SmithTraceKind::Model:
        return "Модель";
    case SmithTraceKind::Fullwave:
        return "NEC-2, катушка для намотки";
    case SmithTraceKind::Measured:
        return "Измерение";
    }
    return "";
}

// The trace of `impedance` over [low, high] in `count` steps, F marked where inside.
SmithTrace traceOf(const SmithChartLayout& chart, SmithTraceKind kind,
                   const std::function<Ohms(double)>& impedance, double low, double high,
                   double designMhz) {
    SmithTrace trace{kind, {}, std::nullopt, {}, {}};
    for (int i = 0; i <= TraceSamples; ++i)
        trace.points << chart.pointOf(impedance(low + (high - low) * i / TraceSamples));
    if (designMhz >= low && designMhz <= high)
        trace.atDesignFrequency = chart.pointOf(impedance(designMhz));
    return trace;
}

SmithTrace measuredTrace(const SmithChartLayout& chart, const Measurement& measurement,
                         double designMhz) {
    SmithTrace trace{SmithTraceKind::Measured, {}, std::nullopt, {}, {}};
    for (const MeasuredPoint& point : measurement.points)
        trace.points << chart.pointOf(*point.impedance);
    if (const std::optional<Ohms> atDesign = MeasuredImpedanceAt(measurement.points, designMhz))
        trace.atDesignFrequency = chart.pointOf(*atDesign);
    return trace;
}

// The grid's values along the real axis, where each resistance circle meets it, and the
// title, in few words where the frame is too narrow for it.
void addGridTexts(SmithChartLayout& chart, const std::string& separator,
                  const DrawingFrame& frame) {
    const double th = frame.textHeight;
    for (const double r : SmithGridValues)
        chart.texts.push_back(
            {chart.pointOfReflection((r - 1) / (r + 1)) + QPointF(0.15 * th, 0.1 * th),
             QString::fromStdString(
                 FormatFigure(r * chart.z0, FigureDigits::FourSignificant, separator)),
             Qt::AlignLeft | Qt::AlignTop});
    const QString z0 =
        QString::fromStdString(FormatFigure(chart.z0, FigureDigits::FourSignificant, separator));
    QString title =
        QStringLiteral("Диаграмма Вольперта — Смита относительно %1 Ом; в центре — согласовано")
            .arg(z0);
    if (frame.textWidth(title) > chart.area.width())
        title = QStringLiteral("Диаграмма Вольперта — Смита, %1 Ом").arg(z0);
    chart.texts.push_back(
        {QPointF(chart.area.left(), chart.area.top()), title, Qt::AlignLeft | Qt::AlignTop});
}

} // namespace

QPointF SmithChartLayout::pointOfReflection(std::complex<double> reflection) const {
    return centre + QPointF(reflection.real(), -reflection.imag()) * radius;
}

QPointF SmithChartLayout::pointOf(std::complex<double> impedance) const {
    if (!std::isfinite(std::abs(impedance)))
        return pointOfReflection(1);
    return pointOfReflection((impedance - z0) / (impedance + z0));
}

SmithChartLayout LayOutSmithChart(const DesignInputs& inputs, const DesignResults& results,
                                  const QString& decimalSeparator, const DrawingFrame& frame,
                                  const fullwave::CompletedCheck* fullwave,
                                  const LoadedMeasurement* measured) {
    SmithChartLayout chart;
    chart.area = frame.area;
    const double th = frame.textHeight;
    const bool measuredImpedance =
        measured && measured->measurement.points.front().impedance.has_value();
    const std::size_t entries = 1 + (fullwave ? 1 : 0) + (measuredImpedance ? 1 : 0);
    const QRectF room(QPointF(frame.area.left() + th, frame.area.top() + LinesAbove * th),
                      QPointF(frame.area.right() - th,
                              frame.area.bottom() - (0.5 + LinesPerEntry * double(entries)) * th));
    chart.radius = std::min(room.width(), room.height()) / 2;
    if (!(chart.radius > 2 * th) || !(results.QFactor > 0)) {
        chart.unavailable = QStringLiteral("Слишком мало места для диаграммы.");
        return chart;
    }
    chart.centre = room.center();
    const double f = inputs.Frequency;
    const FrequencySpan span =
        AnalyserViewSpan(inputs, results, measured ? &measured->measurement : nullptr);
    const double low = span.lowMhz, high = span.highMhz;
    chart.traces.push_back(traceOf(
        chart, SmithTraceKind::Model,
        [&](double mhz) { return ModelSeriesImpedance(inputs, results, mhz); }, low, high, f));
    if (fullwave) {
        const fullwave::ImpedanceCurve asWound =
            fullwave::AsWoundImpedance(*fullwave, inputs, results);
        const double from = std::max(low, asWound.lowMhz), to = std::min(high, asWound.highMhz);
        if (from < to)
            chart.traces.push_back(
                traceOf(chart, SmithTraceKind::Fullwave, asWound.at, from, to, f));
    }
    if (measuredImpedance)
        chart.traces.push_back(measuredTrace(chart, measured->measurement, f));

    const std::string separator = decimalSeparator.toStdString();
    double legendY = chart.centre.y() + chart.radius + 1.1 * th;
    for (SmithTrace& trace : chart.traces) {
        trace.legendSample = QLineF(room.left(), legendY, room.left() + 2.5 * th, legendY);
        QString label = QString::fromUtf8(traceName(trace.kind));
        if (trace.kind == SmithTraceKind::Measured)
            label += QStringLiteral(" «%1»").arg(PrintableFileName(measured->fileName));
        label += trace.atDesignFrequency
                     ? QStringLiteral(", точка — %1 МГц")
                           .arg(QString::fromStdString(FormatTwoDecimals(f, separator)))
                     : QStringLiteral(", %1 МГц вне развёртки")
                           .arg(QString::fromStdString(FormatTwoDecimals(f, separator)));
        trace.label = {QPointF(room.left() + 3 * th, legendY - 0.5 * th), label,
                       Qt::AlignLeft | Qt::AlignTop};
        legendY += LinesPerEntry * th;
    }
    addGridTexts(chart, separator, frame);
    return chart;
}

} // namespace drimvale
