// SPDX-License-Identifier: MIT
#include "response_plot.h"

#include "measurement_reading.h"
#include "measurement_verdict.h"
#include "number_format.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <tuple>
#include <utility>

namespace drimvale {

namespace {

constexpr double LowestVswr = 1;
constexpr double TopVswr = 5;
// Far enough above the top that a line to it leaves the plot almost vertically.
constexpr double BeyondTopVswr = 1000;
// The plot shows the widest curve out to this VSWR and a little beyond.
constexpr double EdgeVswr = 3;
constexpr double RangeBeyondEdge = 1.25;
// A 2:1 band narrower than this many text heights is said to be too narrow to show.
constexpr double NarrowestShownBand = 0.5;
// A full-wave resonance away from the design frequency is shown this far inside the plot.
constexpr double FullwaveResonanceMargin = 0.03;
// And a measured resonance, or its 2:1 band's edges.
constexpr double MeasurementMargin = 0.03;

// Q|y| where a series resonant circuit reaches `vswr`: with |Gamma| = (s - 1) / (s + 1) and
// |Gamma| = t / sqrt(4 + t^2), t = 2 |Gamma| / sqrt(1 - |Gamma|^2).
double detuningAt(double vswr) {
    const double gamma = (vswr - 1) / (vswr + 1);
    return 2 * gamma / std::sqrt(1 - gamma * gamma);
}

// A legend's text begins this many text heights right of its sample's start.
constexpr double LegendTextIndent = 3;

const char* curveName(ResponseCurveKind kind, LegendWording wording) {
    const bool full = wording == LegendWording::Full;
    switch (kind) {
    case ResponseCurveKind::Model:
        return full ? "Модель (сопротивление излучения 120 Ом)" : "Модель";
    case ResponseCurveKind::Measured:
        return "По измеренной полосе";
    case ResponseCurveKind::Chu:
        return full ? "Предел Чу (антенна без потерь)" : "Предел Чу";
    case ResponseCurveKind::Fullwave:
        return full ? "NEC-2, катушка из отчёта" : "NEC-2";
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

double ResponsePlotLayout::yOf(double vswr) const {
    return plot.bottom() - (vswr - LowestVswr) / (topVswr - LowestVswr) * plot.height();
}

double ResponsePlotLayout::mhzAt(double x) const {
    return lowMhz + (x - plot.left()) / plot.width() * (highMhz - lowMhz);
}

double ResponsePlotLayout::vswrAt(double y) const {
    return LowestVswr + (plot.bottom() - y) / plot.height() * (topVswr - LowestVswr);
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

// The measurement's resonance inside the plot too, and its 2:1 band where it has one: the
// builder trims the antenna by how far they lie from the design's.
void includeMeasurement(ResponsePlotLayout& layout, const MeasurementAnalysis& analysis) {
    if (!analysis.MeasuredResonance)
        return;
    const double low = analysis.MeasuredVswr2Low.value_or(*analysis.MeasuredResonance);
    const double high = analysis.MeasuredVswr2High.value_or(*analysis.MeasuredResonance);
    layout.lowMhz = std::min(layout.lowMhz, low * (1 - MeasurementMargin));
    layout.highMhz = std::max(layout.highMhz, high * (1 + MeasurementMargin));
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
    layout.vswrTicks = TidyTicks(LowestVswr, TopVswr, 5);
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
                            QStringLiteral("КСВ относительно 50 Ом после идеального согласования"),
                            Qt::AlignLeft | Qt::AlignBottom});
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
                const fullwave::DesignedResponse* designed) {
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
        return SeriesResonanceVswr(curve.q, resonance, f);
    };
    for (double f : frequencies)
        if (const AnalysisFigure vswr = vswrAt(f)) {
            samplesAt.emplace_back(layout.xOf(f), layout.yOf(std::min(*vswr, BeyondTopVswr)));
            inside.push_back(*vswr <= TopVswr);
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
QString curveLabel(const ResponseCurve& curve, const std::string& separator,
                   LegendWording wording) {
    const QString name = QString::fromUtf8(curveName(curve.kind, wording));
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

// The measurement's entry in the legend: its file and least VSWR, which may lie above the
// plot; in full its resonance and 2:1 band too. A file name too long for the room is cut in
// its middle where the frame can measure it.
QString measurementLabel(const PlottedMeasurement& measured, const std::string& separator,
                         LegendWording wording, const DrawingFrame& frame, double room) {
    const MeasurementAnalysis& a = measured.analysis;
    const bool full = wording == LegendWording::Full;
    QString figures;
    if (a.MeasuredResonance && a.MeasuredMinVswr) {
        const QString vswr = FromUtf8(FormatTwoDecimals(*a.MeasuredMinVswr, separator));
        figures = full ? QStringLiteral(": резонанс %1 МГц, КСВ %2")
                             .arg(MeasuredFrequencyText(*a.MeasuredResonance,
                                                        QString::fromStdString(separator)),
                                  vswr)
                       : QStringLiteral(": КСВ %1").arg(vswr);
    }
    const QString named = QStringLiteral("Измерение «%1»") + figures;
    QString fileName = PrintableFileName(measured.loaded.fileName);
    if (frame.metrics)
        fileName = frame.metrics->elidedText(fileName, Qt::ElideMiddle,
                                             room - frame.textWidth(named.arg(QString())));
    QString label = named.arg(fileName);
    if (full)
        label += a.MeasuredVswr2Bandwidth
                     ? QStringLiteral("\nполоса по КСВ 2:1 = %1 кГц")
                           .arg(FromUtf8(FormatTwoDecimals(*a.MeasuredVswr2Bandwidth, separator)))
                     : QStringLiteral("\nполосы по КСВ 2:1 в измерении нет");
    return label;
}

// The legend's texts in the plot's wording: the curves' in their order, then the measurement's.
std::vector<QString> legendLabels(const ResponsePlotLayout& layout,
                                  const std::vector<ResponseCurve>& curves,
                                  const PlottedMeasurement* measured, const std::string& separator,
                                  const DrawingFrame& frame) {
    std::vector<QString> labels;
    for (const ResponseCurve& curve : curves)
        labels.push_back(curveLabel(curve, separator, layout.legendWording));
    if (measured)
        labels.push_back(measurementLabel(
            *measured, separator, layout.legendWording, frame,
            frame.area.right() - (layout.plot.left() + LegendTextIndent * frame.textHeight)));
    return labels;
}

// The line through `points` (ascending x) as a device draws it: of the points within one
// device unit across, only the first, the lowest, the highest and the last, in their order.
// Up to 100 000 measured points then cost no more to paint than a few per unit, and the line
// looks the same.
QPolygonF thinnedToDeviceUnits(const std::vector<QPointF>& points) {
    QPolygonF line;
    for (std::size_t first = 0; first < points.size();) {
        const double unit = std::floor(points[first].x());
        std::size_t end = first + 1, lowest = first, highest = first;
        for (; end < points.size() && std::floor(points[end].x()) == unit; ++end) {
            lowest = points[end].y() < points[lowest].y() ? end : lowest;
            highest = points[end].y() > points[highest].y() ? end : highest;
        }
        std::array<std::size_t, 4> kept{first, lowest, highest, end - 1};
        std::sort(kept.begin(), kept.end());
        for (std::size_t i = 0; i < kept.size(); ++i)
            if (i == 0 || kept[i] != kept[i - 1])
                line << points[kept[i]];
        first = end;
    }
    return line;
}

// The measured points inside the range, one beyond each end so that the line leaves the plot
// at its side, VSWR held far above the top as the curves' is; the measured 2:1 band shaded
// below the 2:1 line.
MeasuredSweep traceMeasurement(const ResponsePlotLayout& layout,
                               const PlottedMeasurement& measured) {
    MeasuredSweep sweep;
    const std::vector<MeasuredPoint>& points = measured.loaded.measurement.points;
    const auto inRange = [&](std::size_t i) {
        return i < points.size() && points[i].frequencyMhz >= layout.lowMhz &&
               points[i].frequencyMhz <= layout.highMhz;
    };
    std::vector<QPointF> shown;
    for (std::size_t i = 0; i < points.size(); ++i)
        if (inRange(i) || inRange(i + 1) || (i > 0 && inRange(i - 1)))
            shown.emplace_back(layout.xOf(points[i].frequencyMhz),
                               layout.yOf(std::min(points[i].vswr, BeyondTopVswr)));
    sweep.points = thinnedToDeviceUnits(shown);
    const MeasurementAnalysis& a = measured.analysis;
    if (a.MeasuredVswr2Low && a.MeasuredVswr2High)
        sweep.vswr2Band = QRectF(QPointF(layout.xOf(*a.MeasuredVswr2Low), layout.yOf(2)),
                                 QPointF(layout.xOf(*a.MeasuredVswr2High), layout.plot.bottom()));
    return sweep;
}

} // namespace

ResponsePlotLayout LayOutResponsePlot(const DesignInputs& inputs, const DesignResults& results,
                                      const DesignAnalysis& analysis,
                                      const QString& decimalSeparator, const DrawingFrame& frame,
                                      const fullwave::CompletedCheck* fullwave,
                                      const PlottedMeasurement* measured) {
    ResponsePlotLayout layout;
    layout.area = frame.area;
    layout.topVswr = TopVswr;
    const double resonance = inputs.Frequency;
    const std::string separator = decimalSeparator.toStdString();

    std::vector<ResponseCurve> curves = curvesOf(results, analysis, resonance);
    if (curves.empty()) {
        layout.unavailable = QStringLiteral("График невозможен: у этой конструкции нет "
                                            "положительной добротности.");
        return layout;
    }
    chooseFrequencyRange(layout, curves, resonance);
    std::optional<fullwave::DesignedResponse> designed;
    if (fullwave)
        designed = fullwave::DesignedAntennaResponse(*fullwave, inputs, results);
    if (designed)
        addFullwaveCurve(layout, curves, *designed);
    if (measured)
        includeMeasurement(layout, measured->analysis);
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
        traceCurve(curves[i], layout, resonance, designed ? &*designed : nullptr);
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
