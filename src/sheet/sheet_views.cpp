// SPDX-License-Identifier: MIT
#include "sheet_views.h"

#include "drimvale_version.h"

#include "antenna_painter.h"

#include <QBuffer>
#include <QPageSize>
#include <QSvgGenerator>

#include <stdexcept>

namespace drimvale {

namespace {

// Of the analyser's page below its heading, what the Smith chart takes; the plots the rest.
constexpr double SmithChartShare = 0.5;

// Ten SVG units a millimetre: whole units are fine enough for any drawing.
constexpr int SvgDotsPerInch = 254;

// A plot's SVG file: the printable width of an A4 page between 15 mm margins, and a height
// that gives the Smith chart its circle and legend, the others the proportions of a screen.
constexpr double SvgPlotWidthMm = 180;
constexpr double SvgPlotHeightMm = 120;
constexpr double SvgSmithChartHeightMm = 200;

const fullwave::CompletedCheck* checkOf(const SheetDesign& design) {
    return design.fullwave ? &*design.fullwave : nullptr;
}

const LoadedMeasurement* measurementOf(const SheetDesign& design) {
    return design.choices.measurement ? &*design.choices.measurement : nullptr;
}

SmithChartLayout smithChart(const SheetDesign& design, const DrawingFrame& frame) {
    return LayOutSmithChart(design.inputs, design.results, design.decimalSeparator, frame,
                            checkOf(design), measurementOf(design));
}

FrequencyPlotLayout frequencyPlot(FrequencyPlotKind kind, const SheetDesign& design,
                                  const DrawingFrame& frame) {
    return LayOutFrequencyPlot(kind, design.inputs, design.results, design.decimalSeparator, frame,
                               measurementOf(design), checkOf(design));
}

} // namespace

DesignAnalysis SheetAnalysis(const SheetDesign& design) {
    return AnalyseDesign(
        design.inputs, design.results, design.choices.bandwidthKind, design.choices.transmitPowerW,
        design.fullwave
            ? fullwave::ResonatingCapacitancePf(design.fullwave->figures, design.results)
            : std::nullopt);
}

std::optional<MeasurementAnalysis> SheetMeasurementAnalysis(const SheetDesign& design) {
    if (!design.choices.measurement)
        return std::nullopt;
    return AnalyseMeasurement(design.choices.measurement->measurement, SheetBuiltDesign(design));
}

ResponsePlotLayout SheetResponsePlot(const SheetDesign& design, const DesignAnalysis& analysis,
                                     const std::optional<MeasurementAnalysis>& measured,
                                     const DrawingFrame& frame) {
    const std::optional<PlottedMeasurement> plotted =
        measured ? std::optional<PlottedMeasurement>({*design.choices.measurement, *measured})
                 : std::nullopt;
    return LayOutResponsePlot(design.inputs, design.results, analysis, design.decimalSeparator,
                              frame, checkOf(design), plotted ? &*plotted : nullptr);
}

bool ShowsAnalyserViews(const SheetDesign& design) {
    return design.fullwave || design.choices.measurement;
}

void LayOutAnalyserViews(Flow& flow, SheetLayout& layout, const SheetDesign& design,
                         const QPaintDevice& device) {
    const QRectF& page = flow.pageArea();
    const double gap = flow.lineHeight(SheetTextStyle::Body);
    flow.newPage();
    flow.line(page.left(),
              {{QStringLiteral("Как антенну покажет анализатор"), SheetTextStyle::Section}});
    QString said = QStringLiteral("Относительно 50 Ом, без согласования, у точки питания");
    if (design.fullwave)
        said += QStringLiteral("; полноволновая кривая — антенна с катушкой для намотки");
    flow.paragraph(said + QLatin1Char('.'), SheetTextStyle::Body);
    layout.analyserPage = flow.page();
    const QFont body = SheetFont(SheetTextStyle::Body);
    const double top = flow.y() + gap / 2;
    const double middle = top + (page.bottom() - top) * SmithChartShare;
    layout.smithChart = smithChart(
        design, FrameOn(device, QRectF(page.left(), top, page.width(), middle - top), body));
    const double half = (page.width() - gap) / 2;
    const double height = page.bottom() - (middle + gap);
    layout.resistanceReactance =
        frequencyPlot(FrequencyPlotKind::ResistanceReactance, design,
                      FrameOn(device, QRectF(page.left(), middle + gap, half, height), body));
    layout.returnLoss = frequencyPlot(
        FrequencyPlotKind::ReturnLoss, design,
        FrameOn(device, QRectF(page.right() - half, middle + gap, half, height), body));
    flow.skip(page.bottom() - flow.y());
}

void BeginPainting(QPainter& painter, QPaintDevice& device) {
    if (!painter.begin(&device))
        throw std::runtime_error("Cannot start painting the design sheet");
}

QByteArray SheetSvg(const QString& title, const std::function<QRectF(const QPaintDevice&)>& layOut,
                    const std::function<void(QPainter&)>& paint) {
    QBuffer buffer;
    buffer.open(QIODevice::WriteOnly);
    QSvgGenerator generator;
    generator.setOutputDevice(&buffer);
    generator.setResolution(SvgDotsPerInch);
    generator.setTitle(title);
    generator.setDescription(QStringLiteral("Drimvale " DRIMVALE_VERSION));
    const QRectF shown = layOut(generator);
    generator.setSize(shown.size().toSize());
    generator.setViewBox(shown);
    QPainter painter;
    BeginPainting(painter, generator);
    painter.setPen(Qt::black);
    painter.setFont(SheetFont(SheetTextStyle::Body));
    paint(painter);
    painter.end();
    return buffer.data();
}

QByteArray PictureSvg(const SheetDesign& design, SvgPicture picture) {
    if (picture == SvgPicture::Drawing)
        return DrawingSvg(design);
    const double heightMm =
        picture == SvgPicture::SmithChart ? SvgSmithChartHeightMm : SvgPlotHeightMm;
    std::function<void(QPainter&)> painting; // the layout made, kept until painted
    const auto layOut = [&](const QPaintDevice& device) {
        const double unitsPerMm = device.logicalDpiX() / 25.4;
        const QRectF area(0, 0, SvgPlotWidthMm * unitsPerMm, heightMm * unitsPerMm);
        const DrawingFrame frame = FrameOn(device, area, SheetFont(SheetTextStyle::Body));
        switch (picture) {
        case SvgPicture::Vswr:
            painting = [plot = SheetResponsePlot(design, SheetAnalysis(design),
                                                 SheetMeasurementAnalysis(design), frame)](
                           QPainter& painter) { PaintResponsePlot(painter, plot); };
            break;
        case SvgPicture::SmithChart:
            painting = [chart = smithChart(design, frame)](QPainter& painter) {
                PaintSmithChart(painter, chart);
            };
            break;
        case SvgPicture::ResistanceReactance:
        case SvgPicture::ReturnLoss:
            painting = [plot = frequencyPlot(picture == SvgPicture::ReturnLoss
                                                 ? FrequencyPlotKind::ReturnLoss
                                                 : FrequencyPlotKind::ResistanceReactance,
                                             design, frame)](QPainter& painter) {
                PaintFrequencyPlot(painter, plot);
            };
            break;
        case SvgPicture::Drawing:
            break;
        }
        return area;
    };
    return SheetSvg(QStringLiteral("ЕН антенна"), layOut,
                    [&](QPainter& painter) { painting(painter); });
}

} // namespace drimvale
