// SPDX-License-Identifier: MIT
// The design sheet: one calculation on A4 paper for the workbench. The title with the
// program's version, the eight inputs, the report in its styles, the verdict, the drawing to
// scale and the response plot, the analyser's views where a measurement or a full-wave check
// gives them something to show, the wiring, then the templates at true size, laid out as plain
// geometry for any paged device (a PDF file, a printer) and painted from that layout.
#pragma once

#include "antenna_drawing.h"
#include "cutting_templates.h"
#include "frequency_plot.h"
#include "matching_schematic.h"
#include "response_plot.h"
#include "sheet_design.h"
#include "smith_chart.h"
#include "wiring_schematic.h"

#include <QByteArray>
#include <QPageLayout>
#include <QPageSize>
#include <QRectF>
#include <QString>

#include <array>
#include <vector>

class QPagedPaintDevice;
class QPaintDevice;

namespace drimvale {

enum class SheetTextStyle {
    Title,
    Section,
    ReportHeading,    // the report's own styles
    ReportSubheading, //
    Body,             // also the report's value lines
    Bold,             // also the report's values
};

struct SheetText {
    int page = 0;
    QRectF box; // device units; the text starts at its top left corner
    QString text;
    SheetTextStyle style = SheetTextStyle::Body;
    bool wrapped = false; // word-wrapped to the box's width
};

struct SheetLayout {
    int pageCount = 1;
    std::vector<SheetText> texts;
    int drawingPage = 0;          // -1 for none
    AntennaDrawingLayout drawing; // never enlarged: at most 1:1
    int plotPage = 0;             // -1 for none
    ResponsePlotLayout plot;
    // The antenna as an analyser shows it, where there is a measurement or a full-wave check:
    // the Smith chart above, R and X beside the return loss below.
    int analyserPage = -1;
    SmithChartLayout smithChart;
    FrequencyPlotLayout resistanceReactance;
    FrequencyPlotLayout returnLoss;
    int matchingPage = -1; // the matching networks' schematics, where there are any
    MatchingSchematicLayout matching;
    int wiringPage = -1;
    std::array<WiringSchematicLayout, 2> wiring; // the cylinders, the flat variant
    // The templates at true size on the last pages, from this one on.
    int firstTemplatePage = 0;
    std::vector<TemplatePiece> templatePieces;
    std::vector<TemplatePage> templatePages;
    double unitsPerMm = 0; // the device's
};

// Sets the sheet's margins on `device` and lays the sheet out on its pages.
SheetLayout LayOutSheetOn(QPagedPaintDevice& device, const SheetDesign& design,
                          SheetPages pages = SheetPages::Everything);

// Paints the sheet on `device`, setting its margins and starting its pages. Throws
// std::runtime_error when the device cannot be painted on.
void PaintSheet(QPagedPaintDevice& device, const SheetDesign& design,
                SheetPages pages = SheetPages::Everything);

// The document's title and creator, the same on every copy: exported, printed or written by
// drimvale-calc. The title also names the exported file.
QString SheetTitle(const SheetDesign& design);
QString SheetCreator();

// The sheet as a PDF file, on A4 unless `page` says otherwise: vector throughout, its fonts
// embedded as subsets under tagged names.
QByteArray SheetPdf(const SheetDesign& design,
                    const QPageLayout& page = QPageLayout(QPageSize(QPageSize::A4),
                                                          QPageLayout::Portrait, QMarginsF()),
                    SheetPages pages = SheetPages::Everything);

// The drawing alone as an SVG file in real millimetres, its size that of the drawing: at the
// largest tidy scale, 1:1 at most, at which it fits the printable part of an A4 page.
QByteArray DrawingSvg(const SheetDesign& design);

// The drawing as DrawingSvg lays it out on `device`, an SVG generator.
AntennaDrawingLayout LayOutSvgDrawing(const SheetDesign& design, const QPaintDevice& device);

// `picture` as an SVG file: the drawing as DrawingSvg makes it, or one of the plots as the
// sheet lays it out, at the printable width of an A4 page.
QByteArray PictureSvg(const SheetDesign& design, SvgPicture picture);

} // namespace drimvale
