// SPDX-License-Identifier: MIT
// Which NEC-2 engine the window and the tool run: the user may name one of their own.
#pragma once

#include "nec_runner.h"

namespace drimvale::fullwave {

// nec2c from PATH, or the program the environment variable DRIMVALE_NEC2C names (a name
// looked up in PATH or a path).
EngineOptions ChosenEngine();

// Whether `engine` runs another program than nec2c, as DRIMVALE_NEC2C chooses.
bool EngineOfTheUsersChoice(const EngineOptions& engine);

} // namespace drimvale::fullwave
