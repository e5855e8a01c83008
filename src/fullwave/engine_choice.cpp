// SPDX-License-Identifier: MIT
#include "engine_choice.h"

namespace drimvale::fullwave {

EngineOptions ChosenEngine() {
    EngineOptions engine;
    const QString program = qEnvironmentVariable("DRIMVALE_NEC2C");
    if (!program.isEmpty())
        engine.program = program;
    return engine;
}

bool EngineOfTheUsersChoice(const EngineOptions& engine) {
    return engine.program != EngineOptions().program;
}

} // namespace drimvale::fullwave
