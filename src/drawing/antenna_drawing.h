// SPDX-License-Identifier: MIT
// The antenna drawn to scale, as geometry: the cylinder antenna along its axis (tuning coil,
// a gap of one cylinder diameter, the lower cylinder, another such gap, the upper cylinder)
// with the flat variant beside it, their dimensions in millimetres to what a rule reads, a
// scale bar and the scale stated. Every label is placed clear of every other label and every
// line. Device units throughout, y downwards.
#pragma once

#include "coil_to_wind.h"
#include "design_model.h"
#include "drawing_frame.h"
#include "drawing_scale.h"
#include "label_placement.h"

#include <QLineF>
#include <QRectF>
#include <QSizeF>
#include <QString>

#include <vector>

namespace drimvale {

// A dimension: the line between two arrow tips and the measure written along it, or outside
// with a leader where it does not fit between the arrows.
struct Dimension {
    QLineF line;
    PlacedText label;
    std::vector<QLineF> extensionLines; // from the measured edges to the dimension line
    QLineF leader;                      // null where the label sits by its line
};

// The smallest frame, in text heights, in which the drawing of any design keeps every label
// clear.
constexpr QSizeF SmallestDrawingFrame(26, 16.5);

// Beyond this a drawing would need a scale no one can read.
constexpr double LargestDrawingRatio = 1e6;

struct AntennaDrawingLayout {
    QRectF area;
    // Why the design cannot be drawn; empty when it can. Nothing else is set then.
    QString unavailable;
    double textHeight = 0; // of the frame it was laid out in

    double ratio = 0;  // paper (or screen) millimetres per millimetre of the antenna
    QString scaleText; // "1:2"
    double scale = 0;  // device units per millimetre of the antenna

    QRectF coil;
    std::vector<QLineF> coilStrokes; // its turns, or hatching where they cannot be told apart
    bool coilHatched = false;
    QRectF lowerCylinder;
    QRectF upperCylinder;
    QRectF leftArm; // the flat variant
    QRectF rightArm;

    std::vector<Dimension> dimensions; // the overall length first
    QLineF scaleBar;
    std::vector<PlacedText> texts; // titles, the scale, the scale bar's length, the coils
    // What the drawing covers, its labels' boxes (LabelBox) included.
    QRectF bounds;

    // From the bottom of the coil to the top of the upper cylinder, in antenna millimetres.
    double overallLengthMm() const { return (coil.bottom() - upperCylinder.top()) / scale; }
};

// At the largest scale of `steps` at which the whole drawing fits the frame's area.
// `largestRatio` caps the scale, in paper millimetres per millimetre of the antenna: 1 on
// paper, where a builder measures off the drawing and an enlargement would mislead. The
// tuning coil drawn, measured and labelled is `coil`, the coil to wind; the overall length
// grows or shrinks with it.
AntennaDrawingLayout LayOutAntennaDrawing(const DesignInputs& inputs, const DesignResults& results,
                                          const fullwave::CoilToWind& coil,
                                          const QString& decimalSeparator,
                                          const DrawingFrame& frame,
                                          ScaleSteps steps = ScaleSteps::TwoDigits,
                                          double largestRatio = LargestDrawingRatio);

// Every label of a layout: the dimensions' measures and the texts.
std::vector<PlacedText> DrawingLabels(const AntennaDrawingLayout& layout);

// Every stroke of a layout: the bodies' outlines, the coil's turns, the dimension, extension
// and leader lines, the arrowheads' edges and the scale bar with its end ticks.
std::vector<QLineF> DrawingLines(const AntennaDrawingLayout& layout);

// The scale bar's end ticks.
std::vector<QLineF> ScaleBarTicks(const AntennaDrawingLayout& layout);

} // namespace drimvale
