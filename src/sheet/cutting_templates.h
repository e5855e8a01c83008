// SPDX-License-Identifier: MIT
// Templates printed at true size, to cut and mark from: the flat development of each
// cylinder with its seam's overlap, the coil former's marking strip, the flat variant's two
// arms. Each piece is laid out in its own millimetres and tiled across as many pages as it
// needs; each page carries a 100 mm check bar, and pages of one piece carry alignment marks
// on the edges they share and their place among the piece's pages.
#pragma once

#include "drawing_frame.h"
#include "sheet_design.h"

#include <QLineF>
#include <QRectF>
#include <QString>

#include <vector>

class QPainter;

namespace drimvale {

// A piece in its own millimetres, x across and y down from its top left corner.
struct TemplatePiece {
    QString title;
    QString description; // its sizes and what to do with it
    QSizeF size;
    std::vector<QRectF> outlines;    // cut along these
    std::vector<QRectF> overlaps;    // the seam's overlap, shaded, beside an outline
    std::vector<QLineF> marks;       // lines to mark: the turns
    std::vector<QLineF> strongMarks; // the first and last turn
    std::vector<PlacedText> labels;  // in millimetres, at the templates' text size
};

// The width of the overlap left on a cylinder's development for its seam.
double SeamOverlapMm(double circumferenceMm);

// The pieces of `design`: the two cylinders, the strip for `coil` (the coil to wind), the
// two arms.
std::vector<TemplatePiece> TemplatePieces(const SheetDesign& design,
                                          const fullwave::CoilToWind& coil);

// One page of a piece: the part of it it shows.
struct TemplatePage {
    std::size_t piece = 0;
    int column = 0, row = 0;
    int columns = 1, rows = 1;
    QRectF shown; // piece millimetres
    // Where the page meets its neighbours, in piece millimetres: each mark is printed on both
    // pages that share the edge it lies on.
    std::vector<QPointF> alignmentMarks;
    // A piece that would take more pages than anyone would tape together (or has no size)
    // gets one page that says so: how many it would take, 0 for none.
    double refusedPages = 0;
};

// More pages than this for one piece are not printed.
constexpr int MostPagesPerPiece = 60;

// The pages of `pieces` where a page shows at most `tileMm` of a piece: row by row.
std::vector<TemplatePage> TilePieces(const std::vector<TemplatePiece>& pieces, QSizeF tileMm);

// The piece area on a page whose printable part is `printableMm`: what the header leaves.
QSizeF TemplateTileMm(QSizeF printableMm);

// Paints page `pageNumber` (from 1) of `pageCount` template pages on a device with
// `unitsPerMm`, in its printable `area` (device units), in the painter's font.
void PaintTemplatePage(QPainter& painter, const TemplatePiece& piece, const TemplatePage& page,
                       int pageNumber, int pageCount, const QRectF& area, double unitsPerMm);

// Where on the page (device units) a point of the piece is printed.
QPointF TemplatePagePoint(const TemplatePage& page, const QRectF& area, double unitsPerMm,
                          QPointF pieceMm);

// The check bar's two ends on the page, device units.
QLineF TemplateCheckBar(const QRectF& area, double unitsPerMm);

} // namespace drimvale
