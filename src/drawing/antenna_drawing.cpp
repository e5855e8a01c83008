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
    // Lines x - y = c across the rectangle, clipped to it.
    for (double c = coil.left() - coil.bottom() + step; c < coil.right() - coil.top(); c += step) {
        const double x1 = std::max(coil.left(), c + coil.top());
        const double x2 = std::min(coil.right(), c + coil.bottom());
        layout.coilStrokes.emplace_back(x1, x1 - c, x2, x2 - c);
    }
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
    const Sizes mm{
        figures.value(ReportFigure::TotalLength),   figures.value(ReportFigure::CoilLength),
        figures.value(ReportFigure::TurnDiameter),  figures.value(ReportFigure::CylinderDiameter),
        figures.value(ReportFigure::ArmHorizontal), figures.value(ReportFigure::ArmHorizontal),
        figures.value(ReportFigure::ArmVertical),   figures.value(ReportFigure::ArmSpacing)};
    const double th = frame.textHeight;

    // The largest tidy scale at which both antennas and their dimensions fit.
    const double antennaWidth = std::max(mm.turnDiameter, mm.cylinderDiameter);
    const double flatWidth = 2 * mm.armHorizontal + mm.armSpacing;
    const double fixedWidth =
        th * (2 * Margin + OverallOffset + DimensionOffset + GapToFlat + DimensionOffset + 1);
    const double fixedHeight = th * (TopRoom + BottomRoom);
    const double tallest = std::max(mm.total, mm.armVertical);
    const double fitting = std::min((frame.area.width() - fixedWidth) / (antennaWidth + flatWidth),
                                    (frame.area.height() - fixedHeight) / tallest);
    layout.ratio = NiceNumberAtMost(std::min(fitting / frame.unitsPerMm, largestRatio));
    if (!(layout.ratio > 0)) {
        layout.unavailable = QStringLiteral("Слишком мало места для чертежа.");
        return layout;
    }
    if (layout.ratio > LargestDrawingRatio || layout.ratio < SmallestRatio) {
        layout.unavailable =
            QStringLiteral("Чертёж в масштабе невозможен: общая длина %1 мм вне пределов, "
                           "которые можно изобразить.")
                .arg(figures.text(ReportFigure::TotalLength));
        return layout;
    }
    layout.scale = layout.ratio * frame.unitsPerMm;
    const double s = layout.scale;
    const QString ratioNumber =
        FromUtf8(figures.format(std::round(layout.ratio >= 1 ? layout.ratio : 1 / layout.ratio)));
    layout.scaleText = layout.ratio >= 1 ? ratioNumber + ":1" : "1:" + ratioNumber;

    // Placed left to right: the overall dimension, the antenna, its chain of parts, the flat
    // variant with its height; centred across the frame.
    const double contentWidth = fixedWidth + (antennaWidth + flatWidth) * s;
    const double left = frame.area.left() + std::max(0.0, (frame.area.width() - contentWidth) / 2);
    const double axis = left + th * (Margin + OverallOffset) + antennaWidth * s / 2;
    const double spareHeight = frame.area.height() - fixedHeight - tallest * s;
    const double top = frame.area.top() + std::max(0.0, spareHeight / 2) + th * TopRoom;
    const double bottom = top + mm.total * s;

    auto centred = [axis, s](double width, double from, double to) {
        return QRectF(QPointF(axis - width * s / 2, to), QPointF(axis + width * s / 2, from));
    };
    layout.coil = centred(mm.turnDiameter, bottom, bottom - mm.coil * s);
    const double lowerStart = bottom - (mm.coil + mm.cylinderDiameter) * s;
    layout.lowerCylinder =
        centred(mm.cylinderDiameter, lowerStart, lowerStart - mm.cylinderLength * s);
    // The upper cylinder ends at the report's overall length exactly.
    layout.upperCylinder = centred(mm.cylinderDiameter, top + mm.cylinderLength * s, top);
    strokeCoil(layout, results.Turns, inputs.WindingPitch, frame);

    const double antennaLeft = axis - antennaWidth * s / 2;
    const double antennaRight = axis + antennaWidth * s / 2;
    layout.dimensions.push_back(verticalDimension(antennaLeft - OverallOffset * th, bottom, top,
                                                  figures.text(ReportFigure::TotalLength),
                                                  antennaLeft, th));
    const double chainX = antennaRight + DimensionOffset * th;
    const std::pair<const QRectF*, ReportFigure> parts[] = {
        {&layout.coil, ReportFigure::CoilLength},
        {&layout.lowerCylinder, ReportFigure::ArmHorizontal},
        {&layout.upperCylinder, ReportFigure::ArmHorizontal},
    };
    double partBottom = bottom;
    for (const auto& [part, figure] : parts) {
        // The gap of one diameter below each cylinder, then the part itself.
        if (part->bottom() < partBottom)
            layout.dimensions.push_back(
                verticalDimension(chainX, partBottom, part->bottom(),
                                  figures.text(ReportFigure::CylinderDiameter), antennaRight, th));
        layout.dimensions.push_back(verticalDimension(chainX, part->bottom(), part->top(),
                                                      figures.text(figure), antennaRight, th));
        partBottom = part->top();
    }
    layout.dimensions.push_back(horizontalDimension(
        top - 1.5 * th, layout.upperCylinder.left(), layout.upperCylinder.right(),
        figures.text(ReportFigure::CylinderDiameter), top, th));
    layout.dimensions.push_back(
        horizontalDimension(bottom + 1.5 * th, layout.coil.left(), layout.coil.right(),
                            figures.text(ReportFigure::TurnDiameter), bottom, th));

    // The flat variant, standing on the same base line.
    const double flatLeft = chainX + GapToFlat * th;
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

    const int topCentre = Qt::AlignHCenter | Qt::AlignBottom;
    layout.texts.push_back({QPointF(axis, top - 3 * th), QStringLiteral("ЕН антенна"), topCentre});
    layout.texts.push_back(
        {QPointF((layout.leftArm.left() + layout.rightArm.right()) / 2, armTop - 0.5 * th),
         QStringLiteral("Плоский вариант"), topCentre});

    // Below: the scale, a bar of a tidy length, and the phasing coil.
    const double footer = bottom + 3.5 * th;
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
    layout.bounds = boundsOf(layout, th);
    return layout;
}

} // namespace drimvale
