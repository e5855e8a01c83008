// SPDX-License-Identifier: MIT
// NEC-2 cards the tests write themselves, apart from the check's deck generator: a design's
// two cylinders as cages of 12 wires written out wire by wire (no symmetry card), fed across
// the gap.
#pragma once

#include "design_model.h"

#include <QString>

namespace drimvale::testing {

inline constexpr int WrittenOutCageWires = 12;

// A number as a card field.
QString NecNumber(double value);

QString NecWireCard(int tag, long segments, double x1, double y1, double z1, double x2, double y2,
                    double z2, double radius);

// The two cylinders as cages of 12 wires joined by chords at their ends, one diameter apart:
// the gap wires are tags 1 to 12, the cage's wires follow up to WrittenOutCageTags.
QString WrittenOutCageCards(const DesignInputs& inputs);
inline constexpr int WrittenOutCageTags = WrittenOutCageWires * 7;

} // namespace drimvale::testing
