// SPDX-License-Identifier: MIT
#include "cutting_templates.h"

#include "report_figures.h"
#include "workshop_figures.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace drimvale {

namespace {

constexpr double StripWidthMm = 20;
constexpr double StripLabelRoomMm = 45; // beside the strip, for the start and the end
constexpr double TickMm = 7;
constexpr double LongTickMm = 12; // every fifth turn
// Ticks closer than this cannot be told apart, nor numbered.
constexpr double NumberedSpacingMm = 4;
// A coil of more turns gets only its first and last marked: no one counts further by eye.
constexpr double MostTicks = 5000;

TemplatePiece cylinderDevelopment(const ReportFigures& sizes, const QString& which) {
    // The development of a cylinder is its circumference by its length.
    const double circumference = std::numbers::pi * sizes.value(ReportFigure::CylinderDiameter);
    const double length = sizes.value(ReportFigure::ArmHorizontal);
    const double overlap = SeamOverlapMm(circumference);
    TemplatePiece piece;
    piece.title = QStringLiteral("Развёртка %1 цилиндра").arg(which);
    piece.description =
        QStringLiteral("Прямоугольник π·D × Lc = %1 × %2 мм (длина окружности × длина цилиндра); "
                       "серая полоса %3 мм — нахлёст для шва: вырезать вместе с ним.")
            .arg(sizes.text(circumference), sizes.text(length), sizes.text(overlap));
    piece.size = QSizeF(circumference + overlap, length);
    piece.outlines = {QRectF(0, 0, circumference, length)};
    piece.overlaps = {QRectF(circumference, 0, overlap, length)};
    piece.labels = {
        {QPointF(circumference / 2, length / 2), QStringLiteral("π·D × Lc"), Qt::AlignCenter}};
    return piece;
}

// A tick across the strip at every turn, a winding pitch apart, every fifth (or tenth) longer
// and numbered; the winding's start and end strong and named.
TemplatePiece coilStrip(const SheetDesign& design, const fullwave::CoilToWind& coil,
                        const ReportFigures& sizes) {
    const double length = coil.lengthMm;
    const double pitch = design.inputs.WindingPitch;
    const double turns = coil.turns;
    TemplatePiece piece;
    piece.title = QStringLiteral("Разметка каркаса катушки настройки");
    piece.description =
        QStringLiteral("Полоса длиной с намотку, %1 мм: риска на каждом витке через шаг %2 мм, "
                       "первый и последний витки выделены. Приклейте её вдоль каркаса.")
            .arg(sizes.text(length), sizes.text(pitch));
    piece.size = QSizeF(StripWidthMm + StripLabelRoomMm, length);
    piece.outlines = {QRectF(0, 0, StripWidthMm, length)};
    const auto tick = [](double y, double width) { return QLineF(0, y, width, y); };
    if (pitch > 0 && turns < MostTicks) {
        const int step = pitch * 5 >= NumberedSpacingMm    ? 5
                         : pitch * 10 >= NumberedSpacingMm ? 10
                                                           : 0;
        for (int turn = 1; turn < turns; ++turn) {
            const bool counted = step > 0 && turn % step == 0;
            piece.marks.push_back(tick(turn * pitch, counted ? LongTickMm : TickMm));
            if (counted)
                piece.labels.push_back({QPointF(LongTickMm + 1, turn * pitch),
                                        QString::number(turn), Qt::AlignLeft | Qt::AlignVCenter});
        }
    }
    piece.strongMarks = {tick(0, StripWidthMm), tick(length, StripWidthMm)};
    piece.labels.push_back({QPointF(StripWidthMm + 1, 0), QStringLiteral("начало намотки"),
                            Qt::AlignLeft | Qt::AlignTop});
    piece.labels.push_back(
        {QPointF(StripWidthMm + 1, length),
         QStringLiteral("конец: витков %1").arg(FromUtf8(WorkshopTurns(turns, sizes.separator()))),
         Qt::AlignLeft | Qt::AlignBottom});
    return piece;
}

TemplatePiece flatArms(const ReportFigures& sizes) {
    const double arm = sizes.value(ReportFigure::ArmHorizontal);
    const double height = sizes.value(ReportFigure::ArmVertical);
    const double spacing = sizes.value(ReportFigure::ArmSpacing);
    TemplatePiece piece;
    piece.title = QStringLiteral("Плечи плоского варианта");
    piece.description =
        QStringLiteral("Два плеча %1 × %2 мм на расстоянии %3 мм друг от друга, как их ставить.")
            .arg(sizes.text(arm), sizes.text(height), sizes.text(spacing));
    piece.size = QSizeF(2 * arm + spacing, height);
    piece.outlines = {QRectF(0, 0, arm, height), QRectF(arm + spacing, 0, arm, height)};
    for (const QRectF& outline : piece.outlines)
        piece.labels.push_back({outline.center(), QStringLiteral("плечо"), Qt::AlignCenter});
    return piece;
}

} // namespace

double SeamOverlapMm(double circumferenceMm) {
    // Enough to rivet or solder: a tenth of the round, from 3 mm for thin cylinders to 10 mm.
    return std::clamp(circumferenceMm / 10, 3.0, 10.0);
}

std::vector<TemplatePiece> TemplatePieces(const SheetDesign& design,
                                          const fullwave::CoilToWind& coil) {
    const ReportFigures sizes(design.inputs, design.results, design.decimalSeparator);
    return {cylinderDevelopment(sizes, QStringLiteral("нижнего")),
            cylinderDevelopment(sizes, QStringLiteral("верхнего")), coilStrip(design, coil, sizes),
            flatArms(sizes)};
}

namespace {

// Two marks on each edge the page shares with a neighbour, a quarter in from the ends of the
// stretch the two pages share.
std::vector<QPointF> alignmentMarksOf(const TemplatePage& page) {
    std::vector<QPointF> marks;
    const QRectF& r = page.shown;
    for (double share : {0.25, 0.75}) {
        if (page.column > 0)
            marks.emplace_back(r.left(), r.top() + share * r.height());
        if (page.column + 1 < page.columns)
            marks.emplace_back(r.right(), r.top() + share * r.height());
        if (page.row > 0)
            marks.emplace_back(r.left() + share * r.width(), r.top());
        if (page.row + 1 < page.rows)
            marks.emplace_back(r.left() + share * r.width(), r.bottom());
    }
    return marks;
}

// How many tiles of `tile` cover `length`; not one more for a rounding error's sliver.
double tilesFor(double length, double tile) {
    return std::max(1.0, std::ceil(length / tile - 1e-9));
}

} // namespace

std::vector<TemplatePage> TilePieces(const std::vector<TemplatePiece>& pieces, QSizeF tileMm) {
    std::vector<TemplatePage> pages;
    for (std::size_t i = 0; i < pieces.size(); ++i) {
        const QSizeF size = pieces[i].size;
        const double columns = tilesFor(size.width(), tileMm.width());
        const double rows = tilesFor(size.height(), tileMm.height());
        const bool sized = size.width() > 0 && size.height() > 0 && std::isfinite(columns * rows);
        if (!sized || columns * rows > MostPagesPerPiece) {
            TemplatePage refused;
            refused.piece = i;
            refused.refusedPages = sized ? columns * rows : 0;
            pages.push_back(refused);
            continue;
        }
        for (int row = 0; row < rows; ++row)
            for (int column = 0; column < columns; ++column) {
                const QPointF corner(column * tileMm.width(), row * tileMm.height());
                TemplatePage page;
                page.piece = i;
                page.column = column;
                page.row = row;
                page.columns = static_cast<int>(columns);
                page.rows = static_cast<int>(rows);
                page.shown =
                    QRectF(corner, QSizeF(std::min(tileMm.width(), size.width() - corner.x()),
                                          std::min(tileMm.height(), size.height() - corner.y())));
                page.alignmentMarks = alignmentMarksOf(page);
                pages.push_back(std::move(page));
            }
    }
    return pages;
}

} // namespace drimvale
