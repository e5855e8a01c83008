// SPDX-License-Identifier: MIT
#include "antenna_drawing.h"

#include "axis_ticks.h"
#include "number_format.h"
#include "report_content.h"

#include <QTransform>

#include <algorithm>
#include <array>
#include <cmath>

namespace drimvale {

namespace {

// Turns closer than this on the paper are hatched instead.
constexpr double SmallestTurnSpacingMm = 0.8;
constexpr double HatchSpacingMm = 1.5;
// Below this a drawing would be a dot.
constexpr double SmallestRatio = 1e-15;

struct Sizes {
    double total, coil, turnDiameter, cylinderDiameter, cylinderLength;
    double armHorizontal, armVertical, armSpacing;
};

// The report's figures, found by name: every size on the drawing is the report's own number,
// so the two can never disagree. The flat variant's arm is as long as one cylinder, D x L/D.
class Figures {
public:
    Figures(const DesignInputs& inputs, const DesignResults& results, const QString& separator)
        : lines_(ReportLines(inputs, results)), separator_(separator.toStdString()) {}
    double value(ReportFigure figure) const { return FindReportLine(lines_, figure).value; }
    QString text(ReportFigure figure) const {
        return FromUtf8(FormatTwoDecimals(value(figure), separator_));
    }
    std::string format(double value) const {
        return TickText(value, DecimalsOf(value), separator_);
    }

private:
    ReportLineArray lines_;
    std::string separator_;
};

// The first size that cannot be drawn, said in words; empty when all can.
QString whyNotDrawable(const Figures& figures) {
    struct Named {
        ReportFigure figure;
        const char* name;
    };
    static constexpr Named sizes[] = {
        {ReportFigure::TotalLength, "общая длина"},
        {ReportFigure::CoilLength, "длина катушки"},
        {ReportFigure::TurnDiameter, "диаметр витка"},
        {ReportFigure::CylinderDiameter, "диаметр цилиндров"},
        {ReportFigure::ArmHorizontal, "длина цилиндра"},
        {ReportFigure::ArmVertical, "высота плеча"},
        {ReportFigure::ArmSpacing, "расстояние между плечами"},
    };
    for (const Named& size : sizes)
        if (!(figures.value(size.figure) > 0) || !std::isfinite(figures.value(size.figure)))
            return QStringLiteral("Чертёж в масштабе невозможен: %1 %2 мм, а размер должен "
                                  "быть больше нуля.")
                .arg(QString::fromUtf8(size.name), figures.text(size.figure));
    return {};
}

// Room around the drawing, in lines of text.
constexpr double Margin = 1;
constexpr double DimensionOffset = 2.5; // from the edge measured to the dimension line
constexpr double OverallOffset = 5;     // the overall length, outside the chain of parts
constexpr double GapToFlat = 3;
constexpr double TopRoom = 4.5;
constexpr double BottomRoom = 8;

// A rough width of a label, for deciding whether it fits between its arrows.
double labelLength(const QString& text, double textHeight) {
    return 0.6 * textHeight * static_cast<double>(text.size()) + textHeight;
}

// Roughly the box a text takes, never smaller than it.
QRectF estimatedBox(const PlacedText& text, double textHeight) {
    const double width = labelLength(text.text, textHeight);
    const auto alignment = Qt::Alignment::fromInt(text.alignment);
    const double x = alignment & Qt::AlignLeft    ? 0
                     : alignment & Qt::AlignRight ? -width
                                                  : -width / 2;
    const double y = alignment & Qt::AlignTop      ? 0
                     : alignment & Qt::AlignBottom ? -textHeight
                                                   : -textHeight / 2;
    return QTransform()
        .rotate(text.angle)
        .mapRect(QRectF(x, y, width, textHeight))
        .translated(text.at);
}

QRectF boundsOf(const AntennaDrawingLayout& layout, double textHeight) {
    QRectF bounds = layout.coil | layout.lowerCylinder | layout.upperCylinder | layout.leftArm |
                    layout.rightArm;
    auto addLine = [&bounds](const QLineF& line) {
        bounds |= QRectF(line.p1(), line.p2()).normalized();
    };
    for (const Dimension& d : layout.dimensions) {
        addLine(d.line);
        for (const QLineF& line : d.extensionLines)
            addLine(line);
        bounds |= estimatedBox(d.label, textHeight);
    }
    addLine(layout.scaleBar);
    for (const PlacedText& text : layout.texts)
        bounds |= estimatedBox(text, textHeight);
    return bounds.adjusted(-textHeight / 2, -textHeight / 2, textHeight / 2, textHeight / 2);
}

// A vertical dimension with its text on its left, reading upwards.
Dimension verticalDimension(double x, double bottom, double top, const QString& text, double edgeX,
                            double textHeight) {
    Dimension d;
    d.line = QLineF(x, bottom, x, top);
    const double overshoot = (x > edgeX ? 0.5 : -0.5) * textHeight;
    d.extensionLines = {QLineF(edgeX, bottom, x + overshoot, bottom),
                        QLineF(edgeX, top, x + overshoot, top)};
    const QPointF middle(x, (bottom + top) / 2);
    if (labelLength(text, textHeight) <= bottom - top)
        d.label = {middle - QPointF(0.2 * textHeight, 0), text, Qt::AlignHCenter | Qt::AlignBottom,
                   -90};
    else
        d.label = {middle + QPointF(0.4 * textHeight, 0), text, Qt::AlignLeft | Qt::AlignVCenter,
                   0};
    return d;
}

// A horizontal dimension with its text above it (below where `textBelow`).
Dimension horizontalDimension(double y, double left, double right, const QString& text,
                              double edgeY, double textHeight) {
    Dimension d;
    d.line = QLineF(left, y, right, y);
    const double overshoot = (y > edgeY ? 0.5 : -0.5) * textHeight;
    d.extensionLines = {QLineF(left, edgeY, left, y + overshoot),
                        QLineF(right, edgeY, right, y + overshoot)};
    const double middle = (left + right) / 2;
    if (labelLength(text, textHeight) <= right - left)
        d.label = {QPointF(middle, y - 0.1 * textHeight), text, Qt::AlignHCenter | Qt::AlignBottom,
                   0};
    else
        d.label = {QPointF(middle, y + 0.2 * textHeight), text, Qt::AlignHCenter | Qt::AlignTop, 0};
    return d;
}

// The front half of each turn, a slanted line across the coil; or 45-degree hatching.
void strokeCoil(AntennaDrawingLayout& layout, double turns, double pitchMm,
                const DrawingFrame& frame) {
    const QRectF& coil = layout.coil;
    const double spacing = pitchMm * layout.scale;
    if (spacing >= SmallestTurnSpacingMm * frame.unitsPerMm && turns >= 1) {
        // No more turns than fit the coil as drawn, whatever the figures claim.
        const auto count = static_cast<int>(std::min(std::floor(turns), coil.height() / spacing));
        for (int i = 0; i < count; ++i) {
            const double y = coil.bottom() - i * spacing;
            layout.coilStrokes.emplace_back(coil.left(), y, coil.right(), y - spacing / 2);
        }
        return;
    }
    layout.coilHatched = true;
    // At most a few hundred lines, on any device.
    const double step =
        std::max(HatchSpacingMm * frame.unitsPerMm, (coil.width() + coil.height()) / 500);
    // Lines x - y = c across the rectangle, clipped to it; counted, so that a step lost in
    // the rounding of far larger coordinates cannot keep the loop going.
    const double first = coil.left() - coil.bottom() + step;
    const double lines = std::ceil((coil.right() - coil.top() - first) / step);
    const int count = lines > 0 ? static_cast<int>(std::min(lines, 1000.0)) : 0;
    for (int i = 0; i < count; ++i) {
        const double c = first + i * step;
        const double x1 = std::max(coil.left(), c + coil.top());
        const double x2 = std::min(coil.right(), c + coil.bottom());
        layout.coilStrokes.emplace_back(x1, x1 - c, x2, x2 - c);
    }
}

Sizes sizesOf(const Figures& figures) {
    return {
        figures.value(ReportFigure::TotalLength),   figures.value(ReportFigure::CoilLength),
        figures.value(ReportFigure::TurnDiameter),  figures.value(ReportFigure::CylinderDiameter),
        figures.value(ReportFigure::ArmHorizontal), figures.value(ReportFigure::ArmHorizontal),
        figures.value(ReportFigure::ArmVertical),   figures.value(ReportFigure::ArmSpacing)};
}

// What the drawing takes across and down: the antennas in their millimetres, the room for
// dimensions and texts in device units.
struct Extent {
    double antennaWidth, flatWidth, tallest; // mm
    double fixedWidth, fixedHeight;          // device units
};

Extent extentOf(const Sizes& mm, double th) {
    return {std::max(mm.turnDiameter, mm.cylinderDiameter), 2 * mm.armHorizontal + mm.armSpacing,
            std::max(mm.total, mm.armVertical),
            th * (2 * Margin + OverallOffset + DimensionOffset + GapToFlat + DimensionOffset + 1),
            th * (TopRoom + BottomRoom)};
}

// The largest tidy scale at which both antennas and their dimensions fit, with its text;
// false, with the reason in `layout.unavailable`, where there is none.
bool chooseScale(AntennaDrawingLayout& layout, const Extent& extent, const Figures& figures,
                 const DrawingFrame& frame, double largestRatio) {
    const double fitting = std::min((frame.area.width() - extent.fixedWidth) /
                                        (extent.antennaWidth + extent.flatWidth),
                                    (frame.area.height() - extent.fixedHeight) / extent.tallest);
    layout.ratio = NiceNumberAtMost(std::min(fitting / frame.unitsPerMm, largestRatio));
    if (!(layout.ratio > 0)) {
        layout.unavailable = QStringLiteral("Слишком мало места для чертежа.");
        return false;
    }
    if (layout.ratio > LargestDrawingRatio || layout.ratio < SmallestRatio) {
        layout.unavailable =
            QStringLiteral("Чертёж в масштабе невозможен: общая длина %1 мм вне пределов, "
                           "которые можно изобразить.")
                .arg(figures.text(ReportFigure::TotalLength));
        return false;
    }
    layout.scale = layout.ratio * frame.unitsPerMm;
    const QString ratioNumber =
        FromUtf8(figures.format(std::round(layout.ratio >= 1 ? layout.ratio : 1 / layout.ratio)));
    layout.scaleText = layout.ratio >= 1 ? ratioNumber + ":1" : "1:" + ratioNumber;
    return true;
}

// Where the parts go, in device units. Placed left to right: the overall dimension, the
// antenna, its chain of parts, the flat variant with its height; centred across the frame.
struct Placement {
    double th, s;             // the text height, device units per millimetre
    double axis, top, bottom; // of the antenna; the flat variant stands on the same bottom
    double antennaLeft, antennaRight;
    double chainX; // the chain of the antenna's parts
};

Placement placementOf(const Extent& extent, const Sizes& mm, const DrawingFrame& frame, double s) {
    const double th = frame.textHeight;
    const double contentWidth = extent.fixedWidth + (extent.antennaWidth + extent.flatWidth) * s;
    const double left = frame.area.left() + std::max(0.0, (frame.area.width() - contentWidth) / 2);
    const double axis = left + th * (Margin + OverallOffset) + extent.antennaWidth * s / 2;
    const double spareHeight = frame.area.height() - extent.fixedHeight - extent.tallest * s;
    const double top = frame.area.top() + std::max(0.0, spareHeight / 2) + th * TopRoom;
    const double antennaRight = axis + extent.antennaWidth * s / 2;
    return {th,
            s,
            axis,
            top,
            top + mm.total * s,
            axis - extent.antennaWidth * s / 2,
            antennaRight,
            antennaRight + DimensionOffset * th};
}

// The coil, the two cylinders and the title above them.
void drawAntenna(AntennaDrawingLayout& layout, const Sizes& mm, const Placement& at, double turns,
                 double pitchMm, const DrawingFrame& frame) {
    const double s = at.s, axis = at.axis, top = at.top, bottom = at.bottom;
    auto centred = [axis, s](double width, double from, double to) {
        return QRectF(QPointF(axis - width * s / 2, to), QPointF(axis + width * s / 2, from));
    };
    layout.coil = centred(mm.turnDiameter, bottom, bottom - mm.coil * s);
    const double lowerStart = bottom - (mm.coil + mm.cylinderDiameter) * s;
    layout.lowerCylinder =
        centred(mm.cylinderDiameter, lowerStart, lowerStart - mm.cylinderLength * s);
    // The upper cylinder ends at the report's overall length exactly.
    layout.upperCylinder = centred(mm.cylinderDiameter, top + mm.cylinderLength * s, top);
    strokeCoil(layout, turns, pitchMm, frame);
    layout.texts.push_back({QPointF(axis, top - 3 * at.th), QStringLiteral("ЕН антенна"),
                            Qt::AlignHCenter | Qt::AlignBottom});
}

// The overall length on the left; on the right the chain of parts and the gaps of one
// diameter between them; the diameters above and below.
void dimensionAntenna(AntennaDrawingLayout& layout, const Figures& figures, const Placement& at) {
    const double th = at.th, top = at.top, bottom = at.bottom;
    layout.dimensions.push_back(verticalDimension(at.antennaLeft - OverallOffset * th, bottom, top,
                                                  figures.text(ReportFigure::TotalLength),
                                                  at.antennaLeft, th));
    const std::pair<const QRectF*, ReportFigure> parts[] = {
        {&layout.coil, ReportFigure::CoilLength},
        {&layout.lowerCylinder, ReportFigure::ArmHorizontal},
        {&layout.upperCylinder, ReportFigure::ArmHorizontal},
    };
    double partBottom = bottom;
    for (const auto& [part, figure] : parts) {
        // The gap of one diameter below each cylinder, then the part itself.
        if (part->bottom() < partBottom)
            layout.dimensions.push_back(verticalDimension(
                at.chainX, partBottom, part->bottom(), figures.text(ReportFigure::CylinderDiameter),
                at.antennaRight, th));
        layout.dimensions.push_back(verticalDimension(at.chainX, part->bottom(), part->top(),
                                                      figures.text(figure), at.antennaRight, th));
        partBottom = part->top();
    }
    layout.dimensions.push_back(horizontalDimension(
        top - 1.5 * th, layout.upperCylinder.left(), layout.upperCylinder.right(),
        figures.text(ReportFigure::CylinderDiameter), top, th));
    layout.dimensions.push_back(
        horizontalDimension(bottom + 1.5 * th, layout.coil.left(), layout.coil.right(),
                            figures.text(ReportFigure::TurnDiameter), bottom, th));
}

// The flat variant beside the antenna, standing on the same base line, with its dimensions
// and title.
void drawFlatVariant(AntennaDrawingLayout& layout, const Sizes& mm, const Figures& figures,
                     const Placement& at) {
    const double th = at.th, s = at.s, bottom = at.bottom;
    const double flatLeft = at.chainX + GapToFlat * th;
    const double armTop = bottom - mm.armVertical * s;
    layout.leftArm =
        QRectF(QPointF(flatLeft, armTop), QPointF(flatLeft + mm.armHorizontal * s, bottom));
    layout.rightArm = layout.leftArm.translated((mm.armHorizontal + mm.armSpacing) * s, 0);
    const double flatDimensionY = bottom + 1.5 * th;
    layout.dimensions.push_back(
        horizontalDimension(flatDimensionY, layout.leftArm.left(), layout.leftArm.right(),
                            figures.text(ReportFigure::ArmHorizontal), bottom, th));
    layout.dimensions.push_back(
        horizontalDimension(flatDimensionY, layout.leftArm.right(), layout.rightArm.left(),
                            figures.text(ReportFigure::ArmSpacing), bottom, th));
    layout.dimensions.push_back(
        horizontalDimension(flatDimensionY, layout.rightArm.left(), layout.rightArm.right(),
                            figures.text(ReportFigure::ArmHorizontal), bottom, th));
    const double heightX = layout.rightArm.right() + DimensionOffset * th;
    layout.dimensions.push_back(verticalDimension(heightX, bottom, armTop,
                                                  figures.text(ReportFigure::ArmVertical),
                                                  layout.rightArm.right(), th));
    layout.texts.push_back(
        {QPointF((layout.leftArm.left() + layout.rightArm.right()) / 2, armTop - 0.5 * th),
         QStringLiteral("Плоский вариант"), Qt::AlignHCenter | Qt::AlignBottom});
}

// Below: the scale, a bar of a tidy length, and the phasing coil.
void addFooter(AntennaDrawingLayout& layout, const Figures& figures, const Placement& at,
               const DrawingFrame& frame) {
    const double th = at.th, s = at.s;
    const double footer = at.bottom + 3.5 * th;
    const double footerLeft = frame.area.left() + Margin * th;
    layout.texts.push_back({QPointF(footerLeft, footer),
                            QStringLiteral("Масштаб %1, размеры в мм").arg(layout.scaleText),
                            Qt::AlignLeft | Qt::AlignTop});
    const double barLength = NiceNumberAtMost(frame.area.width() / 4 / s);
    const double barY = footer + 2.2 * th;
    layout.scaleBar = QLineF(footerLeft, barY, footerLeft + barLength * s, barY);
    layout.texts.push_back({layout.scaleBar.p2() + QPointF(0.5 * th, 0),
                            FromUtf8(figures.format(barLength)) + QStringLiteral(" мм"),
                            Qt::AlignLeft | Qt::AlignVCenter});
    layout.texts.push_back(
        {QPointF(footerLeft, barY + 1.2 * th),
         QStringLiteral("Фазирующая катушка (на цилиндре): витков %1, длина провода %2 мм")
             .arg(figures.text(ReportFigure::PhasingTurns),
                  figures.text(ReportFigure::PhasingWireLength)),
         Qt::AlignLeft | Qt::AlignTop});
}

} // namespace

AntennaDrawingLayout LayOutAntennaDrawing(const DesignInputs& inputs, const DesignResults& results,
                                          const QString& decimalSeparator,
                                          const DrawingFrame& frame, double largestRatio) {
    AntennaDrawingLayout layout;
    layout.area = frame.area;
    const Figures figures(inputs, results, decimalSeparator);
    layout.unavailable = whyNotDrawable(figures);
    if (!layout.unavailable.isEmpty())
        return layout;
    const Sizes mm = sizesOf(figures);
    const Extent extent = extentOf(mm, frame.textHeight);
    if (!chooseScale(layout, extent, figures, frame, largestRatio))
        return layout;
    const Placement at = placementOf(extent, mm, frame, layout.scale);
    drawAntenna(layout, mm, at, results.Turns, inputs.WindingPitch, frame);
    dimensionAntenna(layout, figures, at);
    drawFlatVariant(layout, mm, figures, at);
    addFooter(layout, figures, at, frame);
    layout.bounds = boundsOf(layout, frame.textHeight);
    return layout;
}

} // namespace drimvale
