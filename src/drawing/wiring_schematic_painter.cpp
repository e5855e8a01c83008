// SPDX-License-Identifier: MIT
// Paints the wiring schematic: the painter's font sets the line widths, as in the drawing.
#include "antenna_painter.h"
#include "wiring_schematic.h"

#include <QPainter>
#include <QPainterPath>
#include <QPen>

namespace drimvale {

namespace {

// The usual inductor symbol: loops up from the lower terminal to the upper one, bulging right.
QPainterPath coilSymbol(const WiringElement& coil, int loops) {
    const QPointF bottom = coil.terminals[0];
    QPainterPath path(bottom);
    const double step = (bottom.y() - coil.terminals[1].y()) / loops;
    for (int i = 1; i <= loops; ++i)
        path.arcTo(QRectF(bottom.x() - coil.body.width() / 2, bottom.y() - i * step,
                          coil.body.width(), step),
                   270, 180);
    return path;
}

// Turns wound round a cylinder: slanted strokes across the body, the wire's ends at its side.
void paintWoundCoil(QPainter& painter, const WiringElement& coil, int turns) {
    const QRectF& body = coil.body;
    const double pitch = body.height() / turns;
    for (int i = 0; i < turns; ++i) {
        const double y = body.bottom() - i * pitch;
        painter.drawLine(QLineF(body.left(), y - pitch / 2, body.right(), y));
    }
}

// The cable's end: its jacket, and the centre conductor out of it.
void paintFeed(QPainter& painter, const WiringElement& feed, double th) {
    painter.setPen(QPen(Qt::black, OutlineWidth * th));
    painter.setBrush(QColor(90, 90, 90));
    painter.drawRect(feed.body);
    painter.setPen(QPen(QColor(220, 160, 60), OutlineWidth * th));
    painter.drawLine(QLineF(feed.terminals[0], QPointF(feed.terminals[0].x(), feed.body.bottom())));
}

void paintElements(QPainter& painter, const WiringSchematicLayout& layout, double th) {
    for (const WiringElement& e : layout.elements) {
        switch (e.part) {
        case WiringPart::BraidSideRadiator:
        case WiringPart::CentreSideRadiator:
            painter.setPen(QPen(Qt::black, OutlineWidth * th));
            painter.setBrush(MetalColour);
            painter.drawRect(e.body);
            break;
        case WiringPart::TuningCoil:
            painter.setPen(QPen(CoilColour, OutlineWidth * th));
            painter.setBrush(Qt::NoBrush);
            painter.drawPath(coilSymbol(e, 5));
            break;
        case WiringPart::PhasingCoil:
            painter.setPen(QPen(CoilColour, OutlineWidth * th));
            painter.setBrush(Qt::NoBrush);
            if (layout.variant == WiringVariant::Cylinders)
                paintWoundCoil(painter, e, 4);
            else
                painter.drawPath(coilSymbol(e, 3));
            break;
        case WiringPart::Feed:
            paintFeed(painter, e, th);
            break;
        }
    }
}

// The wires, solid where they show and dashed where they run inside a radiator.
void paintWires(QPainter& painter, const WiringSchematicLayout& layout, double th) {
    QPainterPath inside;
    for (const WiringElement& e : layout.elements)
        if (e.part == WiringPart::BraidSideRadiator || e.part == WiringPart::CentreSideRadiator)
            inside.addRect(e.body);
    QPainterPath outside;
    outside.addRect(layout.bounds.adjusted(-th, -th, th, th));
    outside = outside.subtracted(inside);
    painter.setBrush(Qt::NoBrush);
    for (const auto& [clip, style] : {std::pair{outside, Qt::SolidLine}, {inside, Qt::DashLine}}) {
        painter.save();
        painter.setClipPath(clip);
        painter.setPen(QPen(Qt::black, OutlineWidth * th, style));
        for (const QPolygonF& wire : layout.wires)
            painter.drawPolyline(wire);
        painter.restore();
    }
    // The joints.
    painter.setPen(Qt::NoPen);
    painter.setBrush(Qt::black);
    for (const QPolygonF& wire : layout.wires)
        for (const QPointF& end : {wire.first(), wire.last()})
            painter.drawEllipse(end, 0.15 * th, 0.15 * th);
}

} // namespace

void PaintWiringSchematic(QPainter& painter, const WiringSchematicLayout& layout) {
    PaintInTextHeights(painter, [&](double th) {
        paintElements(painter, layout, th);
        paintWires(painter, layout, th);
        painter.setPen(QPen(Qt::black, ThinWidth * th));
        for (const WiringElement& e : layout.elements)
            if (!e.leader.isNull())
                painter.drawLine(e.leader);
        painter.setPen(Qt::black);
        for (const WiringElement& e : layout.elements)
            PaintPlacedText(painter, e.label);
        for (const PlacedText& text : layout.texts)
            PaintPlacedText(painter, text);
    });
}

} // namespace drimvale
