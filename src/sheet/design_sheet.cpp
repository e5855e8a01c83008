// SPDX-License-Identifier: MIT
#include "design_sheet.h"

#include "drimvale_version.h"

#include "antenna_painter.h"
#include "antenna_to_match.h"
#include "design_verdict.h"
#include "fullwave_verdict.h"
#include "measurement_reading.h"
#include "measurement_verdict.h"
#include "number_format.h"
#include "pdf_font_names.h"
#include "presented_inputs.h"
#include "report_content.h"
#include "sheet_flow.h"
#include "sheet_views.h"

#include <QBuffer>
#include <QPagedPaintDevice>
#include <QPainter>
#include <QPdfWriter>

#include <tuple>

namespace drimvale {

namespace {

// Margins that every printer can reach and leave room for a hole punch.
constexpr double MarginMm = 15;
// The report's first-line indent, in points.
constexpr double ReportIndentPt = 2;
// Of the page that holds the drawing, what the drawing takes; the plot takes the rest.
constexpr double DrawingShare = 0.58;

void layOutInputs(Flow& flow, const SheetDesign& design) {
    flow.line(flow.pageArea().left(),
              {{QStringLiteral("Исходные данные"), SheetTextStyle::Section}});
    // Two columns, in the order the window shows the fields.
    const auto& inputs = PresentedInputs;
    const std::size_t rows = (inputs.size() + 1) / 2;
    const double top = flow.y();
    double bottom = top;
    for (std::size_t column = 0; column < 2; ++column) {
        flow.skip(top - flow.y());
        const double x = flow.pageArea().left() + column * flow.pageArea().width() / 2;
        for (std::size_t row = 0; row < rows && column * rows + row < inputs.size(); ++row) {
            const DesignInputDescription& input =
                RowOf(DesignInputTable, inputs[column * rows + row].member);
            flow.line(x,
                      {{QString::fromUtf8(input.caption).simplified() + ' ', SheetTextStyle::Body},
                       {FromUtf8(FormatFigure(design.inputs.*input.member, input.digits,
                                              design.decimalSeparator.toStdString())),
                        SheetTextStyle::Bold}});
        }
        bottom = std::max(bottom, flow.y());
    }
    flow.skip(bottom - flow.y());
}

void layOutReport(Flow& flow, const SheetDesign& design, double indent) {
    const std::string separator = design.decimalSeparator.toStdString();
    const double x = flow.pageArea().left() + indent;
    for (const ReportLine& line : ReportLines(design.inputs, design.results)) {
        switch (line.kind) {
        case ReportLineKind::Heading:
            flow.line(x, {{FromUtf8(line.text), SheetTextStyle::ReportHeading}});
            break;
        case ReportLineKind::Subheading:
            flow.line(x, {{FromUtf8(line.text), SheetTextStyle::ReportSubheading}});
            break;
        case ReportLineKind::Value:
            flow.line(x,
                      {{FromUtf8(line.text), SheetTextStyle::Body},
                       {FromUtf8(FormatTwoDecimals(line.value, separator)), SheetTextStyle::Bold},
                       {FromUtf8(line.unit), SheetTextStyle::Body}});
            break;
        }
    }
}

// The full-wave figures beside the model's, in three columns, and what they say of the coil's
// power at the analysis' transmit power.
void layOutFullwave(Flow& flow, const SheetDesign& design, const fullwave::CompletedCheck& check,
                    const DesignAnalysis& analysis) {
    const QRectF& page = flow.pageArea();
    const std::vector<fullwave::ComparedFigure> rows =
        fullwave::CompareFigures(design.inputs, design.results, check, design.decimalSeparator);
    // The section on one page: heading, the line of where, the column heads and the rows.
    flow.reserve(flow.lineHeight(SheetTextStyle::Section) +
                 (rows.size() + 3) * flow.lineHeight(SheetTextStyle::Body));
    flow.line(page.left(),
              {{QStringLiteral("Полноволновый расчёт (NEC-2)"), SheetTextStyle::Section}});
    flow.paragraph(fullwave::SurroundingsLine(check, design.decimalSeparator),
                   SheetTextStyle::Body);
    const double model = page.left() + 0.55 * page.width();
    const double engine = page.left() + 0.75 * page.width();
    flow.cells({{page.left(), QStringLiteral("Величина"), SheetTextStyle::Bold},
                {model, QStringLiteral("Модель"), SheetTextStyle::Bold},
                {engine, QStringLiteral("NEC-2"), SheetTextStyle::Bold}});
    for (const fullwave::ComparedFigure& figure : rows)
        flow.cells({{page.left(), figure.caption, SheetTextStyle::Body},
                    {model, figure.model, SheetTextStyle::Body},
                    {engine, figure.fullwave, SheetTextStyle::Body}});
    for (const QString& sentence :
         fullwave::FullwaveSentences(check, design.inputs, design.results, analysis.TransmitPower,
                                     analysis.MeasuredQ, design.decimalSeparator))
        flow.paragraph(sentence, SheetTextStyle::Body);
}

// How the antenna is wired, both variants, on a page of its own.
void layOutWiring(Flow& flow, SheetLayout& layout, const SheetDesign& design,
                  const fullwave::CoilToWind& coil, const QPaintDevice& device) {
    const QRectF& page = flow.pageArea();
    flow.newPage();
    flow.line(page.left(), {{QStringLiteral("Схема подключения"), SheetTextStyle::Section}});
    flow.paragraph(QStringLiteral("Оплётка кабеля — к нижнему цилиндру; центральная жила — через "
                                  "катушку настройки и изолированный провод по оси нижнего "
                                  "цилиндра к фазирующей катушке на верхнем цилиндре, а через неё "
                                  "к верхнему цилиндру. Между частями — зазоры в один диаметр "
                                  "цилиндра, как на чертеже. Плоский вариант подключается так же."),
                   SheetTextStyle::Body);
    flow.skip(flow.lineHeight(SheetTextStyle::Body));
    layout.wiringPage = flow.page();
    const double half = (page.bottom() - flow.y()) / 2;
    const QFont body = SheetFont(SheetTextStyle::Body);
    for (std::size_t i = 0; i < layout.wiring.size(); ++i)
        layout.wiring[i] = LayOutWiringSchematic(
            design.inputs, design.results, coil, design.decimalSeparator,
            FrameOn(device, QRectF(page.left(), flow.y() + i * half, page.width(), half), body),
            i == 0 ? WiringVariant::Cylinders : WiringVariant::Flat);
}

// The templates, tiled on pages of the printable area `page`, after the sheet's.
void layOutTemplates(SheetLayout& layout, const SheetDesign& design,
                     const fullwave::CoilToWind& coil, const QPaintDevice& device,
                     const QRectF& page) {
    layout.unitsPerMm = device.logicalDpiX() / 25.4;
    layout.templatePieces = TemplatePieces(design, coil);
    layout.templatePages =
        TilePieces(layout.templatePieces, TemplateTileMm(page.size() / layout.unitsPerMm));
    layout.firstTemplatePage = layout.pageCount;
    layout.pageCount += static_cast<int>(layout.templatePages.size());
}

// The measurement of the antenna as built: its file, its figures in two columns, what they
// say and the trim advice.
void layOutMeasurement(Flow& flow, const SheetDesign& design, const MeasurementAnalysis& measured) {
    const QRectF& page = flow.pageArea();
    const std::vector<MeasurementFigureLine> rows =
        MeasurementFigureLines(measured, design.decimalSeparator);
    flow.reserve(flow.lineHeight(SheetTextStyle::Section) +
                 (rows.size() + 1) * flow.lineHeight(SheetTextStyle::Body));
    flow.line(page.left(), {{QStringLiteral("Измерение антенны"), SheetTextStyle::Section}});
    const std::size_t count = design.choices.measurement->measurement.points.size();
    const char* noun = RussianCountNoun(double(count), "точка", "точки", "точек");
    flow.paragraph(QStringLiteral("Файл «%1», %2 %3.")
                       .arg(PrintableFileName(design.choices.measurement->fileName),
                            QString::number(count), QString::fromUtf8(noun)),
                   SheetTextStyle::Body);
    const double value = page.left() + 0.55 * page.width();
    for (const MeasurementFigureLine& row : rows)
        flow.cells({{page.left(), row.caption, SheetTextStyle::Body},
                    {value, row.value, SheetTextStyle::Body}});
    const QStringList sentences =
        MeasurementVerdict(measured, SheetBuiltDesign(design), design.decimalSeparator);
    for (const QString& sentence : sentences)
        flow.paragraph(sentence, SheetTextStyle::Body);
}

// The networks matching the antenna to the design's line: their lines, then their schematics.
void layOutMatching(Flow& flow, SheetLayout& layout, const SheetDesign& design,
                    const QPaintDevice& device) {
    const std::optional<AntennaMatching> matching = MatchDesign(
        design.inputs, design.results, design.fullwave ? &*design.fullwave : nullptr,
        design.choices.measurement, design.choices.matchingZ0Ohm, design.choices.transmitPowerW);
    if (!matching)
        return;
    flow.skip(flow.lineHeight(SheetTextStyle::Body));
    flow.line(flow.pageArea().left(),
              {{QStringLiteral("Согласование с кабелем"), SheetTextStyle::Section}});
    for (const std::string& line : MatchingLines(*matching, design.decimalSeparator.toStdString()))
        flow.paragraph(QString::fromStdString(line), SheetTextStyle::Body);
    const QRectF area(flow.pageArea().left(), 0, flow.pageArea().width(),
                      0.4 * flow.pageArea().width());
    flow.reserve(area.height());
    layout.matching = LayOutMatchingSchematics(
        matching->networks, matching->impedance, matching->z0, design.decimalSeparator,
        FrameOn(device, area.translated(0, flow.y()), SheetFont(SheetTextStyle::Body)));
    layout.matchingPage = flow.page();
    flow.skip(area.height());
}

// The title, the note and the coil to wind: what the builder acts on first, and whether a
// check confirmed it.
void layOutHeading(Flow& flow, const SheetDesign& design, const fullwave::CoilToWind& coil) {
    const double left = flow.pageArea().left();
    const double gap = flow.lineHeight(SheetTextStyle::Body);
    flow.line(left, {{QStringLiteral("Drimvale " DRIMVALE_VERSION " — лист расчёта ЕН антенны"),
                      SheetTextStyle::Title}});
    flow.skip(gap / 2);
    // Line by line, so that a long note goes on to the next page where it must.
    if (!design.note.isEmpty()) {
        for (const QString& line : design.note.split(u'\n'))
            flow.paragraph(line, SheetTextStyle::Body);
        flow.skip(gap / 2);
    }
    flow.line(left, {{QStringLiteral("Катушка для намотки"), SheetTextStyle::Section}});
    flow.paragraph(
        fullwave::CoilToWindSentence(coil, design.inputs.Frequency, design.decimalSeparator),
        SheetTextStyle::Body);
    flow.skip(gap / 2);
}

// The sheet on pages of `device` whose printable area is `page` (device units).
SheetLayout layOutSheet(const SheetDesign& design, const fullwave::CoilToWind& coil,
                        const QPaintDevice& device, const QRectF& page) {
    SheetLayout layout;
    Flow flow(layout, device, page);
    const double gap = flow.lineHeight(SheetTextStyle::Body);

    layOutHeading(flow, design, coil);
    const DesignAnalysis analysis = SheetAnalysis(design);
    layOutInputs(flow, design);
    flow.paragraph(FromUtf8(CapacitiveFactorNote(design.inputs, analysis,
                                                 design.decimalSeparator.toStdString())),
                   SheetTextStyle::Body);
    flow.skip(gap);
    layOutReport(flow, design, PointsToUnits(ReportIndentPt, device));
    flow.paragraph(FromUtf8(ReportEfficiencyNote(analysis, design.decimalSeparator.toStdString())),
                   SheetTextStyle::Body);
    flow.skip(gap);

    flow.line(page.left(), {{QStringLiteral("Оценка"), SheetTextStyle::Section}});
    for (const VerdictLine& line :
         DesignVerdict(design.inputs, design.results, analysis, design.choices.bandwidthKind,
                       design.decimalSeparator.toStdString())) {
        flow.paragraph(FromUtf8(line.text), SheetTextStyle::Body);
        flow.skip(gap / 4);
    }
    if (design.fullwave) {
        flow.skip(gap);
        layOutFullwave(flow, design, *design.fullwave, analysis);
    }
    const std::optional<MeasurementAnalysis> measured = SheetMeasurementAnalysis(design);
    if (measured) {
        flow.skip(gap);
        layOutMeasurement(flow, design, *measured);
    }
    layOutMatching(flow, layout, design, device);

    // The pictures on a page of their own. The drawing shares it with the plot, or takes it
    // whole where that gives it a larger scale, the plot then on the next page.
    flow.newPage();
    const QFont body = SheetFont(SheetTextStyle::Body);
    flow.line(page.left(), {{QStringLiteral("Чертёж"), SheetTextStyle::Section}});
    layout.drawingPage = flow.page();
    auto drawingIn = [&](double bottom) {
        return LayOutAntennaDrawing(
            design.inputs, design.results, coil, design.decimalSeparator,
            FrameOn(device, QRectF(page.left(), flow.y(), page.width(), bottom - flow.y()), body),
            ScaleSteps::OneTwoFive, 1);
    };
    layout.drawing = drawingIn(page.top() + page.height() * DrawingShare);
    AntennaDrawingLayout alone = drawingIn(page.bottom());
    if (alone.unavailable.isEmpty() && alone.ratio > layout.drawing.ratio) {
        layout.drawing = std::move(alone);
        flow.newPage();
    } else {
        flow.skip(layout.drawing.area.bottom() - flow.y() + gap);
    }
    flow.line(page.left(), {{QStringLiteral("КСВ вблизи резонанса"), SheetTextStyle::Section}});
    layout.plotPage = flow.page();
    layout.plot = SheetResponsePlot(
        design, analysis, measured,
        FrameOn(device, QRectF(page.left(), flow.y(), page.width(), page.bottom() - flow.y()),
                body));
    if (ShowsAnalyserViews(design))
        LayOutAnalyserViews(flow, layout, design, device);
    layOutWiring(flow, layout, design, coil, device);
    return layout;
}

} // namespace

SheetLayout LayOutSheetOn(QPagedPaintDevice& device, const SheetDesign& design, SheetPages pages) {
    device.setPageMargins(QMarginsF(MarginMm, MarginMm, MarginMm, MarginMm),
                          QPageLayout::Millimeter);
    const QRectF printable(0, 0, device.width(), device.height());
    const fullwave::CoilToWind coil = SheetCoilToWind(design);
    SheetLayout layout;
    if (pages == SheetPages::Everything) {
        layout = layOutSheet(design, coil, device, printable);
    } else {
        layout.pageCount = 0;
        layout.drawingPage = layout.plotPage = -1;
    }
    layOutTemplates(layout, design, coil, device, printable);
    return layout;
}

void PaintSheet(QPagedPaintDevice& device, const SheetDesign& design, SheetPages pages) {
    const SheetLayout layout = LayOutSheetOn(device, design, pages);
    QPainter painter;
    BeginPainting(painter, device);
    for (int page = 0; page < layout.pageCount; ++page) {
        if (page > 0)
            device.newPage();
        painter.setPen(Qt::black);
        for (const SheetText& text : layout.texts) {
            if (text.page != page)
                continue;
            painter.setFont(SheetFont(text.style));
            painter.drawText(text.box,
                             Qt::AlignLeft | Qt::AlignTop | (text.wrapped ? Qt::TextWordWrap : 0),
                             text.text);
        }
        painter.setFont(SheetFont(SheetTextStyle::Body));
        if (layout.drawingPage == page)
            PaintAntennaDrawing(painter, layout.drawing);
        if (layout.plotPage == page)
            PaintResponsePlot(painter, layout.plot);
        if (layout.analyserPage == page) {
            PaintSmithChart(painter, layout.smithChart);
            PaintFrequencyPlot(painter, layout.resistanceReactance);
            PaintFrequencyPlot(painter, layout.returnLoss);
        }
        if (layout.matchingPage == page)
            PaintMatchingSchematics(painter, layout.matching);
        if (layout.wiringPage == page)
            for (const WiringSchematicLayout& wiring : layout.wiring)
                PaintWiringSchematic(painter, wiring);
        if (page >= layout.firstTemplatePage) {
            const TemplatePage& shown = layout.templatePages[page - layout.firstTemplatePage];
            PaintTemplatePage(painter, layout.templatePieces[shown.piece], shown,
                              page - layout.firstTemplatePage + 1,
                              static_cast<int>(layout.templatePages.size()),
                              QRectF(0, 0, device.width(), device.height()), layout.unitsPerMm);
        }
    }
}

QString SheetTitle(const SheetDesign& design) {
    return QStringLiteral("ЕН антенна %1 МГц")
        .arg(FromUtf8(
            FormatTwoDecimals(design.inputs.Frequency, design.decimalSeparator.toStdString())));
}

QString SheetCreator() {
    return QStringLiteral("Drimvale " DRIMVALE_VERSION);
}

QByteArray SheetPdf(const SheetDesign& design, const QPageLayout& page, SheetPages pages) {
    QBuffer buffer;
    buffer.open(QIODevice::WriteOnly);
    {
        QPdfWriter writer(&buffer);
        writer.setPageLayout(page);
        writer.setTitle(SheetTitle(design));
        writer.setCreator(SheetCreator());
        PaintSheet(writer, design, pages);
    }
    return WithTaggedSubsetFonts(buffer.data());
}

AntennaDrawingLayout LayOutSvgDrawing(const SheetDesign& design, const QPaintDevice& device) {
    const QSizeF a4 = QPageSize(QPageSize::A4).size(QPageSize::Millimeter);
    const double unitsPerMm = device.logicalDpiX() / 25.4;
    const QRectF printable(0, 0, (a4.width() - 2 * MarginMm) * unitsPerMm,
                           (a4.height() - 2 * MarginMm) * unitsPerMm);
    return LayOutAntennaDrawing(
        design.inputs, design.results, SheetCoilToWind(design), design.decimalSeparator,
        FrameOn(device, printable, SheetFont(SheetTextStyle::Body)), ScaleSteps::OneTwoFive, 1);
}

QByteArray DrawingSvg(const SheetDesign& design) {
    AntennaDrawingLayout layout;
    return SheetSvg(
        QStringLiteral("ЕН антенна"),
        [&](const QPaintDevice& device) {
            layout = LayOutSvgDrawing(design, device);
            // A drawing that cannot be made says why, in the space a page would give it.
            return layout.unavailable.isEmpty() ? layout.bounds : layout.area;
        },
        [&](QPainter& painter) { PaintAntennaDrawing(painter, layout); });
}

} // namespace drimvale
