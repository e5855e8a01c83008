// SPDX-License-Identifier: MIT
#include "antenna_drawing.h"

#include "axis_ticks.h"
#include "drawing_scale.h"
#include "number_format.h"
#include "report_figures.h"
#include "workshop_figures.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <optional>

namespace drimvale {

namespace {

// Turns closer than this on the paper are hatched instead.
constexpr double SmallestTurnSpacingMm = 0.8;
constexpr double HatchSpacingMm = 1.5;
// Below this a drawing would be a dot.
constexpr double SmallestRatio = 1e-15;
// In text heights: from an edge to its dimension line; between the antenna's things and the
// flat variant's; what an extension line runs past its dimension line.
constexpr double DimensionOffset = 1.5;
constexpr double GapToFlat = 1.5;
constexpr double Overshoot = 0.5;
// Scales tried before giving up, each smaller than the last.
constexpr int ScaleAttempts = 80;

struct Sizes {
    double total, coil, turnDiameter, cylinderDiameter, cylinderLength;
    double armHorizontal, armVertical, armSpacing;
};

// The report's figures as the drawing writes them: every size is the report's own number,
// rounded to what a rule reads, so the two can never disagree.
class Figures : public ReportFigures {
public:
    using ReportFigures::ReportFigures;
    // As the drawing writes it.
    QString length(double mm) const { return FromUtf8(WorkshopLength(mm, separator())); }
    QString length(ReportFigure figure) const { return length(value(figure)); }
    QString turns(double count) const { return FromUtf8(WorkshopTurns(count, separator())); }
    QString turns(ReportFigure figure) const { return turns(value(figure)); }
    std::string format(double value) const {
        return TickText(value, DecimalsOf(value), separator());
    }
};

// The sizes drawn: the report's, but for the tuning coil, which is the coil to wind, and the
// overall length, which that coil changes by as much as it differs from the report's.
Sizes sizesOf(const Figures& figures, const fullwave::CoilToWind& coil) {
    const double reportCoil = figures.value(ReportFigure::CoilLength);
    return {figures.value(ReportFigure::TotalLength) - reportCoil + coil.lengthMm,
            coil.lengthMm,
            figures.value(ReportFigure::TurnDiameter),
            figures.value(ReportFigure::CylinderDiameter),
            figures.value(ReportFigure::ArmHorizontal),
            figures.value(ReportFigure::ArmHorizontal),
            figures.value(ReportFigure::ArmVertical),
            figures.value(ReportFigure::ArmSpacing)};
}

// The first size that cannot be drawn, said in words; empty when all can.
QString whyNotDrawable(const Sizes& mm, const Figures& figures) {
    const std::pair<double, const char*> sizes[] = {
        {mm.total, "общая длина"},
        {mm.coil, "длина катушки"},
        {mm.turnDiameter, "диаметр витка"},
        {mm.cylinderDiameter, "диаметр цилиндров"},
        {mm.cylinderLength, "длина цилиндра"},
        {mm.armVertical, "высота плеча"},
        {mm.armSpacing, "расстояние между плечами"},
    };
    for (const auto& [size, name] : sizes)
        if (!(size > 0) || !std::isfinite(size))
            return QStringLiteral("Чертёж в масштабе невозможен: %1 %2 мм, а размер должен "
                                  "быть больше нуля.")
                .arg(QString::fromUtf8(name), figures.text(size));
    return {};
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

// `text` with its width on the frame's device, not yet placed.
PlacedText measured(const DrawingFrame& frame, const QString& text) {
    return {{}, text, 0, 0, frame.textWidth(text)};
}

// `text` at `at`, aligned so, measured on the frame's device.
PlacedText placedText(const DrawingFrame& frame, QPointF at, const QString& text, int alignment) {
    return {at, text, alignment, 0, frame.textWidth(text)};
}

// Lays a drawing out at one scale, the antenna's axis at x = 0 and its foot at y = 0: the
// things first, then the labels, each clear of what came before it.
class Builder {
public:
    Builder(AntennaDrawingLayout& layout, const DrawingFrame& frame)
        : layout_(layout), frame_(frame), placer_(frame.textHeight), th_(frame.textHeight) {}

    void body(const QRectF& body) { placer_.addBody(body); }

    // A vertical dimension at `x` from `bottom` to `top`, its extension lines from the edges
    // at `bottomEdge` and `topEdge`; the label on `side` (+1 right, -1 left).
    void vertical(double x, double bottom, double top, double bottomEdge, double topEdge,
                  const QString& text, int side) {
        const double past = side * Overshoot * th_;
        add({QLineF(x, bottom, x, top),
             measured(frame_, text),
             {QLineF(bottomEdge, bottom, x + past, bottom), QLineF(topEdge, top, x + past, top)},
             {}},
            side);
    }
    // A horizontal dimension at `y` from `left` to `right`, its extension lines from `edge`;
    // the label on `side` (+1 below, -1 above).
    void horizontal(double y, double left, double right, double edge, const QString& text,
                    int side) {
        const double past = side * Overshoot * th_;
        add({QLineF(left, y, right, y),
             measured(frame_, text),
             {QLineF(left, edge, left, y + past), QLineF(right, edge, right, y + past)},
             {}},
            side);
    }

    // The labels of the dimensions added since the last call.
    void placeDimensionLabels() {
        for (; placed_ < layout_.dimensions.size(); ++placed_) {
            Dimension& d = layout_.dimensions[placed_];
            const LabelSpot spot =
                placer_.place(DimensionLabelSpots(d.line, d.label, sides_[placed_], th_));
            d.label = spot.text;
            d.leader = spot.leader;
        }
    }
    void title(const QRectF& over, const QString& text) {
        layout_.texts.push_back(placer_.place(TitleSpots(over, measured(frame_, text), th_)).text);
    }
    bool crowded() const { return placer_.crowded(); }

private:
    void add(Dimension d, int side) {
        placer_.addDimensionLines(d.line, d.extensionLines);
        layout_.dimensions.push_back(std::move(d));
        sides_.push_back(side);
    }

    AntennaDrawingLayout& layout_;
    const DrawingFrame& frame_;
    LabelPlacer placer_;
    double th_;
    std::vector<int> sides_;
    std::size_t placed_ = 0;
};

// What the drawing covers so far, labels included.
QRectF extentOf(const AntennaDrawingLayout& layout) {
    QRectF extent;
    for (const QLineF& line : DrawingLines(layout))
        extent |= QRectF(line.p1(), line.p2()).normalized();
    for (const PlacedText& label : DrawingLabels(layout))
        extent |= LabelBox(label, layout.textHeight);
    return extent;
}

// The coil, the two cylinders with a gap of one diameter below each, and their dimensions:
// the overall length on the left, the chain of parts on the right, the diameters above and
// below.
void drawAntenna(AntennaDrawingLayout& layout, Builder& builder, const Sizes& mm,
                 const Figures& figures, double turns, double pitchMm, const DrawingFrame& frame) {
    const double s = layout.scale, th = frame.textHeight;
    auto centred = [s](double width, double from, double to) {
        return QRectF(QPointF(-width * s / 2, -to * s), QPointF(width * s / 2, -from * s));
    };
    layout.coil = centred(mm.turnDiameter, 0, mm.coil);
    const double lowerStart = mm.coil + mm.cylinderDiameter;
    layout.lowerCylinder = centred(mm.cylinderDiameter, lowerStart, lowerStart + mm.cylinderLength);
    // The upper cylinder ends at the overall length exactly.
    layout.upperCylinder = centred(mm.cylinderDiameter, mm.total - mm.cylinderLength, mm.total);
    strokeCoil(layout, turns, pitchMm, frame);
    const QRectF* parts[] = {&layout.coil, &layout.lowerCylinder, &layout.upperCylinder};
    for (const QRectF* part : parts)
        builder.body(*part);

    const double top = layout.upperCylinder.top();
    const double halfWidth = std::max(layout.coil.right(), layout.upperCylinder.right());
    builder.vertical(-halfWidth - DimensionOffset * th, 0, top, layout.coil.left(),
                     layout.upperCylinder.left(), figures.length(mm.total), -1);
    const double chainX = halfWidth + DimensionOffset * th;
    const QString gap = figures.length(ReportFigure::CylinderDiameter);
    builder.vertical(chainX, 0, layout.coil.top(), layout.coil.right(), layout.coil.right(),
                     figures.length(mm.coil), 1);
    for (int i = 1; i < 3; ++i) {
        const QRectF& below = *parts[i - 1];
        const QRectF& part = *parts[i];
        if (part.bottom() < below.top())
            builder.vertical(chainX, below.top(), part.bottom(), below.right(), part.right(), gap,
                             1);
        builder.vertical(chainX, part.bottom(), part.top(), part.right(), part.right(),
                         figures.length(ReportFigure::ArmHorizontal), 1);
    }
    builder.horizontal(top - DimensionOffset * th, layout.upperCylinder.left(),
                       layout.upperCylinder.right(), top, gap, -1);
    builder.horizontal(DimensionOffset * th, layout.coil.left(), layout.coil.right(), 0,
                       figures.length(ReportFigure::TurnDiameter), 1);
    builder.placeDimensionLabels();
    builder.title(layout.upperCylinder, QStringLiteral("ЕН антенна"));
}

// The flat variant to the right of everything so far, standing on the same base line, with
// its dimensions and title.
void drawFlatVariant(AntennaDrawingLayout& layout, Builder& builder, const Sizes& mm,
                     const Figures& figures) {
    const double th = layout.textHeight, s = layout.scale;
    const double flatLeft = extentOf(layout).right() + GapToFlat * th;
    const double armTop = -mm.armVertical * s;
    layout.leftArm = QRectF(QPointF(flatLeft, armTop), QPointF(flatLeft + mm.armHorizontal * s, 0));
    layout.rightArm = layout.leftArm.translated((mm.armHorizontal + mm.armSpacing) * s, 0);
    builder.body(layout.leftArm);
    builder.body(layout.rightArm);
    const double y = DimensionOffset * th;
    const QString arm = figures.length(ReportFigure::ArmHorizontal);
    builder.horizontal(y, layout.leftArm.left(), layout.leftArm.right(), 0, arm, 1);
    builder.horizontal(y, layout.leftArm.right(), layout.rightArm.left(), 0,
                       figures.length(ReportFigure::ArmSpacing), 1);
    builder.horizontal(y, layout.rightArm.left(), layout.rightArm.right(), 0, arm, 1);
    const double right = layout.rightArm.right();
    builder.vertical(right + DimensionOffset * th, 0, armTop, right, right,
                     figures.length(ReportFigure::ArmVertical), 1);
    builder.placeDimensionLabels();
    builder.title(layout.leftArm | layout.rightArm, QStringLiteral("Плоский вариант"));
}

// `text` in lines no wider than `width`, broken between words.
QStringList wrapped(const QString& text, double width, const DrawingFrame& frame) {
    QStringList lines;
    for (const QString& word : text.split(' ')) {
        const QString longer = lines.isEmpty() ? word : lines.back() + ' ' + word;
        if (!lines.isEmpty() &&
            LabelBox(measured(frame, longer), frame.textHeight).width() <= width)
            lines.back() = longer;
        else
            lines << word;
    }
    return lines;
}

// Below everything: the scale, a bar of a tidy length, and the two coils to wind.
void addFooter(AntennaDrawingLayout& layout, const Figures& figures,
               const fullwave::CoilToWind& coil, double pitchMm, const DrawingFrame& frame) {
    const double th = frame.textHeight, s = layout.scale;
    const QRectF above = extentOf(layout);
    const double left = above.left();
    double y = above.bottom() + 0.5 * th;
    const QString scale = QStringLiteral("Масштаб %1, размеры в мм").arg(layout.scaleText);
    layout.texts.push_back(
        placedText(frame, QPointF(left, y), scale, Qt::AlignLeft | Qt::AlignTop));
    // The bar beside the scale where there is room for it, otherwise below.
    const double width = frame.area.width() - th, barTextRoom = 5 * th;
    QPointF barStart(left + LabelBox(layout.texts.back(), th).width() + th, y + 0.5 * th);
    if (width - (barStart.x() - left) - barTextRoom < width / 6)
        barStart = QPointF(left, y + 1.7 * th);
    const double room = width - (barStart.x() - left) - barTextRoom;
    const double barLength = NiceNumberAtMost(std::min(frame.area.width() / 4, room) / s);
    layout.scaleBar = QLineF(barStart, barStart + QPointF(barLength * s, 0));
    layout.texts.push_back(placedText(frame, layout.scaleBar.p2() + QPointF(0.5 * th, 0),
                                      FromUtf8(figures.format(barLength)) + QStringLiteral(" мм"),
                                      Qt::AlignLeft | Qt::AlignVCenter));
    y = barStart.y() + 0.8 * th;
    const QString coils[] = {
        QStringLiteral("Катушка настройки: витков %1, шаг %2 мм")
            .arg(figures.turns(coil.turns), figures.length(pitchMm)),
        QStringLiteral("Фазирующая катушка (на цилиндре): витков %1, длина провода %2 мм")
            .arg(figures.turns(ReportFigure::PhasingTurns),
                 figures.length(ReportFigure::PhasingWireLength)),
    };
    for (const QString& coil : coils)
        for (const QString& line : wrapped(coil, width, frame)) {
            layout.texts.push_back(
                placedText(frame, QPointF(left, y), line, Qt::AlignLeft | Qt::AlignTop));
            y += 1.1 * th;
        }
}

// The drawing at `ratio`, not yet moved into its frame; whether a label found no free place.
bool layOutAt(AntennaDrawingLayout& layout, double ratio, const Sizes& mm, const Figures& figures,
              const DesignInputs& inputs, const fullwave::CoilToWind& coil,
              const DrawingFrame& frame) {
    layout.ratio = ratio;
    layout.scale = ratio * frame.unitsPerMm;
    layout.scaleText = FromUtf8(ScaleText(ratio, figures.separator()));
    Builder builder(layout, frame);
    drawAntenna(layout, builder, mm, figures, coil.turns, inputs.WindingPitch, frame);
    drawFlatVariant(layout, builder, mm, figures);
    addFooter(layout, figures, coil, inputs.WindingPitch, frame);
    const double margin = frame.textHeight / 2;
    layout.bounds = extentOf(layout).adjusted(-margin, -margin, margin, margin);
    return builder.crowded();
}

void moveBy(AntennaDrawingLayout& layout, QPointF offset) {
    for (QRectF* body : {&layout.coil, &layout.lowerCylinder, &layout.upperCylinder,
                         &layout.leftArm, &layout.rightArm, &layout.bounds})
        body->translate(offset);
    for (QLineF& stroke : layout.coilStrokes)
        stroke.translate(offset);
    for (Dimension& d : layout.dimensions) {
        d.line.translate(offset);
        d.label.at += offset;
        for (QLineF& line : d.extensionLines)
            line.translate(offset);
        if (!d.leader.isNull())
            d.leader.translate(offset);
    }
    layout.scaleBar.translate(offset);
    for (PlacedText& text : layout.texts)
        text.at += offset;
}

// The largest scale at which a drawing fits its room with every label free: down in leaps
// while it does not fit, each leap aimed by how the drawing's size changed between the last
// two scales, then up a step at a time while the next one fits.
class ScaleSearch {
public:
    explicit ScaleSearch(QSizeF room) : room_(room) {}

    // Takes the drawing at the last scale tried; the next scale to try, or 0 to stop.
    double next(AntennaDrawingLayout tried, bool crowded, ScaleSteps steps, double largest) {
        const double ratio = tried.ratio;
        const QSizeF size = tried.bounds.size();
        const bool fits = size.width() <= room_.width() && size.height() <= room_.height();
        if (fits && !crowded) {
            best_ = std::move(tried);
            const double above = ScaleAbove(ratio, steps);
            return above < tooLarge_ && above <= largest ? above : 0;
        }
        if (fits && !crowdedFit_)
            crowdedFit_ = std::move(tried);
        tooLarge_ = std::min(tooLarge_, ratio);
        if (best_)
            return 0;
        // Never above what shrinking the whole drawing in proportion would need.
        double aim = ratio * std::min(room_.width() / size.width(), room_.height() / size.height());
        if (last_) {
            aim = std::min({aim, aimed(ratio, size.width(), last_->width(), room_.width()),
                            aimed(ratio, size.height(), last_->height(), room_.height())});
        }
        last_ = size;
        lastRatio_ = ratio;
        return ScaleAtMost(std::min(aim, ratio * (1 - 1e-6)), steps);
    }
    std::optional<AntennaDrawingLayout> found() const { return best_ ? best_ : crowdedFit_; }

private:
    // The scale at which a length, `now` at `ratio` and `before` at the last scale, meets
    // `room` were it to go on changing in proportion; no limit where it fits or did not shrink.
    double aimed(double ratio, double now, double before, double room) const {
        const double slope = (before - now) / (lastRatio_ - ratio);
        const double at = ratio - (now - room) / slope;
        // A length that barely changed says nothing of where it would fit.
        if (now <= room || !(before - now > 1e-6 * now) || !(at > 0))
            return std::numeric_limits<double>::infinity();
        return at;
    }

    QSizeF room_;
    std::optional<AntennaDrawingLayout> best_, crowdedFit_;
    std::optional<QSizeF> last_; // the size at the last scale that did not fit
    double lastRatio_ = 0;
    double tooLarge_ = std::numeric_limits<double>::infinity();
};

} // namespace

AntennaDrawingLayout LayOutAntennaDrawing(const DesignInputs& inputs, const DesignResults& results,
                                          const fullwave::CoilToWind& coil,
                                          const QString& decimalSeparator,
                                          const DrawingFrame& frame, ScaleSteps steps,
                                          double largestRatio) {
    AntennaDrawingLayout layout;
    layout.area = frame.area;
    layout.textHeight = frame.textHeight;
    const Figures figures(inputs, results, decimalSeparator);
    const Sizes mm = sizesOf(figures, coil);
    layout.unavailable = whyNotDrawable(mm, figures);
    if (!layout.unavailable.isEmpty())
        return layout;
    const QSizeF room = frame.area.size();
    // The antennas side by side fill the frame at most: the start of the search.
    const double across =
        std::max(mm.turnDiameter, mm.cylinderDiameter) + 2 * mm.armHorizontal + mm.armSpacing;
    const double fitting =
        std::min(room.width() / across, room.height() / std::max(mm.total, mm.armVertical));
    double ratio = ScaleAtMost(std::min(fitting / frame.unitsPerMm, largestRatio), steps);
    if (ratio > LargestDrawingRatio || (ratio > 0 && ratio < SmallestRatio)) {
        layout.unavailable =
            QStringLiteral("Чертёж в масштабе невозможен: общая длина %1 мм вне пределов, "
                           "которые можно изобразить.")
                .arg(figures.text(mm.total));
        return layout;
    }
    ScaleSearch search(room);
    for (int attempt = 0; attempt < ScaleAttempts && ratio >= SmallestRatio; ++attempt) {
        AntennaDrawingLayout at = layout;
        const bool clash = layOutAt(at, ratio, mm, figures, inputs, coil, frame);
        ratio = search.next(std::move(at), clash, steps, largestRatio);
        if (!(ratio > 0))
            break;
    }
    if (std::optional<AntennaDrawingLayout> found = search.found()) {
        moveBy(*found, frame.area.center() - found->bounds.center());
        return *found;
    }
    layout.unavailable = QStringLiteral("Слишком мало места для чертежа.");
    return layout;
}

} // namespace drimvale
