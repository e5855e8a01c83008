// SPDX-License-Identifier: MIT
// Everything a laid-out drawing puts on the page, as plain labels and lines: what the painter
// strokes and what a check of collisions reads.
#include "antenna_drawing.h"

namespace drimvale {

// Dimension labels come first, in the order of the dimensions, followed by the free-standing
// texts. The entries are copies, so changing them leaves the layout as it was.
std::vector<PlacedText> DrawingLabels(const AntennaDrawingLayout& layout) {
    std::vector<PlacedText> labels;
    for (const Dimension& d : layout.dimensions)
        labels.push_back(d.label);
    labels.insert(labels.end(), layout.texts.begin(), layout.texts.end());
    return labels;
}

// Each tick is vertical and reaches 0.3 text heights above and below its end of the bar, so a text
// height of 10 gives ticks 6 units long. A null bar, whose ends coincide, has none.
std::vector<QLineF> ScaleBarTicks(const AntennaDrawingLayout& layout) {
    if (layout.scaleBar.isNull())
        return {};
    const QPointF tick(0, 0.3 * layout.textHeight);
    return {QLineF(layout.scaleBar.p1() - tick, layout.scaleBar.p1() + tick),
            QLineF(layout.scaleBar.p2() - tick, layout.scaleBar.p2() + tick)};
}

std::vector<QLineF> DrawingLines(const AntennaDrawingLayout& layout) {
    std::vector<QLineF> lines = layout.coilStrokes;
    for (const QRectF* body : {&layout.coil, &layout.lowerCylinder, &layout.upperCylinder,
                               &layout.leftArm, &layout.rightArm})
        if (!body->isNull())
            lines.insert(lines.end(), {QLineF(body->topLeft(), body->topRight()),
                                       QLineF(body->topRight(), body->bottomRight()),
                                       QLineF(body->bottomRight(), body->bottomLeft()),
                                       QLineF(body->bottomLeft(), body->topLeft())});
    for (const Dimension& d : layout.dimensions) {
        // DimensionStrokes also feeds LabelPlacer::addDimensionLines, so the lines listed here are
        // built the same way as those that labels are kept clear of.
        const std::vector<QLineF> strokes =
            DimensionStrokes(d.line, d.extensionLines, layout.textHeight);
        lines.insert(lines.end(), strokes.begin(), strokes.end());
        // A null leader means the label sits beside its line and nothing ties the two.
        if (!d.leader.isNull())
            lines.push_back(d.leader);
    }
    if (!layout.scaleBar.isNull()) {
        lines.push_back(layout.scaleBar);
        const std::vector<QLineF> ticks = ScaleBarTicks(layout);
        lines.insert(lines.end(), ticks.begin(), ticks.end());
    }
    return lines;
}

} // namespace drimvale
