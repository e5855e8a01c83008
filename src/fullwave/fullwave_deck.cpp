// SPDX-License-Identifier: MIT
#include "fullwave_deck.h"

#include "fullwave_text.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace drimvale::fullwave {

namespace {

// A cage of 12 wires converges where 8 do not and 16 or 24 change the capacitance by under
// 1 %; written as one sector that GR repeats, the engine uses the symmetry (10 times faster).
constexpr int CageWires = 12;
constexpr double SectorRad = 2 * std::numbers::pi / CageWires;
constexpr int WiresPerSector = 7; // two cylinder wires, the gap wire, four end chords
constexpr int SweepPoints = 26;
constexpr double SweepLowest = 0.5, SweepHighest = 3.0; // times the design frequency
constexpr double SpeedOfLightMps = 299792458.0;
// The thin-wire kernel holds while a segment is at least 8 radii long and at most a tenth
// of a wavelength (NEC-2 user's guide, part III, "segmentation").
constexpr double ShortestSegmentInRadii = 8;
constexpr double LongestSegmentInWavelengths = 0.1;
// The matrix grows as the square of the segments: beyond this the run would need gigabytes.
constexpr int MostSegmentsPerCylinderWire = 200;

QString number(double value) {
    return QString::number(value, 'g', 9);
}

struct Point {
    double x, y, z;
};

QString wireCard(int tag, int segments, Point from, Point to, double radius) {
    return QStringLiteral("GW %1 %2 %3 %4 %5 %6 %7 %8 %9\n")
        .arg(tag)
        .arg(segments)
        .arg(number(from.x), number(from.y), number(from.z), number(to.x), number(to.y),
             number(to.z), number(radius));
}

Deck refused(const QString& why) {
    return Deck{{}, why, {}};
}

} // namespace

bool HeightRepresentable(double heightM) {
    return heightM > 0 && heightM <= HighestHeightM; // false for NaN
}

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

namespace {

constexpr Ground Grounds[] = {Ground::FreeSpace, Ground::Perfect, Ground::AverageSoil};

} // namespace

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

namespace {

// The cage the cylinders are represented by, in metres.
struct Cage {
    double frequencyMhz, diameterM, cylinderM;
    double radiusM, chordM, wireRadiusM;

    // The gap between the cylinders is as long as a cylinder is wide.
    double gapM() const { return diameterM; }
    // Segments a chord long along each cylinder wire; for finite, positive sizes only.
    long cylinderSegments() const { return std::max(1L, std::lround(cylinderM / chordM)); }
};

Cage cageOf(const DesignInputs& inputs) {
    Cage cage{};
    cage.frequencyMhz = inputs.Frequency;
    cage.diameterM = inputs.CylinderDiameter / 1000;
    cage.cylinderM = inputs.LengthRatio * cage.diameterM;
    cage.radiusM = cage.diameterM / 2;
    cage.chordM = 2 * cage.radiusM * std::sin(SectorRad / 2);
    cage.wireRadiusM = cage.chordM / 24;
    return cage;
}

// Why the engine cannot solve the cage within its validity rules, or nothing.
QString refusalOf(const Cage& cage, const Surroundings& surroundings) {
    if (!(std::isfinite(cage.frequencyMhz) && cage.frequencyMhz > 0 &&
          std::isfinite(cage.diameterM) && cage.diameterM > 0 && std::isfinite(cage.cylinderM) &&
          cage.cylinderM > 0))
        return tr("the frequency, the cylinder diameter and the length ratio must be positive");
    const long cylinderSegments = cage.cylinderSegments();
    if (cylinderSegments > MostSegmentsPerCylinderWire)
        return tr("the cylinders are too long for their diameter to be solved (length ratio at "
                  "most %1)")
            .arg(std::floor(MostSegmentsPerCylinderWire * cage.chordM / cage.diameterM));
    const double cylinderSegmentM = cage.cylinderM / double(cylinderSegments);
    if (cylinderSegmentM < ShortestSegmentInRadii * cage.wireRadiusM)
        return tr("the cylinders are too short for their diameter to be represented (length "
                  "ratio at least %1)")
            .arg(number(ShortestSegmentInRadii * cage.wireRadiusM / cage.diameterM));
    const double highestMhz = SweepHighest * cage.frequencyMhz;
    const double shortestWavelengthM = SpeedOfLightMps / (highestMhz * 1e6);
    if (std::max({cage.gapM(), cylinderSegmentM, cage.chordM}) >
        LongestSegmentInWavelengths * shortestWavelengthM)
        return tr("the cylinder diameter is too large for the frequency: the gap, one segment, "
                  "must stay within a tenth of a wavelength at %1 MHz")
            .arg(number(highestMhz));
    const double lowestM = surroundings.heightM - cage.gapM() / 2 - cage.cylinderM;
    // A wire nearer its image than a segment's length is beyond the thin-wire kernel.
    if (surroundings.ground != Ground::FreeSpace &&
        !(std::isfinite(surroundings.heightM) && lowestM >= cage.chordM))
        return tr("the antenna does not fit above the ground: the height of the gap's centre "
                  "must be at least %1 m")
            .arg(number(cage.gapM() / 2 + cage.cylinderM + cage.chordM));
    return {};
}

QString commentCards(const Cage& cage, const Surroundings& surroundings) {
    static const char* const groundText[] = {"free space", "perfect ground", "average soil"};
    QString text = QStringLiteral("CM Drimvale: the radiator of an EH antenna at %1 MHz\n")
                       .arg(number(cage.frequencyMhz));
    text += QStringLiteral("CM cylinders %1 m across, %2 m long, %3 m apart; %4")
                .arg(number(cage.diameterM), number(cage.cylinderM), number(cage.gapM()),
                     QLatin1String(groundText[int(surroundings.ground)]));
    if (surroundings.ground != Ground::FreeSpace)
        text += QStringLiteral(", gap centre %1 m high").arg(number(surroundings.heightM));
    return text + QStringLiteral("\nCE\n");
}

// One 30-degree sector (the wires at angle 0, the end chords to the next wire's ends) repeated
// around the axis, then the surroundings.
constexpr int GapTag = 3;
QString geometryCards(const Cage& cage, const Surroundings& surroundings) {
    const Point next{cage.radiusM * std::cos(SectorRad), cage.radiusM * std::sin(SectorRad), 0};
    const double gapTop = cage.gapM() / 2, upperTop = gapTop + cage.cylinderM;
    auto at = [&](double z) { return Point{cage.radiusM, 0, z}; };
    auto nextAt = [&](double z) { return Point{next.x, next.y, z}; };
    const int segments = int(cage.cylinderSegments());
    QString text = wireCard(1, segments, at(gapTop), at(upperTop), cage.wireRadiusM);
    text += wireCard(2, segments, at(-upperTop), at(-gapTop), cage.wireRadiusM);
    text += wireCard(GapTag, 1, at(-gapTop), at(gapTop), cage.wireRadiusM);
    int tag = GapTag + 1;
    for (double z : {upperTop, gapTop, -gapTop, -upperTop})
        text += wireCard(tag++, 1, at(z), nextAt(z), cage.wireRadiusM);
    text += QStringLiteral("GR %1 %2\n").arg(WiresPerSector).arg(CageWires);
    if (surroundings.ground == Ground::FreeSpace)
        return text + QStringLiteral("GE 0\n");
    text += QStringLiteral("GM 0 0 0 0 0 0 0 %1 0\n").arg(number(surroundings.heightM));
    text += QStringLiteral("GE 1\n");
    return text + (surroundings.ground == Ground::Perfect
                       ? QStringLiteral("GN 1\n")
                       : QStringLiteral("GN 2 0 0 0 13 0.005\n"));
}

// The sources on the gap wires, the sweep, then the design frequency with its pattern.
QString solutionCards(const Cage& cage, const DeckLayout& layout, double stepMhz) {
    QString text;
    for (int wire = 0; wire < CageWires; ++wire)
        text += QStringLiteral("EX 0 %1 1 0 1 0\n").arg(GapTag + wire * WiresPerSector);
    text += QStringLiteral("PT -1 0 0 0\n");
    text += QStringLiteral("FR 0 %1 0 0 %2 %3\nXQ\n")
                .arg(SweepPoints)
                .arg(number(layout.sweepMhz.front()), number(stepMhz));
    // Every 2 degrees over one sector of the symmetry, which the pattern repeats; the
    // averaged power gain is the self-check.
    const QString frequencyCard =
        QStringLiteral("FR 0 1 0 0 %1 0\n").arg(number(cage.frequencyMhz));
    const QString fullPattern = QStringLiteral("RP 0 91 16 1001 0 0 2 2\n");
    text += frequencyCard;
    text += layout.overGround ? QStringLiteral("RP 0 46 16 1001 0 0 2 2\n") : fullPattern;
    if (layout.overGround)
        text += QStringLiteral("GN -1\n") + frequencyCard + fullPattern;
    return text + QStringLiteral("EN\n");
}

} // namespace

Deck RadiatorDeck(const DesignInputs& inputs, const Surroundings& surroundings) {
    const Cage cage = cageOf(inputs);
    if (const QString refusal = refusalOf(cage, surroundings); !refusal.isEmpty())
        return refused(refusal);
    Deck deck;
    deck.layout.overGround = surroundings.ground != Ground::FreeSpace;
    const double stepMhz = (SweepHighest - SweepLowest) * cage.frequencyMhz / (SweepPoints - 1);
    for (int i = 0; i < SweepPoints; ++i)
        deck.layout.sweepMhz.push_back(SweepLowest * cage.frequencyMhz + i * stepMhz);
    deck.text = commentCards(cage, surroundings) + geometryCards(cage, surroundings) +
                solutionCards(cage, deck.layout, stepMhz);
    return deck;
}

} // namespace drimvale::fullwave
