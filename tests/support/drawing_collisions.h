// SPDX-License-Identifier: MIT
// What a drawing's layout lets collide, found apart from the layout's own search: labels
// over labels, labels over lines, arrowheads or the antenna.
#pragma once

#include "antenna_drawing.h"

#include <QStringList>

namespace drimvale::testing {

// Every collision in `layout`, each said in words; empty when there is none.
QStringList DrawingCollisions(const AntennaDrawingLayout& layout);

} // namespace drimvale::testing
