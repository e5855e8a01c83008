// SPDX-License-Identifier: MIT
#include "measured_trace.h"

#include "measurement_reading.h"
#include "measurement_verdict.h"
#include "number_format.h"

#include <algorithm>
#include <array>
#include <cmath>

namespace drimvale {

namespace {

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

} // namespace

double ShownVswr(const ResponsePlotLayout& layout, const PlottedMeasurement& measured,
                 const MeasuredPoint& point) {
    const AnalysisFigure& resistance = measured.analysis.MeasuredResistance;
    if (layout.view.reference == VswrReference::AsMeasured || !point.impedance || !resistance)
        return point.vswr;
    return VswrOf(*point.impedance, *resistance);
}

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
                               layout.yOf(std::min(ShownVswr(layout, measured, points[i]),
                                                   layout.beyondTopVswr())));
    sweep.points = thinnedToDeviceUnits(shown);
    const MeasurementAnalysis& a = measured.analysis;
    if (a.MeasuredVswr2Low && a.MeasuredVswr2High)
        sweep.vswr2Band = QRectF(QPointF(layout.xOf(*a.MeasuredVswr2Low), layout.yOf(2)),
                                 QPointF(layout.xOf(*a.MeasuredVswr2High), layout.plot.bottom()));
    return sweep;
}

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

} // namespace drimvale
