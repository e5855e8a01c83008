// SPDX-License-Identifier: MIT
// The matching networks as schematics, side by side: the antenna on the left, the
// transmitter on the right, each part drawn where it goes with its value, its nearest E12
// value and its voltage at the power. Device units, y down.
#pragma once

#include "drawing_frame.h"
#include "matching_network.h"

#include <QLineF>

#include <vector>

namespace drimvale {

enum class SchematicPart { Inductor, Capacitor };

struct SchematicComponent {
    SchematicPart kind;
    QLineF span; // from terminal to terminal
};

struct MatchingSchematicLayout {
    QRectF area;
    QString unavailable; // why there is nothing to draw; empty otherwise
    std::vector<QLineF> wires;
    std::vector<QRectF> boxes; // the antenna and the transmitter of each network
    std::vector<SchematicComponent> components;
    std::vector<PlacedText> texts;
};

// Where a network's shunt part stands, which tells its two arrangements of the same parts
// apart, in Russian: "параллельная у антенны", "одна последовательная"…; `between` after its
// first word.
QString NetworkArrangement(const LNetwork& network, QChar between = u' ');

// Up to four networks in a grid of two columns, numbered from `firstNumber` as the lists of
// them number them; `load` and `z0` are what each matches.
MatchingSchematicLayout LayOutMatchingSchematics(const std::vector<LNetwork>& networks, Ohms load,
                                                 double z0, const QString& decimalSeparator,
                                                 const DrawingFrame& frame,
                                                 std::size_t firstNumber = 1);

} // namespace drimvale
