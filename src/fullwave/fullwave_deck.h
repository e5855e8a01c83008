// SPDX-License-Identifier: MIT
// The NEC-2 deck of a design's radiator: the two cylinders as wire cages, fed across the gap,
// swept over 0.5-3 times the design frequency and then solved at the frequency with a
// radiation pattern. NEC-2 checks none of its own validity rules, so this generator does and
// refuses a design it cannot represent.
#pragma once

#include "design_model.h"

#include <QString>
#include <QStringList>

#include <vector>

namespace drimvale::fullwave {

enum class Ground {
    FreeSpace,
    Perfect,     // a perfectly conducting plane
    AverageSoil, // relative permittivity 13, conductivity 0.005 S/m (Sommerfeld solution)
};

struct Surroundings {
    Ground ground = Ground::FreeSpace;
    double heightM = 0; // over ground: the gap's centre above it; the antenna stands vertical

    bool operator==(const Surroundings&) const = default;
};

// The highest the antenna may stand over ground, in metres. The engine adds the height to
// every wire end in doubles, which blurs each segment by the height times 2^-52: against free
// space, 13 mm segments came out 1.4e-4 off at 1e10 m and 1.3 mm ones 1.6e-5 off at 1e8 m.
// Up to this height even a 1 mm cylinder's segments stay within 1e-6, a tenth of the last
// digit the engine prints. How low it may stand is the design's: RadiatorDeck says.
inline constexpr double HighestHeightM = 1e6;
// Whether the deck represents the antenna at `heightM` over ground: above 0, at most the
// highest.
bool HeightRepresentable(double heightM);

// What the engine's output is read against: the deck's own frequencies (the output prints
// only five digits) and the order of its solutions.
struct DeckLayout {
    // The bare radiator without a pattern; then the design frequency alone with the pattern
    // in the surroundings.
    std::vector<double> sweepMhz;
    // Over ground the pattern covers the upper half of space, and a last solution in free
    // space gives the self-check its pattern.
    bool overGround = false;
};

struct Deck {
    QString text;    // empty when refused
    QString refusal; // why the design cannot be represented; empty when it can
    DeckLayout layout;
};

// The deck of a design's radiator: the cylinders' diameter and length and the gap (one
// diameter, as the model's overall length has it) come from the inputs alone.
Deck RadiatorDeck(const DesignInputs& inputs, const Surroundings& surroundings);

// The names the command line and the window choose a ground by, and back.
const char* GroundName(Ground ground);
bool GroundNamed(const QString& name, Ground& ground);
// Every ground's name, free space first.
QStringList GroundNames();

} // namespace drimvale::fullwave
