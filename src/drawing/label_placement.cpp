// SPDX-License-Identifier: MIT
#include "label_placement.h"

#include <QTransform>

#include <algorithm>
#include <cmath>
#include <cstdlib>

namespace drimvale {

namespace {

// Room kept between a label and anything else, in text heights.
constexpr double Clearance = 0.1;
// From a line to the label beside it.
constexpr double LabelGap = 0.15;
// From the end of a line to a label beyond it, and that label's leader.
constexpr double BeyondGap = 0.8;
constexpr double ArrowLength = 0.6;
// How far out the search goes, in steps of about a text height.
constexpr int OutwardSteps = 6;
// Counted to either side of the middle, so each outward step has 13 places and the whole search 6
// * 13 = 78.
constexpr int AlongSteps = 6;

// A label's width: its text's advance and a little room, or where the advance was not
// measured a generous judgement from its length.
double labelWidth(const PlacedText& label, double textHeight) {
    // With a text height of 10, a measured advance of 30 gives 34, while an unmeasured text of 5
    // characters gives 30 + 10 = 40.
    return label.width > 0 ? label.width + 0.4 * textHeight
                           : 0.6 * textHeight * static_cast<double>(label.text.size()) + textHeight;
}

// `label` at `at`, aligned and turned so.
PlacedText placed(const PlacedText& label, QPointF at, int alignment, double angle = 0) {
    // Copying the whole label keeps its text and measured width, which LabelBox needs later to
    // size the box.
    PlacedText text = label;
    text.at = at;
    text.alignment = alignment;
    text.angle = angle;
    return text;
}

// Picks the alignment that puts the label's near edge on its point, so that the text extends away
// from the line on either side.
int alignedOn(int side, Qt::Alignment positive, Qt::Alignment negative) {
    return static_cast<int>(side > 0 ? positive : negative);
}

// Beside the line at steps outward and along it, nearest first, each with a leader from the
// line's middle to the label's near edge.
void addOutwardSpots(std::vector<LabelSpot>& spots, const QLineF& line, const PlacedText& label,
                     int side, double th) {
    // An exact comparison, the same as in DimensionLabelSpots, so both treat a line alike; a line
    // that is even slightly slanted counts as horizontal.
    const bool vertical = line.x1() == line.x2();
    const QPointF middle = line.center();
    struct Step {
        int out, along;
    };
    std::vector<Step> steps;
    for (int out = 0; out < OutwardSteps; ++out)
        for (int along = -AlongSteps; along <= AlongSteps; ++along)
            steps.push_back({out, along});
    // Nearness is the sum of steps out and along. The stable sort keeps ties in the order they
    // were generated, so the search starts (0, 0), (0, -1), (0, 1), (1, 0) and equal places never
    // swap between runs.
    std::stable_sort(steps.begin(), steps.end(), [](const Step& a, const Step& b) {
        return a.out + std::abs(a.along) < b.out + std::abs(b.along);
    });
    // Beside a vertical line the labels move by a little more than their own height; beside a
    // horizontal one by half their width, as they are much wider than tall.
    const double alongStep = vertical ? 1.2 * th : labelWidth(label, th) / 2;
    for (const Step& step : steps) {
        // Rows lie 1.2 text heights apart, leaving 0.2 between labels one text height tall. For a
        // vertical line, a text height of 10 and step 2 on side +1, this is (0.8 + 2.4) * 10 = 32
        // units to the right.
        const double out = side * ((vertical ? BeyondGap : 0.7) + step.out * 1.2) * th;
        const double along = step.along * alongStep;
        if (vertical) {
            const QPointF at(middle.x() + out, middle.y() + along);
            // The leader stops 0.1 text heights short of the label's near edge, at half its
            // height; it slants whenever the label has moved along the line.
            spots.push_back(
                {placed(label, at,
                        Qt::AlignVCenter | alignedOn(side, Qt::AlignLeft, Qt::AlignRight)),
                 QLineF(middle, at - QPointF(side * 0.1 * th, 0))});
        } else {
            const QPointF at(middle.x() + along, middle.y() + out);
            spots.push_back(
                {placed(label, at,
                        Qt::AlignHCenter | alignedOn(side, Qt::AlignTop, Qt::AlignBottom)),
                 QLineF(middle, at - QPointF(0, side * 0.1 * th))});
        }
    }
}

} // namespace

// The box is built around the origin in the label's own frame, turned, and only then moved to its
// point, so the turn is about `at`. mapRect returns the upright bounding box: at -90 degrees width
// and height change places, and a box above the origin ends up to its left.
QRectF LabelBox(const PlacedText& label, double textHeight) {
    const double width = labelWidth(label, textHeight);
    const auto alignment = Qt::Alignment::fromInt(label.alignment);
    const double x = alignment & Qt::AlignLeft    ? 0
                     : alignment & Qt::AlignRight ? -width
                                                  : -width / 2;
    const double y = alignment & Qt::AlignTop      ? 0
                     : alignment & Qt::AlignBottom ? -textHeight
                                                   : -textHeight / 2;
    return QTransform()
        .rotate(label.angle)
        .mapRect(QRectF(x, y, width, textHeight))
        .translated(label.at);
}

QPolygonF ArrowHead(QPointF tip, QPointF from, double textHeight) {
    const QLineF back(tip, from);
    // A line without length has no direction to point in; the empty polygon also avoids dividing
    // by zero below, and callers simply get no edges from it.
    if (!(back.length() > 0))
        return {};
    const QPointF unit = (from - tip) / back.length();
    const QPointF normal(-unit.y(), unit.x());
    // The cap at half the line keeps the two heads of a short dimension from overlapping: with a
    // text height of 10, a line of 8 gets heads of 4 instead of 6.
    const double length = std::min(ArrowLength * textHeight, back.length() / 2);
    return QPolygonF({tip + unit * length + normal * length / 3, tip,
                      tip + unit * length - normal * length / 3});
}

std::vector<QLineF> DimensionStrokes(const QLineF& line, const std::vector<QLineF>& extensionLines,
                                     double textHeight) {
    std::vector<QLineF> strokes{line};
    strokes.insert(strokes.end(), extensionLines.begin(), extensionLines.end());
    // The index wraps round to close each triangle, giving three edges per head. An empty head
    // adds nothing.
    for (const QPolygonF& head :
         {ArrowHead(line.p1(), line.p2(), textHeight), ArrowHead(line.p2(), line.p1(), textHeight)})
        for (qsizetype i = 0; i < head.size(); ++i)
            strokes.emplace_back(head[i], head[(i + 1) % head.size()]);
    return strokes;
}

// The order is a ranking, because LabelPlacer::place takes the first free spot and falls back on
// the very first when none is free.
std::vector<LabelSpot> DimensionLabelSpots(const QLineF& line, const PlacedText& label, int side,
                                           double th) {
    std::vector<LabelSpot> spots;
    const QPointF middle = line.center();
    const bool vertical = line.x1() == line.x2();
    if (vertical) {
        const double top = std::min(line.y1(), line.y2()), bottom = std::max(line.y1(), line.y2());
        const double x = line.x1();
        // Turned by -90 degrees, the text's top faces left and its bottom right, which is why
        // AlignTop puts the label right of the line and AlignBottom left of it. The gap of 0.15
        // text heights exceeds the clearance of 0.1, so the label does not collide with its own
        // line.
        spots.push_back(
            {placed(label, middle + QPointF(side * LabelGap * th, 0),
                    Qt::AlignHCenter | alignedOn(side, Qt::AlignTop, Qt::AlignBottom), -90),
             {}});
        // Device y grows downwards, so `top` is the smaller y. The leader prolongs the line by 0.7
        // text heights and the label begins at 0.8.
        spots.push_back(
            {placed(label, QPointF(x, top - BeyondGap * th), Qt::AlignHCenter | Qt::AlignBottom),
             QLineF(x, top, x, top - (BeyondGap - 0.1) * th)});
        spots.push_back(
            {placed(label, QPointF(x, bottom + BeyondGap * th), Qt::AlignHCenter | Qt::AlignTop),
             QLineF(x, bottom, x, bottom + (BeyondGap - 0.1) * th)});
    } else {
        const double left = std::min(line.x1(), line.x2()), right = std::max(line.x1(), line.x2());
        const double y = line.y1();
        spots.push_back({placed(label, middle + QPointF(0, side * LabelGap * th),
                                Qt::AlignHCenter | alignedOn(side, Qt::AlignTop, Qt::AlignBottom)),
                         {}});
        // The right end is tried before the left; neither depends on `side`.
        spots.push_back(
            {placed(label, QPointF(right + BeyondGap * th, y), Qt::AlignLeft | Qt::AlignVCenter),
             QLineF(right, y, right + (BeyondGap - 0.1) * th, y)});
        spots.push_back(
            {placed(label, QPointF(left - BeyondGap * th, y), Qt::AlignRight | Qt::AlignVCenter),
             QLineF(left, y, left - (BeyondGap - 0.1) * th, y)});
    }
    addOutwardSpots(spots, line, label, side, th);
    return spots;
}

// Six heights with three places each, the lowest 0.5 text heights above the rectangle and each
// next one 1.2 higher. The labels stand on these heights by their bottom edge and have no leader.
std::vector<LabelSpot> TitleSpots(const QRectF& over, const PlacedText& label, double th) {
    std::vector<LabelSpot> spots;
    for (int up = 0; up < OutwardSteps; ++up) {
        const double y = over.top() - (0.5 + 1.2 * up) * th;
        spots.push_back(
            {placed(label, QPointF(over.center().x(), y), Qt::AlignHCenter | Qt::AlignBottom), {}});
        spots.push_back(
            {placed(label, QPointF(over.left(), y), Qt::AlignLeft | Qt::AlignBottom), {}});
        spots.push_back(
            {placed(label, QPointF(over.right(), y), Qt::AlignRight | Qt::AlignBottom), {}});
    }
    return spots;
}

// Lines block only labels placed after this call, so add them before placing whatever must avoid
// them.
void LabelPlacer::addDimensionLines(const QLineF& line, const std::vector<QLineF>& extensionLines) {
    const std::vector<QLineF> strokes = DimensionStrokes(line, extensionLines, textHeight_);
    lines_.insert(lines_.end(), strokes.begin(), strokes.end());
}

bool LabelPlacer::isFree(const LabelSpot& spot) const {
    // The margin goes on the candidate alone, as the stored boxes are kept without it; adding it
    // to both would double the distance.
    const double c = Clearance * textHeight_;
    const QRectF box = LabelBox(spot.text, textHeight_).adjusted(-c, -c, c, c);
    for (const QRectF& taken : boxes_)
        if (box.intersects(taken) || (!spot.leader.isNull() && SegmentMeetsBox(spot.leader, taken)))
            return false;
    // Only the label's box is tested against the lines, not its leader: a leader starts on its own
    // dimension line and would otherwise always collide.
    return std::none_of(lines_.begin(), lines_.end(),
                        [&box](const QLineF& line) { return SegmentMeetsBox(line, box); });
}

// Earlier calls win, so the order of calls decides which labels get their best places. `spots`
// must hold at least one entry, since the fallback returns the first.
LabelSpot LabelPlacer::place(const std::vector<LabelSpot>& spots) {
    auto free = std::find_if(spots.begin(), spots.end(),
                             [this](const LabelSpot& spot) { return isFree(spot); });
    if (free == spots.end()) {
        // Stays set for the life of the placer, so one query after the last label covers them all.
        crowded_ = true;
        free = spots.begin();
    }
    boxes_.push_back(LabelBox(free->text, textHeight_));
    // From here on the leader counts as a drawn line that later labels must keep off.
    if (!free->leader.isNull())
        lines_.push_back(free->leader);
    return *free;
}

bool SegmentMeetsBox(const QLineF& line, const QRectF& box) {
    // Liang-Barsky: the part of the segment's parameter range [0, 1] inside each slab.
    double enter = 0, leave = 1;
    const double d[2] = {line.dx(), line.dy()};
    const double from[2] = {line.x1(), line.y1()};
    const double low[2] = {box.left(), box.top()}, high[2] = {box.right(), box.bottom()};
    for (int axis = 0; axis < 2; ++axis) {
        // A segment parallel to this slab has no crossing to compute, and dividing would be by
        // zero; it either lies within the slab throughout or misses the box. A segment of zero
        // length is thus tested as a point.
        if (d[axis] == 0) {
            if (from[axis] < low[axis] || from[axis] > high[axis])
                return false;
            continue;
        }
        double t1 = (low[axis] - from[axis]) / d[axis], t2 = (high[axis] - from[axis]) / d[axis];
        if (t1 > t2)
            std::swap(t1, t2);
        // What remains is the part inside both slabs. From (0, 5) to (20, 5) against x from 5 to
        // 10, it runs from 0.25 to 0.5 and meets the box; against x from 30 to 40, `enter` becomes
        // 1.5, past `leave` at 1, and it misses. Equal values are a mere touch, which counts as
        // meeting.
        enter = std::max(enter, t1);
        leave = std::min(leave, t2);
        if (enter > leave)
            return false;
    }
    return true;
}

} // namespace drimvale
