// SPDX-License-Identifier: MIT
// How the antenna is wired, as a schematic (not to scale): the coaxial feed, its braid to one
// radiator (the lower cylinder, or the flat variant's left arm) and its centre through the
// tuning coil, a lead and the phasing coil to the other. For the cylinders the lead runs up
// the axis inside the lower cylinder: that wire in its cylinder is the coaxial capacitance
// the model adds to the antenna's. Plain geometry in device units, y downwards; painted by
// PaintWiringSchematic.
#pragma once

#include "coil_to_wind.h"
#include "design_model.h"
#include "drawing_frame.h"

#include <QLineF>
#include <QPolygonF>
#include <QRectF>
#include <QString>

#include <array>
#include <vector>

class QPainter;

namespace drimvale {

enum class WiringVariant { Cylinders, Flat };

enum class WiringPart {
    Feed,               // the coaxial cable's end: terminals centre, braid
    TuningCoil,         // terminals: the feed's end, the lead's end
    BraidSideRadiator,  // the lower cylinder or the left arm; one terminal, twice
    CentreSideRadiator, // the upper cylinder or the right arm; one terminal, twice
    PhasingCoil,        // terminals: the lead's end, the radiator's end
};

struct WiringElement {
    WiringPart part;
    QRectF body;
    std::array<QPointF, 2> terminals;
    PlacedText label; // beside it, one or two lines
    QLineF leader;    // from the body to its label
};

struct WiringSchematicLayout {
    QRectF area;
    WiringVariant variant = WiringVariant::Cylinders;
    std::vector<WiringElement> elements;
    // Conductors from terminal to terminal; a stretch inside a radiator's body runs hidden
    // within it.
    std::vector<QPolygonF> wires;
    std::vector<PlacedText> texts; // the title
    QRectF bounds;                 // the parts and the texts by a generous estimate

    const WiringElement& element(WiringPart part) const;
};

// The tuning coil's label gives `coil`, the coil to wind.
WiringSchematicLayout LayOutWiringSchematic(const DesignInputs& inputs,
                                            const DesignResults& results,
                                            const fullwave::CoilToWind& coil,
                                            const QString& decimalSeparator,
                                            const DrawingFrame& frame, WiringVariant variant);

// Paints a schematic on any paint device in the painter's font, which sets its line widths.
void PaintWiringSchematic(QPainter& painter, const WiringSchematicLayout& layout);

} // namespace drimvale
