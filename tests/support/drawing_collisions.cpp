// SPDX-License-Identifier: MIT
#include "drawing_collisions.h"

namespace drimvale::testing {

namespace {

// A segment meets a box where an end lies in it or it crosses one of the box's edges.
bool meets(const QLineF& line, const QRectF& box) {
    if (box.contains(line.p1()) || box.contains(line.p2()))
        return true;
    const QLineF edges[] = {{box.topLeft(), box.topRight()},
                            {box.topRight(), box.bottomRight()},
                            {box.bottomRight(), box.bottomLeft()},
                            {box.bottomLeft(), box.topLeft()}};
    for (const QLineF& edge : edges)
        if (line.intersects(edge, nullptr) == QLineF::BoundedIntersection)
            return true;
    return false;
}

QString said(const QRectF& box) {
    return QStringLiteral("(%1, %2 %3x%4)")
        .arg(box.x(), 0, 'f', 1)
        .arg(box.y(), 0, 'f', 1)
        .arg(box.width(), 0, 'f', 1)
        .arg(box.height(), 0, 'f', 1);
}

} // namespace

QStringList DrawingCollisions(const AntennaDrawingLayout& layout) {
    QStringList found;
    const std::vector<PlacedText> labels = DrawingLabels(layout);
    std::vector<QRectF> boxes;
    for (const PlacedText& label : labels)
        boxes.push_back(LabelBox(label, layout.textHeight));
    for (std::size_t i = 0; i < boxes.size(); ++i)
        for (std::size_t j = i + 1; j < boxes.size(); ++j)
            if (boxes[i].intersects(boxes[j]))
                found << QStringLiteral("«%1» over «%2»").arg(labels[i].text, labels[j].text);
    const std::vector<QLineF> lines = DrawingLines(layout);
    const QRectF bodies[] = {layout.coil, layout.lowerCylinder, layout.upperCylinder,
                             layout.leftArm, layout.rightArm};
    for (std::size_t i = 0; i < boxes.size(); ++i) {
        for (const QLineF& line : lines)
            if (meets(line, boxes[i])) {
                found << QStringLiteral("«%1» %2 meets a line from (%3, %4) to (%5, %6)")
                             .arg(labels[i].text, said(boxes[i]))
                             .arg(line.x1(), 0, 'f', 1)
                             .arg(line.y1(), 0, 'f', 1)
                             .arg(line.x2(), 0, 'f', 1)
                             .arg(line.y2(), 0, 'f', 1);
                break;
            }
        for (const QRectF& body : bodies)
            if (boxes[i].intersects(body))
                found << QStringLiteral("«%1» on the antenna").arg(labels[i].text);
    }
    return found;
}

} // namespace drimvale::testing
