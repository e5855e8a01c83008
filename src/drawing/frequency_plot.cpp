// SPDX-License-Identifier: MIT
#include "frequency_plot.h"

#include "analyser_view_span.h"
#include "design_analysis.h"

#include <algorithm>
#include <cmath>
#include <complex>
#include <functional>

namespace drimvale {

namespace {

using Ohms = std::complex<double>;

// A legend's line, in text heights.
constexpr double LinesPerEntry = 1.3;

// Against 50 ohm: -20 lg |reflection|.
double returnLossOf(Ohms z) {
    return -20 * std::log10(std::abs((z - 50.0) / (z + 50.0)));
}

struct Values {
    FrequencyLineStyle style;
    std::vector<std::pair<double, double>> points; // MHz, value
};

// In few words the full-wave lines leave out which coil they wind.
const char* lineName(FrequencyPlotKind kind, FrequencyLineStyle style, bool inFewWords) {
    const bool loss = kind == FrequencyPlotKind::ReturnLoss;
    if (inFewWords && style == FrequencyLineStyle::FullwaveResistance)
        return "R по NEC-2";
    if (inFewWords && style == FrequencyLineStyle::FullwaveReactance)
        return "X по NEC-2";
    switch (style) {
    case FrequencyLineStyle::ModelResistance:
        return loss ? "Модель (последовательный контур)" : "R модели";
    case FrequencyLineStyle::ModelReactance:
        return "X модели";
    case FrequencyLineStyle::FullwaveResistance:
        return loss ? "NEC-2, катушка для намотки" : "R по NEC-2, катушка для намотки";
    case FrequencyLineStyle::FullwaveReactance:
        return "X по NEC-2, катушка для намотки";
    case FrequencyLineStyle::Resistance:
        return loss ? "Измерение" : "R измерения";
    case FrequencyLineStyle::Reactance:
        return "X измерения";
    }
    return "";
}

// The lines of `impedance` over [low, high]: its return loss, or its R and X in the two styles.
void addSampledLines(std::vector<Values>& lines, FrequencyPlotKind kind,
                     FrequencyLineStyle resistanceStyle, FrequencyLineStyle reactanceStyle,
                     const std::function<Ohms(double)>& impedance, double low, double high) {
    const bool loss = kind == FrequencyPlotKind::ReturnLoss;
    Values resistance{resistanceStyle, {}};
    Values reactance{reactanceStyle, {}};
    for (int i = 0; i <= TraceSamples; ++i) {
        const double mhz = low + (high - low) * i / TraceSamples;
        const Ohms z = impedance(mhz);
        resistance.points.emplace_back(mhz, loss ? returnLossOf(z) : z.real());
        reactance.points.emplace_back(mhz, z.imag());
    }
    lines.push_back(std::move(resistance));
    if (!loss)
        lines.push_back(std::move(reactance));
}

std::vector<Values> valuesOf(FrequencyPlotKind kind, const DesignInputs& inputs,
                             const DesignResults& results, const Measurement* measured,
                             const fullwave::CompletedCheck* fullwave, double low, double high) {
    const bool loss = kind == FrequencyPlotKind::ReturnLoss;
    std::vector<Values> lines;
    addSampledLines(
        lines, kind, FrequencyLineStyle::ModelResistance, FrequencyLineStyle::ModelReactance,
        [&](double mhz) { return ModelSeriesImpedance(inputs, results, mhz); }, low, high);
    if (fullwave) {
        const fullwave::ImpedanceCurve asWound =
            fullwave::AsWoundImpedance(*fullwave, inputs, results);
        const double from = std::max(low, asWound.lowMhz), to = std::min(high, asWound.highMhz);
        if (from < to)
            addSampledLines(lines, kind, FrequencyLineStyle::FullwaveResistance,
                            FrequencyLineStyle::FullwaveReactance, asWound.at, from, to);
    }
    if (measured && (loss || measured->points.front().impedance)) {
        Values resistance{FrequencyLineStyle::Resistance, {}};
        Values reactance{FrequencyLineStyle::Reactance, {}};
        for (const MeasuredPoint& p : measured->points) {
            if (loss) {
                resistance.points.emplace_back(p.frequencyMhz, ReturnLossDb(p.vswr));
                continue;
            }
            resistance.points.emplace_back(p.frequencyMhz, p.impedance->real());
            reactance.points.emplace_back(p.frequencyMhz, p.impedance->imag());
        }
        lines.push_back(std::move(resistance));
        if (!loss)
            lines.push_back(std::move(reactance));
    }
    return lines;
}

// The axes' box above a legend of `rows` lines.
QRectF plotAbove(const DrawingFrame& frame, std::size_t rows) {
    const double th = frame.textHeight;
    return QRectF(QPointF(frame.area.left() + 4 * th, frame.area.top() + 1.5 * th),
                  QPointF(frame.area.right() - 1.5 * th,
                          frame.area.bottom() - (3.2 + LinesPerEntry * double(rows)) * th));
}

// Tidy ticks on both axes with their values and titles.
void addAxes(FrequencyPlotLayout& layout, FrequencyPlotKind kind, const std::string& separator,
             double th) {
    const QRectF& plot = layout.plot;
    layout.frequencyTicks =
        TidyTicks(layout.lowMhz, layout.highMhz, std::clamp(int(plot.width() / (6 * th)), 2, 10));
    layout.valueTicks = TidyTicks(layout.lowValue, layout.highValue, 6);
    for (double mhz : layout.frequencyTicks.values)
        layout.texts.push_back(
            {QPointF(layout.xOf(mhz), plot.bottom() + 0.2 * th),
             QString::fromStdString(TickText(mhz, layout.frequencyTicks.decimals, separator)),
             Qt::AlignHCenter | Qt::AlignTop});
    for (double v : layout.valueTicks.values)
        layout.texts.push_back(
            {QPointF(plot.left() - 0.4 * th, layout.yOf(v)),
             QString::fromStdString(TickText(v, layout.valueTicks.decimals, separator)),
             Qt::AlignRight | Qt::AlignVCenter});
    layout.texts.push_back({QPointF(plot.center().x(), plot.bottom() + 1.4 * th),
                            QStringLiteral("Частота, МГц"), Qt::AlignHCenter | Qt::AlignTop});
    layout.texts.push_back({QPointF(plot.left() - 0.4 * th, plot.top() - 0.3 * th),
                            kind == FrequencyPlotKind::ReturnLoss
                                ? QStringLiteral("Обратные потери относительно 50 Ом, дБ")
                                : QStringLiteral("Сопротивление антенны R и X, Ом"),
                            Qt::AlignLeft | Qt::AlignBottom});
}

} // namespace

double FrequencyPlotLayout::xOf(double mhz) const {
    return plot.left() + (mhz - lowMhz) / (highMhz - lowMhz) * plot.width();
}

double FrequencyPlotLayout::yOf(double value) const {
    return plot.bottom() - (value - lowValue) / (highValue - lowValue) * plot.height();
}

double FrequencyPlotLayout::mhzAt(double x) const {
    return lowMhz + (x - plot.left()) / plot.width() * (highMhz - lowMhz);
}

FrequencyPlotLayout LayOutFrequencyPlot(FrequencyPlotKind kind, const DesignInputs& inputs,
                                        const DesignResults& results,
                                        const QString& decimalSeparator, const DrawingFrame& frame,
                                        const LoadedMeasurement* measured,
                                        const fullwave::CompletedCheck* fullwave) {
    FrequencyPlotLayout layout;
    layout.area = frame.area;
    const double th = frame.textHeight, f = inputs.Frequency;
    if (!(results.QFactor > 0) || !(results.Reactance > 0)) {
        layout.unavailable = QStringLiteral("График невозможен: у этой конструкции нет "
                                            "положительной добротности.");
        return layout;
    }
    const FrequencySpan span =
        AnalyserViewSpan(inputs, results, measured ? &measured->measurement : nullptr);
    layout.lowMhz = span.lowMhz;
    layout.highMhz = span.highMhz;
    const std::vector<Values> lines =
        valuesOf(kind, inputs, results, measured ? &measured->measurement : nullptr, fullwave,
                 layout.lowMhz, layout.highMhz);
    layout.lowValue = kind == FrequencyPlotKind::ReturnLoss ? 0 : INFINITY;
    layout.highValue = -INFINITY;
    for (const Values& line : lines)
        for (const auto& [mhz, value] : line.points)
            if (std::isfinite(value)) {
                layout.lowValue = std::min(layout.lowValue, value);
                layout.highValue = std::max(layout.highValue, value);
            }
    if (!(layout.highValue > layout.lowValue) || !(layout.highMhz > layout.lowMhz)) {
        layout.unavailable = QStringLiteral("График невозможен: нечего показать.");
        return layout;
    }
    // A little room beyond the extremes, so that no line runs along the box.
    const double margin = (layout.highValue - layout.lowValue) / 20;
    layout.highValue += margin;
    if (kind != FrequencyPlotKind::ReturnLoss)
        layout.lowValue -= margin;
    // An entry a line; for R and X, where that leaves the plot shorter than its legend, each
    // source's R and X side by side in few words.
    layout.plot = plotAbove(frame, lines.size());
    const bool sideBySide = kind == FrequencyPlotKind::ResistanceReactance &&
                            layout.plot.height() < LinesPerEntry * double(lines.size()) * th;
    if (sideBySide)
        layout.plot = plotAbove(frame, (lines.size() + 1) / 2);
    if (layout.plot.width() < 4 * th || layout.plot.height() < 4 * th) {
        layout.unavailable = QStringLiteral("Слишком мало места для графика.");
        return layout;
    }
    addAxes(layout, kind, decimalSeparator.toStdString(), th);
    if (f >= layout.lowMhz && f <= layout.highMhz)
        layout.designFrequency =
            QLineF(layout.xOf(f), layout.plot.top(), layout.xOf(f), layout.plot.bottom());
    for (std::size_t i = 0; i < lines.size(); ++i) {
        FrequencyLine line{lines[i].style, {}, {}, {}};
        for (const auto& [mhz, value] : lines[i].points)
            if (std::isfinite(value))
                line.points << QPointF(layout.xOf(mhz), layout.yOf(value));
        const double row = double(sideBySide ? i / 2 : i);
        const double x = layout.plot.left() + (sideBySide && i % 2 ? layout.plot.width() / 2 : 0);
        const double y = layout.plot.bottom() + (2.8 + LinesPerEntry * row) * th;
        line.legendSample = QLineF(x, y, x + 2.5 * th, y);
        line.label = {QPointF(x + 3 * th, y - 0.5 * th),
                      QString::fromUtf8(lineName(kind, lines[i].style, sideBySide)),
                      Qt::AlignLeft | Qt::AlignTop};
        layout.lines.push_back(std::move(line));
    }
    return layout;
}

} // namespace drimvale
