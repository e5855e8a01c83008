// SPDX-License-Identifier: MIT
// Where a drawing's labels go: each takes the first of its possible places that meets no
// label placed before it, no line and no body, so that every figure can be read.
#pragma once

#include "drawing_frame.h"

#include <QLineF>
#include <QPolygonF>
#include <QRectF>

#include <vector>

namespace drimvale {

// The box a label takes on the drawing, never smaller than the painted text: its measured
// width with a little room, or where it was not measured a generous judgement (0.6 of the
// text height a character and one text height more).
QRectF LabelBox(const PlacedText& label, double textHeight);

// A dimension's filled arrowhead at `tip`, pointing away from `from`: a triangle 0.6 text
// heights long, or half the line where that is shorter.
QPolygonF ArrowHead(QPointF tip, QPointF from, double textHeight);

// The strokes of a dimension: its line, its extension lines and the edges of both arrowheads.
std::vector<QLineF> DimensionStrokes(const QLineF& line, const std::vector<QLineF>& extensionLines,
                                     double textHeight);

// A place a label may take, with the leader that ties it to what it names; the leader is null
// where the label sits beside its line.
struct LabelSpot {
    PlacedText text;
    QLineF leader;
};

// The places for `label`, the measure of a dimension line, best first: along the line between its
// arrows, then on the line beyond either arrow, then ever further out on `side` (+1: right of
// a vertical line, below a horizontal one; -1 the other way) with a leader to the line's middle.
std::vector<LabelSpot> DimensionLabelSpots(const QLineF& line, const PlacedText& label, int side,
                                           double textHeight);

// The places for `label`, a title above a rectangle: centred over it, then from either edge, then
// higher up.
std::vector<LabelSpot> TitleSpots(const QRectF& over, const PlacedText& label, double textHeight);

// Places labels one after another, each where it meets nothing placed or drawn before it.
class LabelPlacer {
public:
    explicit LabelPlacer(double textHeight) : textHeight_(textHeight) {}

    void addBody(const QRectF& body) { boxes_.push_back(body); }
    // The line, its extension lines and its arrowheads.
    void addDimensionLines(const QLineF& line, const std::vector<QLineF>& extensionLines);

    // The first of `spots` that is free, which from now on is taken; where none is, the
    // first, and `crowded()` says so.
    LabelSpot place(const std::vector<LabelSpot>& spots);
    bool crowded() const { return crowded_; }

private:
    bool isFree(const LabelSpot& spot) const;

    double textHeight_;
    std::vector<QRectF> boxes_; // bodies and labels placed
    std::vector<QLineF> lines_; // lines drawn, leaders too
    bool crowded_ = false;
};

// Whether the segment `line` has a point in `box`, its edges included.
bool SegmentMeetsBox(const QLineF& line, const QRectF& box);

} // namespace drimvale
