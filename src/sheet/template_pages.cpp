// SPDX-License-Identifier: MIT
// The template pages as printed: the header with the check bar, then the piece's part at
// true size, its alignment marks and the lines where it meets its neighbours.
#include "antenna_painter.h"
#include "cutting_templates.h"

#include <QPainter>
#include <QPen>

namespace drimvale {

namespace {

// Down the header, in millimetres from the printable area's top.
constexpr double DescriptionMm = 6;
constexpr double StatementMm = 15;
constexpr double BarLabelMm = 20;
constexpr double BarMm = 25;
constexpr double BarThicknessMm = 1.5;
constexpr double HeaderMm = 31; // where the piece starts
constexpr double CheckLengthMm = 100;

constexpr double OutlinePenMm = 0.3;
constexpr double MarkPenMm = 0.2;
constexpr double StrongMarkPenMm = 0.5;
constexpr double AlignmentMarkMm = 4;

QString pageNumbering(const TemplatePage& page, int pageNumber, int pageCount) {
    QString text = QStringLiteral("лист %1 из %2").arg(pageNumber).arg(pageCount);
    if (page.columns * page.rows > 1)
        text += QStringLiteral(" · часть %1 из %2: ряд %3, столбец %4")
                    .arg(page.row * page.columns + page.column + 1)
                    .arg(page.columns * page.rows)
                    .arg(page.row + 1)
                    .arg(page.column + 1);
    return text;
}

void paintHeader(QPainter& painter, const TemplatePiece& piece, const QString& numbering,
                 const QRectF& area, double unitsPerMm) {
    const auto y = [&](double mm) { return area.top() + mm * unitsPerMm; };
    const QFont body = painter.font();
    QFont title = body;
    title.setBold(true);
    title.setPointSizeF(body.pointSizeF() * 11 / 9);
    painter.setFont(title);
    painter.drawText(QRectF(area.left(), y(0), area.width(), y(DescriptionMm) - y(0)),
                     Qt::AlignLeft | Qt::AlignTop, piece.title);
    painter.setFont(body);
    painter.drawText(QRectF(area.left(), y(0), area.width(), y(DescriptionMm) - y(0)),
                     Qt::AlignRight | Qt::AlignTop, numbering);
    painter.drawText(
        QRectF(area.left(), y(DescriptionMm), area.width(), y(StatementMm) - y(DescriptionMm)),
        Qt::AlignLeft | Qt::AlignTop | Qt::TextWordWrap, piece.description);
    QFont bold = body;
    bold.setBold(true);
    painter.setFont(bold);
    painter.drawText(QPointF(area.left(), y(StatementMm) + painter.fontMetrics().ascent()),
                     QStringLiteral("масштаб 1:1 — печатать без масштабирования"));
    painter.setFont(body);
    painter.drawText(QPointF(area.left(), y(BarLabelMm) + painter.fontMetrics().ascent()),
                     QStringLiteral("проверьте линейкой: 100 мм"));

    // The bar, filled without an outline so that its ends are exactly 100 mm apart, and a
    // tick every centimetre under it.
    const QLineF bar = TemplateCheckBar(area, unitsPerMm);
    painter.fillRect(
        QRectF(bar.p1(), QPointF(bar.p2().x(), bar.p2().y() + BarThicknessMm * unitsPerMm)),
        Qt::black);
    painter.setPen(QPen(Qt::black, MarkPenMm * unitsPerMm));
    for (int cm = 0; cm <= CheckLengthMm / 10; ++cm) {
        const double x = bar.p1().x() + cm * 10 * unitsPerMm;
        const double below = bar.p1().y() + BarThicknessMm * unitsPerMm;
        painter.drawLine(QLineF(x, below, x, below + (cm % 5 == 0 ? 2.5 : 1.5) * unitsPerMm));
    }
}

// The piece's lines and labels within the part the page shows.
void paintPiece(QPainter& painter, const TemplatePiece& piece, const TemplatePage& page,
                const QRectF& area, double unitsPerMm) {
    const auto at = [&](QPointF mm) { return TemplatePagePoint(page, area, unitsPerMm, mm); };
    const auto rect = [&](const QRectF& mm) {
        return QRectF(at(mm.topLeft()), at(mm.bottomRight()));
    };
    const auto line = [&](const QLineF& mm) { return QLineF(at(mm.p1()), at(mm.p2())); };
    // The part shown, and a pen's width beyond the piece's own outer edges.
    const double spare = 2 * OutlinePenMm * unitsPerMm;
    QRectF clip = rect(page.shown);
    clip.adjust(page.column == 0 ? -spare : 0, page.row == 0 ? -spare : 0,
                page.column + 1 == page.columns ? spare : 0, page.row + 1 == page.rows ? spare : 0);
    painter.save();
    painter.setClipRect(clip);
    painter.setPen(QPen(QColor(150, 150, 150), MarkPenMm * unitsPerMm, Qt::DashLine));
    painter.setBrush(QColor(225, 225, 225));
    for (const QRectF& overlap : piece.overlaps)
        painter.drawRect(rect(overlap));
    painter.setBrush(Qt::NoBrush);
    painter.setPen(QPen(Qt::black, OutlinePenMm * unitsPerMm));
    for (const QRectF& outline : piece.outlines)
        painter.drawRect(rect(outline));
    painter.setPen(QPen(Qt::black, MarkPenMm * unitsPerMm));
    for (const QLineF& mark : piece.marks)
        painter.drawLine(line(mark));
    painter.setPen(QPen(Qt::black, StrongMarkPenMm * unitsPerMm));
    for (const QLineF& mark : piece.strongMarks)
        painter.drawLine(line(mark));
    painter.setPen(Qt::black);
    for (PlacedText label : piece.labels) {
        label.at = at(label.at);
        PaintPlacedText(painter, label);
    }

    // Where the page meets its neighbours: the edge, and the marks to lay the pages by.
    painter.setPen(QPen(Qt::black, MarkPenMm * unitsPerMm, Qt::DashDotLine));
    const QRectF shown = rect(page.shown);
    if (page.column > 0)
        painter.drawLine(QLineF(shown.topLeft(), shown.bottomLeft()));
    if (page.column + 1 < page.columns)
        painter.drawLine(QLineF(shown.topRight(), shown.bottomRight()));
    if (page.row > 0)
        painter.drawLine(QLineF(shown.topLeft(), shown.topRight()));
    if (page.row + 1 < page.rows)
        painter.drawLine(QLineF(shown.bottomLeft(), shown.bottomRight()));
    painter.setPen(QPen(Qt::black, MarkPenMm * unitsPerMm));
    const double arm = AlignmentMarkMm * unitsPerMm;
    for (const QPointF& mark : page.alignmentMarks) {
        const QPointF centre = at(mark);
        painter.drawEllipse(centre, arm / 2, arm / 2);
        painter.drawLine(QLineF(centre - QPointF(arm, 0), centre + QPointF(arm, 0)));
        painter.drawLine(QLineF(centre - QPointF(0, arm), centre + QPointF(0, arm)));
    }
    painter.restore();
}

} // namespace

QSizeF TemplateTileMm(QSizeF printableMm) {
    return {printableMm.width(), printableMm.height() - HeaderMm};
}

QPointF TemplatePagePoint(const TemplatePage& page, const QRectF& area, double unitsPerMm,
                          QPointF pieceMm) {
    return area.topLeft() + (QPointF(0, HeaderMm) + pieceMm - page.shown.topLeft()) * unitsPerMm;
}

QLineF TemplateCheckBar(const QRectF& area, double unitsPerMm) {
    const QPointF start(area.left(), area.top() + BarMm * unitsPerMm);
    return {start, start + QPointF(CheckLengthMm * unitsPerMm, 0)};
}

void PaintTemplatePage(QPainter& painter, const TemplatePiece& piece, const TemplatePage& page,
                       int pageNumber, int pageCount, const QRectF& area, double unitsPerMm) {
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(Qt::black);
    paintHeader(painter, piece, pageNumbering(page, pageNumber, pageCount), area, unitsPerMm);
    if (page.shown.isEmpty()) {
        const QString why =
            page.refusedPages > 0
                ? QStringLiteral("Шаблон не напечатан: ему понадобилось бы %1 листов A4.")
                      .arg(page.refusedPages, 0, 'g', 3)
                : QStringLiteral("Шаблон не напечатан: у детали нет размера.");
        painter.drawText(QRectF(area.left(), area.top() + HeaderMm * unitsPerMm, area.width(),
                                area.height() - HeaderMm * unitsPerMm),
                         Qt::AlignLeft | Qt::AlignTop | Qt::TextWordWrap, why);
    } else {
        paintPiece(painter, piece, page, area, unitsPerMm);
    }
    painter.restore();
}

} // namespace drimvale
