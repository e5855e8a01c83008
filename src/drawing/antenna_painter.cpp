// SPDX-License-Identifier: MIT
#include "antenna_painter.h"

#include <QFontMetricsF>
#include <QPainter>
#include <QPainterPath>
#include <QPen>
#include <QTransform>

#include <cmath>

namespace drimvale {

namespace {

// In text heights, as the other line widths.
constexpr double CurveWidth = 0.15;

// A box large enough for any label, placed so that the point `alignment` names is the origin.
QRectF alignedRoom(int alignment) {
    constexpr double Big = 1e4;
    QRectF box(-Big, -Big, 2 * Big, 2 * Big);
    const auto flags = Qt::Alignment::fromInt(alignment);
    if (flags & Qt::AlignLeft)
        box.moveLeft(0);
    else if (flags & Qt::AlignRight)
        box.moveRight(0);
    if (flags & Qt::AlignTop)
        box.moveTop(0);
    else if (flags & Qt::AlignBottom)
        box.moveBottom(0);
    return box;
}

// The turn and place of `text`'s aligned point.
QTransform placing(const PlacedText& text) {
    return QTransform().translate(text.at.x(), text.at.y()).rotate(text.angle);
}

void drawText(QPainter& painter, const PlacedText& text) {
    painter.save();
    painter.setTransform(placing(text), true);
    painter.drawText(alignedRoom(text.alignment), text.alignment, text.text);
    painter.restore();
}

// Paints a layout with `paint`, given the text height; or, when there is nothing to paint,
// says why in the middle of its area.
template <typename Paint>
void paintLayout(QPainter& painter, const QRectF& area, const QString& unavailable, Paint paint) {
    PaintInTextHeights(painter, [&](double th) {
        if (unavailable.isEmpty())
            paint(th);
        else
            painter.drawText(area, Qt::AlignCenter | Qt::TextWordWrap, unavailable);
    });
}

void paintDrawing(QPainter& painter, const AntennaDrawingLayout& layout, double th) {
    const QColor ink(Qt::black);

    // The bodies: metal light grey, the coil's former white under its turns.
    painter.setPen(QPen(ink, OutlineWidth * th));
    painter.setBrush(MetalColour);
    for (const QRectF* body :
         {&layout.lowerCylinder, &layout.upperCylinder, &layout.leftArm, &layout.rightArm})
        painter.drawRect(*body);
    painter.setBrush(Qt::white);
    painter.drawRect(layout.coil);
    painter.setPen(QPen(CoilColour, (layout.coilHatched ? ThinWidth : OutlineWidth) * th));
    painter.drawLines(layout.coilStrokes.data(), static_cast<int>(layout.coilStrokes.size()));

    // Dimensions: thin lines, filled arrow heads, the figure along the line.
    painter.setPen(QPen(ink, ThinWidth * th));
    painter.setBrush(ink);
    for (const Dimension& d : layout.dimensions) {
        painter.drawLines(d.extensionLines.data(), static_cast<int>(d.extensionLines.size()));
        painter.drawLine(d.line);
        if (!d.leader.isNull())
            painter.drawLine(d.leader);
        painter.drawPolygon(ArrowHead(d.line.p1(), d.line.p2(), layout.textHeight));
        painter.drawPolygon(ArrowHead(d.line.p2(), d.line.p1(), layout.textHeight));
        drawText(painter, d.label);
    }

    // The scale bar: a bar with end ticks.
    painter.setPen(QPen(ink, OutlineWidth * th));
    painter.drawLine(layout.scaleBar);
    for (const QLineF& tick : ScaleBarTicks(layout))
        painter.drawLine(tick);

    for (const PlacedText& text : layout.texts)
        drawText(painter, text);
}

// The curves' pens, told apart by their dashes as well as their colours.
QPen ResponseCurvePen(ResponseCurveKind kind, double textHeight) {
    QPen pen;
    pen.setWidthF(CurveWidth * textHeight);
    switch (kind) {
    case ResponseCurveKind::Model:
        pen.setColor(QColor(0, 60, 160));
        pen.setStyle(Qt::SolidLine);
        break;
    case ResponseCurveKind::Measured:
        pen.setColor(QColor(0, 120, 40));
        pen.setStyle(Qt::DashLine);
        break;
    case ResponseCurveKind::Chu:
        pen.setColor(QColor(170, 30, 30));
        pen.setStyle(Qt::DashDotLine);
        break;
    case ResponseCurveKind::Fullwave:
        pen.setColor(QColor(120, 40, 150));
        pen.setStyle(Qt::DotLine);
        break;
    }
    return pen;
}

// The measurement in a colour of its own, solid: the one line on the plot that is not a model.
QPen measuredSweepPen(double textHeight) {
    return QPen(QColor(215, 95, 0), CurveWidth * textHeight);
}

// A line of the plot, clipped to its box, and its sample in the legend.
void paintPlotLine(QPainter& painter, const QPen& pen, const QPolygonF& points,
                   const QLineF& legendSample, const QRectF& plot) {
    painter.save();
    painter.setClipRect(plot);
    painter.setPen(pen);
    painter.drawPolyline(points);
    painter.restore();
    painter.setPen(pen);
    painter.drawLine(legendSample);
}

void paintPlot(QPainter& painter, const ResponsePlotLayout& layout, double th) {
    const QRectF& plot = layout.plot;

    // The bands beneath everything, then the grid at the ticks, the 2:1 and 1.5:1 lines and
    // the box.
    painter.setPen(Qt::NoPen);
    painter.setBrush(QColor(255, 236, 170, 140));
    for (const PlotBand& band : layout.bands)
        painter.drawRect(band.area);
    if (layout.sweep && !layout.sweep->vswr2Band.isEmpty()) {
        painter.setBrush(QColor(215, 95, 0, 60));
        painter.drawRect(layout.sweep->vswr2Band);
    }
    painter.setPen(QPen(QColor(215, 215, 215), ThinWidth * th));
    for (double f : layout.frequencyTicks.values)
        painter.drawLine(QLineF(layout.xOf(f), plot.top(), layout.xOf(f), plot.bottom()));
    for (double v : layout.vswrTicks.values)
        painter.drawLine(QLineF(plot.left(), layout.yOf(v), plot.right(), layout.yOf(v)));
    painter.setPen(QPen(Qt::black, ThinWidth * th * 2, Qt::DashLine));
    painter.drawLine(layout.vswr2Line);
    painter.setPen(QPen(Qt::black, ThinWidth * th, Qt::DotLine));
    painter.drawLine(layout.vswr15Line);
    painter.setPen(QPen(Qt::black, OutlineWidth * th));
    painter.setBrush(Qt::NoBrush);
    painter.drawRect(plot);

    for (const ResponseCurve& curve : layout.curves)
        paintPlotLine(painter, ResponseCurvePen(curve.kind, th), curve.points, curve.legendSample,
                      plot);
    // The measurement over the curves.
    if (layout.sweep)
        paintPlotLine(painter, measuredSweepPen(th), layout.sweep->points,
                      layout.sweep->legendSample, plot);
    painter.setPen(Qt::black);
    for (const ResponseCurve& curve : layout.curves)
        drawText(painter, curve.label);
    if (layout.sweep)
        drawText(painter, layout.sweep->label);
    for (const PlacedText& text : layout.texts)
        drawText(painter, text);
    painter.setPen(QColor(140, 100, 0));
    for (const PlotBand& band : layout.bands)
        drawText(painter, band.label);
}

QPen smithTracePen(SmithTraceKind kind, double th) {
    switch (kind) {
    case SmithTraceKind::Model:
        return ResponseCurvePen(ResponseCurveKind::Model, th);
    case SmithTraceKind::Fullwave:
        return ResponseCurvePen(ResponseCurveKind::Fullwave, th);
    case SmithTraceKind::Measured:
        break;
    }
    return measuredSweepPen(th);
}

// Where the normalised reactance `x` lies on the chart, r from 0 to infinity.
QPolygonF reactanceArc(const SmithChartLayout& chart, double x) {
    constexpr int Steps = 200;
    QPolygonF arc;
    for (int i = 0; i < Steps; ++i) {
        const double r = double(i) / (Steps - i); // t / (1 - t), t from 0 towards 1
        const std::complex<double> z(r, x);
        arc << chart.pointOfReflection((z - 1.0) / (z + 1.0));
    }
    return arc << chart.pointOfReflection(1);
}

// The unit circle, the resistance circles and the reactance arcs inside it, the real axis,
// then the traces with the design frequency a dot on each, and the centre.
void paintSmithChart(QPainter& painter, const SmithChartLayout& chart, double th) {
    const double r0 = chart.radius;
    const auto circle = [&](std::complex<double> centre, double radius) {
        const QPointF at = chart.pointOfReflection(centre);
        painter.drawEllipse(at, radius * r0, radius * r0);
    };
    QPainterPath inside;
    inside.addEllipse(chart.centre, r0, r0);
    painter.save();
    painter.setClipPath(inside);
    painter.setBrush(Qt::NoBrush);
    painter.setPen(QPen(QColor(200, 200, 200), ThinWidth * th));
    // Pozar, "Microwave Engineering", 2.4: r on the circle about (r / (1 + r), 0) of radius
    // 1 / (1 + r), inside the unit circle; x on the part inside it of the circle about
    // (1, 1 / x), traced from r = 0 on (an SVG file keeps no clipping).
    for (const double v : SmithGridValues) {
        circle(v / (1 + v), 1 / (1 + v));
        for (const double x : {v, -v})
            painter.drawPolyline(reactanceArc(chart, x));
    }
    painter.drawLine(chart.pointOfReflection(-1), chart.pointOfReflection(1));
    for (const SmithTrace& trace : chart.traces) {
        painter.setPen(smithTracePen(trace.kind, th));
        painter.drawPolyline(trace.points);
    }
    painter.restore();
    painter.setPen(QPen(Qt::black, OutlineWidth * th));
    painter.setBrush(Qt::NoBrush);
    painter.drawEllipse(chart.centre, r0, r0);
    for (const SmithTrace& trace : chart.traces) {
        const QPen pen = smithTracePen(trace.kind, th);
        painter.setPen(pen);
        painter.drawLine(trace.legendSample);
        if (trace.atDesignFrequency) {
            painter.setBrush(pen.color());
            painter.drawEllipse(*trace.atDesignFrequency, 0.3 * th, 0.3 * th);
        }
    }
    painter.setPen(QPen(Qt::black, OutlineWidth * th));
    painter.setBrush(Qt::NoBrush);
    painter.drawEllipse(chart.centre, 0.4 * th, 0.4 * th);
    for (const SmithTrace& trace : chart.traces)
        drawText(painter, trace.label);
    for (const PlacedText& text : chart.texts)
        drawText(painter, text);
}

QPen frequencyLinePen(FrequencyLineStyle style, double th) {
    switch (style) {
    case FrequencyLineStyle::ModelResistance:
        return ResponseCurvePen(ResponseCurveKind::Model, th);
    case FrequencyLineStyle::ModelReactance:
        return ResponseCurvePen(ResponseCurveKind::Chu, th);
    case FrequencyLineStyle::FullwaveResistance:
        return ResponseCurvePen(ResponseCurveKind::Fullwave, th);
    case FrequencyLineStyle::FullwaveReactance: {
        QPen pen = ResponseCurvePen(ResponseCurveKind::Fullwave, th);
        pen.setStyle(Qt::DashDotDotLine);
        return pen;
    }
    case FrequencyLineStyle::Resistance:
        break;
    case FrequencyLineStyle::Reactance:
        return QPen(QColor(120, 40, 160), CurveWidth * th);
    }
    return measuredSweepPen(th);
}

void paintFrequencyPlot(QPainter& painter, const FrequencyPlotLayout& layout, double th) {
    const QRectF& plot = layout.plot;
    painter.setPen(QPen(QColor(215, 215, 215), ThinWidth * th));
    for (double f : layout.frequencyTicks.values)
        painter.drawLine(QLineF(layout.xOf(f), plot.top(), layout.xOf(f), plot.bottom()));
    for (double v : layout.valueTicks.values)
        painter.drawLine(QLineF(plot.left(), layout.yOf(v), plot.right(), layout.yOf(v)));
    painter.setPen(QPen(Qt::black, ThinWidth * th, Qt::DotLine));
    painter.drawLine(layout.designFrequency);
    painter.setPen(QPen(Qt::black, OutlineWidth * th));
    painter.setBrush(Qt::NoBrush);
    painter.drawRect(plot);
    for (const FrequencyLine& line : layout.lines)
        paintPlotLine(painter, frequencyLinePen(line.style, th), line.points, line.legendSample,
                      plot);
    painter.setPen(Qt::black);
    for (const FrequencyLine& line : layout.lines)
        drawText(painter, line.label);
    for (const PlacedText& text : layout.texts)
        drawText(painter, text);
}

// A coil as a row of half turns along its span, a capacitor as two plates across its middle.
void paintComponent(QPainter& painter, const SchematicComponent& part, double th) {
    const QLineF& span = part.span;
    const double length = span.length();
    painter.save();
    painter.translate(span.p1());
    painter.rotate(-span.angle());
    if (part.kind == SchematicPart::Inductor) {
        const int turns = 4;
        const double step = length / turns;
        QPainterPath coil;
        coil.moveTo(0, 0);
        const double height = std::min(step, 1.6 * th);
        for (int i = 0; i < turns; ++i)
            coil.arcTo(QRectF(i * step, -height / 2, step, height), 180, -180);
        painter.drawPath(coil);
    } else {
        const double gap = 0.4 * th, plate = 1.2 * th;
        const double middle = length / 2;
        painter.drawLine(QLineF(0, 0, middle - gap / 2, 0));
        painter.drawLine(QLineF(middle + gap / 2, 0, length, 0));
        painter.drawLine(QLineF(middle - gap / 2, -plate / 2, middle - gap / 2, plate / 2));
        painter.drawLine(QLineF(middle + gap / 2, -plate / 2, middle + gap / 2, plate / 2));
    }
    painter.restore();
}

void paintMatchingSchematics(QPainter& painter, const MatchingSchematicLayout& layout, double th) {
    painter.setPen(QPen(Qt::black, OutlineWidth * th));
    painter.setBrush(Qt::NoBrush);
    for (const QLineF& wire : layout.wires)
        painter.drawLine(wire);
    for (const QRectF& box : layout.boxes)
        painter.drawRect(box);
    for (const SchematicComponent& part : layout.components)
        paintComponent(painter, part, th);
    for (const PlacedText& text : layout.texts)
        drawText(painter, text);
}

} // namespace

void PaintMatchingSchematics(QPainter& painter, const MatchingSchematicLayout& layout) {
    paintLayout(painter, layout.area, layout.unavailable,
                [&](double th) { paintMatchingSchematics(painter, layout, th); });
}

void PaintFrequencyPlot(QPainter& painter, const FrequencyPlotLayout& layout) {
    paintLayout(painter, layout.area, layout.unavailable,
                [&](double th) { paintFrequencyPlot(painter, layout, th); });
}

void PaintSmithChart(QPainter& painter, const SmithChartLayout& layout) {
    paintLayout(painter, layout.area, layout.unavailable,
                [&](double th) { paintSmithChart(painter, layout, th); });
}

void PaintInTextHeights(QPainter& painter, const std::function<void(double textHeight)>& paint) {
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    paint(QFontMetricsF(painter.font(), painter.device()).height());
    painter.restore();
}

void PaintAntennaDrawing(QPainter& painter, const AntennaDrawingLayout& layout) {
    paintLayout(painter, layout.area, layout.unavailable,
                [&](double th) { paintDrawing(painter, layout, th); });
}

void PaintResponsePlot(QPainter& painter, const ResponsePlotLayout& layout) {
    paintLayout(painter, layout.area, layout.unavailable,
                [&](double th) { paintPlot(painter, layout, th); });
}

void PaintPlacedText(QPainter& painter, const PlacedText& text) {
    drawText(painter, text);
}

QRectF PaintedTextBox(const PlacedText& text, const QFontMetricsF& metrics) {
    return placing(text).mapRect(
        metrics.boundingRect(alignedRoom(text.alignment), text.alignment, text.text));
}

} // namespace drimvale
