// SPDX-License-Identifier: MIT
// The grounds' names, as the tool and the project files write them.
#include "fullwave_deck.h"

namespace drimvale::fullwave {

namespace {

constexpr Ground Grounds[] = {Ground::FreeSpace, Ground::Perfect, Ground::AverageSoil};

} // namespace

const char* GroundName(Ground ground) {
    switch (ground) {
    case Ground::Perfect:
        return "perfect";
    case Ground::AverageSoil:
        return "average";
    case Ground::FreeSpace:
        break;
    }
    return "free";
}

QStringList GroundNames() {
    QStringList names;
    for (Ground ground : Grounds)
        names << GroundName(ground);
    return names;
}

bool GroundNamed(const QString& name, Ground& ground) {
    for (Ground candidate : Grounds)
        if (name == QLatin1String(GroundName(candidate))) {
            ground = candidate;
            return true;
        }
    return false;
}

} // namespace drimvale::fullwave
