// SPDX-License-Identifier: MIT
// The program's pictures, drawn once and rendered at the sizes the program shows them.
#pragma once

#include <QIcon>

namespace drimvale {

QIcon ProgramIcon();   // two cylinders with the coil between them
QIcon CalculateIcon(); // a green double check mark
QIcon DoorIcon();      // the way out

} // namespace drimvale
