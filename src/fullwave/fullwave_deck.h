// SPDX-License-Identifier: MIT
// The NEC-2 deck of a design's radiator: the two cylinders as wire cages, fed across the gap,
// swept over 0.5-3 times the design frequency and then solved at the frequency with a
// radiation pattern. NEC-2 checks none of its own validity rules, so this generator does and
// refuses a design it cannot represent.
#pragma once

#include "design_model.h"

#include <QString>
#include <QStringList>

#include <complex>
#include <vector>

namespace drimvale::fullwave {

enum class Ground {
    FreeSpace,
    Perfect,     // a perfectly conducting plane
    AverageSoil, // relative permittivity 13, conductivity 0.005 S/m (Sommerfeld solution)
};

enum class FeedLineEnd {
    Free,   // hanging free
    Ground, // run down to the ground: the antenna's height sets its length
};

// The coax's braid, outside, joined to the lower cylinder's bottom and running down the
// antenna's axis; what flows inside the coax does not radiate. A choke at its top is an
// impedance in series with it at the design frequency.
struct FeedLine {
    double lengthM = 0; // 0: no feed line (unless run down to the ground)
    FeedLineEnd end = FeedLineEnd::Free;
    double diameterMm = 5; // the cable's outer diameter (RG-58)
    double chokeOhm = 0;   // R + jX; none where both are 0
    double chokeReactanceOhm = 0;

    bool present() const { return end == FeedLineEnd::Ground || lengthM > 0; }
    bool choked() const { return chokeOhm != 0 || chokeReactanceOhm != 0; }
    bool operator==(const FeedLine&) const = default;
};

struct Surroundings {
    Ground ground = Ground::FreeSpace;
    double heightM = 0; // over ground: the gap's centre above it; the antenna stands vertical
    FeedLine feedLine = {};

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
// A segment of the deck, in the order the engine numbers them: its centre and its length
// along its direction, in metres.
struct DeckSegment {
    double x, y, z;
    double dx, dy, dz;
    bool onFeedLine;
};

struct DeckLayout {
    // The radiator without a pattern; then the design frequency alone with the pattern
    // in the surroundings.
    std::vector<double> sweepMhz;
    // Over ground the pattern covers the upper half of space.
    bool overGround = false;
    // A last solution, lossless in free space, gives the self-check its pattern: over ground,
    // and where a choke dissipates.
    bool selfCheckApart = false;
    // With the feed line: the design frequency's solution prints its currents, on these
    // segments.
    std::vector<DeckSegment> segments;
};

struct Deck {
    QString text;    // empty when refused
    QString refusal; // why the design cannot be represented; empty when it can
    DeckLayout layout;
};

// The deck of a design's radiator: the cylinders' diameter and length and the gap (one
// diameter, as the model's overall length has it) come from the inputs alone.
// The feed line of the surroundings is not part of it.
Deck RadiatorDeck(const DesignInputs& inputs, const Surroundings& surroundings);

// The radiator with the surroundings' feed line, swept more densely around the design
// frequency, where the coax's resonances make its impedance vary fast.
Deck FeedLineDeck(const DesignInputs& inputs, const Surroundings& surroundings);

// The antenna as a NEC-2 user expects it: one source where the transmitter connects, across
// the gap, the coil `coilOhm` as a load at the design frequency in series with it, the
// capacitance `capacitanceAcrossF` across the gap, the feed line where the surroundings have
// one; solved at the design frequency with a pattern. Its input impedance is the antenna's.
Deck AntennaDeck(const DesignInputs& inputs, const Surroundings& surroundings,
                 std::complex<double> coilOhm, double capacitanceAcrossF);

// The feed line's length in metres: given, or over ground down to it.
double FeedLineLengthM(const DesignInputs& inputs, const Surroundings& surroundings);

// The names the command line and the window choose a ground by, and back.
const char* GroundName(Ground ground);
bool GroundNamed(const QString& name, Ground& ground);
// Every ground's name, free space first.
QStringList GroundNames();

} // namespace drimvale::fullwave
