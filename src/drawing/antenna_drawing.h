// SPDX-License-Identifier: MIT
// The antenna drawn to scale, as geometry: the cylinder antenna along its axis (tuning coil,
// a gap of one cylinder diameter, the lower cylinder, another such gap, the upper cylinder)
// with the flat variant beside it, their dimensions in millimetres as the report writes
// them, a scale bar and the scale stated. Device units throughout, y downwards.
#pragma once

#include "design_model.h"
#include "drawing_frame.h"

#include <QLineF>
#include <QRectF>
#include <QString>

#include <vector>

namespace drimvale {

// A dimension: the line between two arrow tips and the measure written along it, or beside
// its middle where it does not fit between the arrows.
struct Dimension {
    QLineF line;
    PlacedText label;
    std::vector<QLineF> extensionLines; // from the measured edges to the dimension line
};

// Beyond this a drawing would need a scale no one can read.
constexpr double LargestDrawingRatio = 1e6;

struct AntennaDrawingLayout {
    QRectF area;
    // Why the design cannot be drawn; empty when it can. Nothing else is set then.
    QString unavailable;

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
    std::vector<PlacedText> texts; // titles, the scale, the scale bar's length, the phasing coil
    // What the drawing covers, its texts judged by a generous estimate of their width.
    QRectF bounds;

    // From the bottom of the coil to the top of the upper cylinder, in antenna millimetres.
    double overallLengthMm() const { return (coil.bottom() - upperCylinder.top()) / scale; }
};

// `largestRatio` caps the scale, in paper millimetres per millimetre of the antenna: 1 on
// paper, where a builder measures off the drawing and an enlargement would mislead.
AntennaDrawingLayout LayOutAntennaDrawing(const DesignInputs& inputs, const DesignResults& results,
                                          const QString& decimalSeparator,
                                          const DrawingFrame& frame,
                                          double largestRatio = LargestDrawingRatio);

} // namespace drimvale
