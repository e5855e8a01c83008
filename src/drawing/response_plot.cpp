// SPDX-License-Identifier: MIT
#include "response_plot.h"

#include "measured_trace.h"
#include "number_format.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <tuple>
#include <utility>

namespace drimvale {

namespace {

constexpr double LowestVswr = 1;
// The linear axis's least top, and the logarithmic one's.
constexpr double TopVswr = 5;
constexpr double TopLogVswr = 10;
// The plot shows the widest curve out to this VSWR and a little beyond.
constexpr double EdgeVswr = 3;
constexpr double RangeBeyondEdge = 1.25;
// A 2:1 band narrower than this many text heights is said to be too narrow to show.
constexpr double NarrowestShownBand = 0.5;
// A full-wave resonance away from the design frequency is shown this far inside the plot.
constexpr double FullwaveResonanceMargin = 0.03;

// Q|y| where a series resonant circuit reaches `vswr`: with |Gamma| = (s - 1) / (s + 1) and
// |Gamma| = t / sqrt(4 + t^2), t = 2 |Gamma| / sqrt(1 - |Gamma|^2).
double detuningAt(double vswr) {
    const double gamma = (vswr - 1) / (vswr + 1);
    return 2 * gamma / std::sqrt(1 - gamma * gamma);
}

// A legend's text begins this many text heights right of its sample's start.
constexpr double LegendTextIndent = 3;

// The full-wave curve is the report's coil after matching, and the coil to wind as measured.
const char* curveName(ResponseCurveKind kind, LegendWording wording, VswrReference reference) {
    const bool full = wording == LegendWording::Full;
    const bool asWound = reference == VswrReference::AsMeasured;
    switch (kind) {
    case ResponseCurveKind::Model:
        return full ? "Модель (сопротивление излучения 120 Ом)" : "Модель";
    case ResponseCurveKind::Measured:
        return "По измеренной полосе";
    case ResponseCurveKind::Chu:
        return full ? "Предел Чу (антенна без потерь)" : "Предел Чу";
    case ResponseCurveKind::Fullwave:
        if (!full)
            return "NEC-2";
        return asWound ? "NEC-2, катушка для намотки" : "NEC-2, катушка из отчёта";
    }
    return "";
}

double linesPerEntry(LegendWording wording) {
    return wording == LegendWording::Full ? LinesPerLegendEntry : LinesPerShortLegendEntry;
}

// The amateur bands from 160 m to 6 m: name and edges in MHz.
struct AmateurBand {
    const char* name;
    double lowMhz;
    double highMhz;
};

// The amateur allocations of ITU Region 1 (ITU Radio Regulations, Article 5, table of
// frequency allocations), 6 m as the IARU Region 1 band plan has it: 50-52 MHz.
constexpr std::array<AmateurBand, 11> AmateurBands{{
    {"160 м", 1.81, 2.0},
    {"80 м", 3.5, 3.8},
    {"60 м", 5.3515, 5.3665},
    {"40 м", 7.0, 7.2},
    {"30 м", 10.1, 10.15},
    {"20 м", 14.0, 14.35},
    {"17 м", 18.068, 18.168},
    {"15 м", 21.0, 21.45},
    {"12 м", 24.89, 24.99},
    {"10 м", 28.0, 29.7},
    {"6 м", 50.0, 52.0},
}};

} // namespace

double ResponsePlotLayout::xOf(double mhz) const {
    return plot.left() + (mhz - lowMhz) / (highMhz - lowMhz) * plot.width();
}

std::complex<double> SeriesResonanceImpedance(double q, double reactance, double resonanceMhz,
                                              double mhz) {
    const double resistance = reactance / q;
    return {resistance, resistance * q * (mhz / resonanceMhz - resonanceMhz / mhz)};
}

double VswrOf(std::complex<double> impedance, double referenceOhms) {
    const double reflection = std::abs((impedance - referenceOhms) / (impedance + referenceOhms));
    return (1 + reflection) / (1 - reflection);
}

double ResponsePlotLayout::beyondTopVswr() const {
    return 200 * topVswr;
}

double ResponsePlotLayout::yOf(double vswr) const {
    if (view.scale == VswrScale::Logarithmic)
        return plot.bottom() -
               std::log(vswr / LowestVswr) / std::log(topVswr / LowestVswr) * plot.height();
    return plot.bottom() - (vswr - LowestVswr) / (topVswr - LowestVswr) * plot.height();
}

double ResponsePlotLayout::mhzAt(double x) const {
    return lowMhz + (x - plot.left()) / plot.width() * (highMhz - lowMhz);
}

double ResponsePlotLayout::vswrAt(double y) const {
    const double share = (plot.bottom() - y) / plot.height();
    if (view.scale == VswrScale::Logarithmic)
        return LowestVswr * std::pow(topVswr / LowestVswr, share);
    return LowestVswr + share * (topVswr - LowestVswr);
}

namespace {

// A curve for each Q there is, with its 2:1 band about `resonance`.
std::vector<ResponseCurve> curvesOf(const DesignResults& results, const DesignAnalysis& analysis,
                                    double resonance) {
    std::vector<ResponseCurve> curves;
    auto addCurve = [&](ResponseCurveKind kind, const AnalysisFigure& q) {
        if (!q)
            return;
        if (const std::optional<Vswr2Band> band = Vswr2BandOf(*q, resonance))
            curves.push_back({kind, *q, *band, {}, false, {}, {}, resonance});
    };
    addCurve(ResponseCurveKind::Model, AnalysisFigure(results.QFactor));
    addCurve(ResponseCurveKind::Measured, analysis.MeasuredQ);
    addCurve(ResponseCurveKind::Chu, analysis.ChuMinimumQ);
    return curves;
}

// The frequency range: the widest curve's 3:1 points, geometrically symmetric about
// resonance, and a little beyond.
void chooseFrequencyRange(ResponsePlotLayout& layout, const std::vector<ResponseCurve>& curves,
                          double resonance) {
    const double lowestQ =
        std::min_element(curves.begin(), curves.end(), [](const auto& a, const auto& b) {
            return a.q < b.q;
        })->q;
    const double y = RangeBeyondEdge * detuningAt(EdgeVswr) / lowestQ;
    const double u = (y + std::hypot(y, 2.0)) / 2;
    layout.lowMhz = resonance / u;
    layout.highMhz = resonance * u;
}

// The full-wave curve, and its resonance inside the plot too, wherever it lies within the
// sweep: where the coil of the report really tunes the antenna is what the curve is there to
// show.
void addFullwaveCurve(ResponsePlotLayout& layout, std::vector<ResponseCurve>& curves,
                      const fullwave::DesignedResponse& designed) {
    const std::optional<Vswr2Band> band = Vswr2BandOf(designed.q, designed.resonanceMhz);
    if (!band)
        return;
    const double at = designed.resonanceMhz;
    curves.push_back({ResponseCurveKind::Fullwave, designed.q, *band, {}, false, {}, {}, at});
    layout.lowMhz = std::min(layout.lowMhz, at * (1 - FullwaveResonanceMargin));
    layout.highMhz = std::max(layout.highMhz, at * (1 + FullwaveResonanceMargin));
}

// The axis's top: at least its least, and the largest measured VSWR shown, so that the
// measured line is never off the plot.
void chooseVswrRange(ResponsePlotLayout& layout, const PlottedMeasurement* measured) {
    const bool logarithmic = layout.view.scale == VswrScale::Logarithmic;
    layout.topVswr = logarithmic ? TopLogVswr : TopVswr;
    if (measured)
        for (const MeasuredPoint& point : measured->loaded.measurement.points)
            layout.topVswr = std::max(layout.topVswr, ShownVswr(layout, *measured, point));
}

// Values for a logarithmic VSWR axis up to `top`: 1, 1.5, 2, 3, 5, then 1, 2, 5 times each
// power of ten.
AxisTicks logarithmicTicks(double top) {
    AxisTicks ticks{0, 1, {1, 1.5, 2, 3, 5}};
    for (double decade = 10; decade <= top; decade *= 10)
        for (double m : {1.0, 2.0, 5.0})
            if (m * decade <= top)
                ticks.values.push_back(m * decade);
    return ticks;
}

QString vswrAxisTitle(const VswrView& view) {
    QString title = view.reference == VswrReference::AfterMatching
                        ? QStringLiteral("КСВ относительно 50 Ом после идеального согласования")
                        : QStringLiteral("КСВ относительно 50 Ом без согласования, как измерено");
    if (view.scale == VswrScale::Logarithmic)
        title += QStringLiteral(" (лог. шкала)");
    return title;
}

// The axes' box, with room for the tick values and for a legend of `entries` in `wording`.
void placePlot(ResponsePlotLayout& layout, std::size_t entries, LegendWording wording,
               const DrawingFrame& frame) {
    const double th = frame.textHeight;
    const QRectF& a = frame.area;
    const double legendLines = linesPerEntry(wording) * static_cast<double>(entries);
    layout.plot =
        QRectF(QPointF(a.left() + 4 * th, a.top() + LinesAbovePlot * th),
               QPointF(a.right() - 1.5 * th, a.bottom() - (LinesBelowPlot + legendLines) * th));
    layout.legendWording = wording;
}

// Whether the legend `labels` fits as placed: every line within the frame, and the plot at
// least as tall as the legend.
bool legendFits(const ResponsePlotLayout& layout, const std::vector<QString>& labels,
                const DrawingFrame& frame) {
    const double th = frame.textHeight;
    if (layout.plot.height() <
        linesPerEntry(layout.legendWording) * static_cast<double>(labels.size()) * th)
        return false;
    const double room = frame.area.right() - (layout.plot.left() + LegendTextIndent * th);
    return std::all_of(labels.begin(), labels.end(), [&](const QString& label) {
        const QStringList lines = label.split(u'\n');
        return std::all_of(lines.begin(), lines.end(),
                           [&](const QString& line) { return frame.textWidth(line) <= room; });
    });
}

// Tidy ticks on both axes with their values, the axis titles and the 2:1 line; false where the
// band is a few units in the last place wide, or rounds to its resonance, and so has no
// frequency axis.
bool addAxes(ResponsePlotLayout& layout, const std::string& separator, double th) {
    const QRectF& plot = layout.plot;
    // A narrow plot asks for few ticks; where so few tidy ones leave fewer than two inside the
    // range (5 and 10 about a range of 6 to 14), finer ones are taken.
    for (int count = std::clamp(static_cast<int>(plot.width() / (6 * th)), 2, 10);
         count <= 10 && layout.frequencyTicks.values.size() < 2; ++count)
        layout.frequencyTicks = TidyTicks(layout.lowMhz, layout.highMhz, count);
    if (layout.frequencyTicks.values.size() < 2)
        return false;
    layout.vswrTicks = layout.view.scale == VswrScale::Logarithmic
                           ? logarithmicTicks(layout.topVswr)
                           : TidyTicks(LowestVswr, layout.topVswr, 5);
    for (double f : layout.frequencyTicks.values)
        layout.texts.push_back({QPointF(layout.xOf(f), plot.bottom() + 0.2 * th),
                                FromUtf8(TickText(f, layout.frequencyTicks.decimals, separator)),
                                Qt::AlignHCenter | Qt::AlignTop});
    for (double v : layout.vswrTicks.values)
        layout.texts.push_back({QPointF(plot.left() - 0.4 * th, layout.yOf(v)),
                                FromUtf8(TickText(v, layout.vswrTicks.decimals, separator)),
                                Qt::AlignRight | Qt::AlignVCenter});
    layout.texts.push_back({QPointF(plot.center().x(), plot.bottom() + 1.4 * th),
                            QStringLiteral("Частота, МГц"), Qt::AlignHCenter | Qt::AlignTop});
    layout.texts.push_back({QPointF(plot.left() - 0.4 * th, plot.top() - 0.3 * th),
                            vswrAxisTitle(layout.view), Qt::AlignLeft | Qt::AlignBottom});
    layout.vswr2Line = QLineF(plot.left(), layout.yOf(2), plot.right(), layout.yOf(2));
    layout.vswr15Line = QLineF(plot.left(), layout.yOf(1.5), plot.right(), layout.yOf(1.5));
    return true;
}

// The amateur bands the frequency range reaches, each shaded over the part inside it and
// named at its top.
void addBands(ResponsePlotLayout& layout, double th) {
    const QRectF& plot = layout.plot;
    for (const AmateurBand& band : AmateurBands) {
        const double low = std::max(band.lowMhz, layout.lowMhz);
        const double high = std::min(band.highMhz, layout.highMhz);
        if (!(low < high))
            continue;
        const QRectF area(QPointF(layout.xOf(low), plot.top()),
                          QPointF(layout.xOf(high), plot.bottom()));
        layout.bands.push_back({QString::fromUtf8(band.name),
                                area,
                                {QPointF(area.center().x(), plot.top() + 0.2 * th),
                                 QString::fromUtf8(band.name), Qt::AlignHCenter | Qt::AlignTop}});
    }
}

// The curve's points: one sample per device unit across, plus resonance and the band edges,
// so that even a curve narrower than a unit shows as a spike down to 1. Only the part inside
// the plot and one point beyond each end, so that the line leaves through the top (the
// painter clips it there).
void traceCurve(ResponseCurve& curve, const ResponsePlotLayout& layout, double resonance,
                double reactance, const fullwave::DesignedResponse* designed) {
    const auto samples = std::clamp(static_cast<int>(layout.plot.width()), 100, 4000);
    std::vector<double> frequencies;
    frequencies.reserve(static_cast<std::size_t>(samples) + 4);
    for (int i = 0; i <= samples; ++i)
        frequencies.push_back(layout.lowMhz + (layout.highMhz - layout.lowMhz) * i / samples);
    for (double f : {curve.resonanceMhz, curve.band.lowerMhz, curve.band.upperMhz})
        if (f > layout.lowMhz && f < layout.highMhz)
            frequencies.push_back(f);
    std::sort(frequencies.begin(), frequencies.end());
    std::vector<QPointF> samplesAt;
    std::vector<bool> inside;
    auto vswrAt = [&](double f) -> AnalysisFigure {
        if (curve.kind == ResponseCurveKind::Fullwave)
            return f >= designed->lowMhz && f <= designed->highMhz
                       ? AnalysisFigure(designed->vswr(f))
                       : std::nullopt;
        if (layout.view.reference == VswrReference::AsMeasured)
            return VswrOf(SeriesResonanceImpedance(curve.q, reactance, resonance, f), 50);
        return SeriesResonanceVswr(curve.q, resonance, f);
    };
    for (double f : frequencies)
        if (const AnalysisFigure vswr = vswrAt(f)) {
            samplesAt.emplace_back(layout.xOf(f),
                                   layout.yOf(std::min(*vswr, layout.beyondTopVswr())));
            inside.push_back(*vswr <= layout.topVswr);
        }
    for (std::size_t i = 0; i < samplesAt.size(); ++i)
        if (inside[i] || (i > 0 && inside[i - 1]) || (i + 1 < inside.size() && inside[i + 1]))
            curve.points << samplesAt[i];
}

// An entry of the legend at `legendY`: a sample of the line, `label` to its right.
std::pair<QLineF, PlacedText> legendEntry(const QRectF& plot, const QString& label, double th,
                                          double legendY) {
    return {QLineF(plot.left(), legendY, plot.left() + 2.5 * th, legendY),
            {QPointF(plot.left() + LegendTextIndent * th, legendY - 0.5 * th), label,
             Qt::AlignLeft | Qt::AlignTop}};
}

// The curve's entry in the legend: its name and Q, in full its 2:1 band too. The full-wave
// curve, the report's coil away from the others' resonance, gives its resonance instead: the
// one full-wave Q is the table's, of the coil that resonates at the design frequency.
QString curveLabel(const ResponseCurve& curve, const std::string& separator, LegendWording wording,
                   VswrReference reference) {
    const QString name = QString::fromUtf8(curveName(curve.kind, wording, reference));
    QString label = curve.kind == ResponseCurveKind::Fullwave
                        ? QStringLiteral("%1: резонанс %2 МГц")
                              .arg(name, FromUtf8(FormatTwoDecimals(curve.resonanceMhz, separator)))
                        : QStringLiteral("%1: Q = %2")
                              .arg(name, FromUtf8(FormatTwoDecimals(curve.q, separator)));
    if (wording == LegendWording::Short)
        return label;
    label += QStringLiteral("\nполоса по КСВ 2:1 = %1 кГц")
                 .arg(FromUtf8(FormatTwoDecimals(curve.band.widthKhz, separator)));
    if (curve.narrowerThanPlot)
        label += QStringLiteral(" — уже, чем может показать график");
    return label;
}

// The legend's texts in the plot's wording: the curves' in their order, then the measurement's.
std::vector<QString> legendLabels(const ResponsePlotLayout& layout,
                                  const std::vector<ResponseCurve>& curves,
                                  const PlottedMeasurement* measured, const std::string& separator,
                                  const DrawingFrame& frame) {
    std::vector<QString> labels;
    for (const ResponseCurve& curve : curves)
        labels.push_back(curveLabel(curve, separator, layout.legendWording, layout.view.reference));
    if (measured)
        labels.push_back(measurementLabel(
            *measured, separator, layout.legendWording, frame,
            frame.area.right() - (layout.plot.left() + LegendTextIndent * frame.textHeight)));
    return labels;
}

} // namespace

ResponsePlotLayout LayOutResponsePlot(const DesignInputs& inputs, const DesignResults& results,
                                      const DesignAnalysis& analysis,
                                      const QString& decimalSeparator, const DrawingFrame& frame,
                                      const fullwave::CompletedCheck* fullwave,
                                      const PlottedMeasurement* measured, VswrView view) {
    ResponsePlotLayout layout;
    layout.area = frame.area;
    layout.view = view;
    const double resonance = inputs.Frequency;
    const std::string separator = decimalSeparator.toStdString();

    std::vector<ResponseCurve> curves = curvesOf(results, analysis, resonance);
    if (curves.empty()) {
        layout.unavailable = QStringLiteral("График невозможен: у этой конструкции нет "
                                            "положительной добротности.");
        return layout;
    }
    chooseFrequencyRange(layout, curves, resonance);
    // After matching, the antenna the model designed; as measured, the antenna as built.
    std::optional<fullwave::DesignedResponse> designed;
    if (fullwave)
        designed = view.reference == VswrReference::AfterMatching
                       ? fullwave::DesignedAntennaResponse(*fullwave, inputs, results)
                       : fullwave::AsWoundResponse(*fullwave, inputs, results, 50);
    if (designed)
        addFullwaveCurve(layout, curves, *designed);
    if (measured) { // the sweep, whatever it says
        layout.lowMhz = measured->loaded.measurement.points.front().frequencyMhz;
        layout.highMhz = measured->loaded.measurement.points.back().frequencyMhz;
    }
    chooseVswrRange(layout, measured);
    if (!(std::isfinite(layout.highMhz) && layout.highMhz >= layout.lowMhz)) {
        layout.unavailable =
            QStringLiteral("График невозможен: полоса шире, чем можно изобразить.");
        return layout;
    }
    // The plot's width does not depend on the legend's wording, nor therefore which curves are
    // too narrow to show.
    const std::size_t entries = curves.size() + (measured ? 1 : 0);
    const double th = frame.textHeight;
    placePlot(layout, entries, LegendWording::Full, frame);
    for (ResponseCurve& curve : curves)
        curve.narrowerThanPlot = layout.xOf(curve.band.upperMhz) - layout.xOf(curve.band.lowerMhz) <
                                 NarrowestShownBand * th;
    std::vector<QString> labels = legendLabels(layout, curves, measured, separator, frame);
    if (!legendFits(layout, labels, frame)) {
        placePlot(layout, entries, LegendWording::Short, frame);
        labels = legendLabels(layout, curves, measured, separator, frame);
    }
    if (layout.plot.width() < SmallestPlotSide * th ||
        layout.plot.height() < SmallestPlotSide * th) {
        layout.unavailable = QStringLiteral("Слишком мало места для графика.");
        return layout;
    }
    if (!addAxes(layout, separator, th)) {
        layout.unavailable = QStringLiteral("График невозможен: полоса уже, чем можно изобразить.");
        return layout;
    }
    addBands(layout, th);
    const double entryPitch = linesPerEntry(layout.legendWording) * th;
    double legendY = layout.plot.bottom() + 2.8 * th;
    for (std::size_t i = 0; i < curves.size(); ++i, legendY += entryPitch) {
        traceCurve(curves[i], layout, resonance, results.Reactance,
                   designed ? &*designed : nullptr);
        std::tie(curves[i].legendSample, curves[i].label) =
            legendEntry(layout.plot, labels[i], th, legendY);
    }
    layout.curves = std::move(curves);
    if (measured) {
        layout.sweep = traceMeasurement(layout, *measured);
        std::tie(layout.sweep->legendSample, layout.sweep->label) =
            legendEntry(layout.plot, labels.back(), th, legendY);
    }
    return layout;
}

} // namespace drimvale
