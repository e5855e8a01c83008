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

Deck RadiatorDeck(const DesignInputs& inputs, const Surroundings& surroundings) {
    const double frequencyMhz = inputs.Frequency;
    const double diameterM = inputs.CylinderDiameter / 1000;
    const double cylinderM = inputs.LengthRatio * diameterM;
    if (!(std::isfinite(frequencyMhz) && frequencyMhz > 0 && std::isfinite(diameterM) &&
          diameterM > 0 && std::isfinite(cylinderM) && cylinderM > 0))
        return refused(tr("the frequency, the cylinder diameter and the length ratio must be "
                          "positive"));

    const double cageRadiusM = diameterM / 2;
    const double sectorRad = 2 * std::numbers::pi / CageWires;
    const double chordM = 2 * cageRadiusM * std::sin(sectorRad / 2);
    const double wireRadiusM = chordM / 24;
    const double gapM = diameterM;
    const long cylinderSegments = std::max(1L, std::lround(cylinderM / chordM));
    if (cylinderSegments > MostSegmentsPerCylinderWire)
        return refused(tr("the cylinders are too long for their diameter to be solved (length "
                          "ratio at most %1)")
                           .arg(std::floor(MostSegmentsPerCylinderWire * chordM / diameterM)));
    const double cylinderSegmentM = cylinderM / double(cylinderSegments);
    if (cylinderSegmentM < ShortestSegmentInRadii * wireRadiusM)
        return refused(tr("the cylinders are too short for their diameter to be represented "
                          "(length ratio at least %1)")
                           .arg(number(ShortestSegmentInRadii * wireRadiusM / diameterM)));
    const double highestMhz = SweepHighest * frequencyMhz;
    const double shortestWavelengthM = SpeedOfLightMps / (highestMhz * 1e6);
    if (std::max({gapM, cylinderSegmentM, chordM}) >
        LongestSegmentInWavelengths * shortestWavelengthM)
        return refused(tr("the cylinder diameter is too large for the frequency: the gap, one "
                          "segment, must stay within a tenth of a wavelength at %1 MHz")
                           .arg(number(highestMhz)));

    const bool overGround = surroundings.ground != Ground::FreeSpace;
    const double lowestM = surroundings.heightM - gapM / 2 - cylinderM;
    // A wire nearer its image than a segment's length is beyond the thin-wire kernel.
    if (overGround && !(std::isfinite(surroundings.heightM) && lowestM >= chordM))
        return refused(tr("the antenna does not fit above the ground: the height of the gap's "
                          "centre must be at least %1 m")
                           .arg(number(gapM / 2 + cylinderM + chordM)));

    Deck deck;
    DeckLayout& layout = deck.layout;
    layout.overGround = overGround;
    const double stepMhz = (SweepHighest - SweepLowest) * frequencyMhz / (SweepPoints - 1);
    for (int i = 0; i < SweepPoints; ++i)
        layout.sweepMhz.push_back(SweepLowest * frequencyMhz + i * stepMhz);

    QString& text = deck.text;
    static const char* const groundText[] = {"free space", "perfect ground", "average soil"};
    text += QStringLiteral("CM Drimvale: the radiator of an EH antenna at %1 MHz\n")
                .arg(number(frequencyMhz));
    text += QStringLiteral("CM cylinders %1 m across, %2 m long, %3 m apart; %4")
                .arg(number(diameterM), number(cylinderM), number(gapM),
                     QLatin1String(groundText[int(surroundings.ground)]));
    if (overGround)
        text += QStringLiteral(", gap centre %1 m high").arg(number(surroundings.heightM));
    text += QStringLiteral("\nCE\n");

    // One 30-degree sector: the wires at angle 0, the end chords to the next wire's ends.
    const Point next{cageRadiusM * std::cos(sectorRad), cageRadiusM * std::sin(sectorRad), 0};
    const double gapTop = gapM / 2, upperTop = gapTop + cylinderM;
    auto at = [&](double z) { return Point{cageRadiusM, 0, z}; };
    auto nextAt = [&](double z) { return Point{next.x, next.y, z}; };
    text += wireCard(1, int(cylinderSegments), at(gapTop), at(upperTop), wireRadiusM);
    text += wireCard(2, int(cylinderSegments), at(-upperTop), at(-gapTop), wireRadiusM);
    constexpr int gapTag = 3;
    text += wireCard(gapTag, 1, at(-gapTop), at(gapTop), wireRadiusM);
    int tag = 4;
    for (double z : {upperTop, gapTop, -gapTop, -upperTop})
        text += wireCard(tag++, 1, at(z), nextAt(z), wireRadiusM);
    text += QStringLiteral("GR %1 %2\n").arg(WiresPerSector).arg(CageWires);
    if (overGround) {
        text += QStringLiteral("GM 0 0 0 0 0 0 0 %1 0\n").arg(number(surroundings.heightM));
        text += QStringLiteral("GE 1\n");
        text += surroundings.ground == Ground::Perfect ? QStringLiteral("GN 1\n")
                                                       : QStringLiteral("GN 2 0 0 0 13 0.005\n");
    } else {
        text += QStringLiteral("GE 0\n");
    }
    for (int wire = 0; wire < CageWires; ++wire)
        text += QStringLiteral("EX 0 %1 1 0 1 0\n").arg(gapTag + wire * WiresPerSector);
    text += QStringLiteral("PT -1 0 0 0\n");
    text += QStringLiteral("FR 0 %1 0 0 %2 %3\nXQ\n")
                .arg(SweepPoints)
                .arg(number(layout.sweepMhz.front()), number(stepMhz));
    // Every 2 degrees over one sector of the symmetry, which the pattern repeats; the
    // averaged power gain is the self-check.
    const QString frequencyCard = QStringLiteral("FR 0 1 0 0 %1 0\n").arg(number(frequencyMhz));
    const QString fullPattern = QStringLiteral("RP 0 91 16 1001 0 0 2 2\n");
    text += frequencyCard;
    text += overGround ? QStringLiteral("RP 0 46 16 1001 0 0 2 2\n") : fullPattern;
    if (overGround)
        text += QStringLiteral("GN -1\n") + frequencyCard + fullPattern;
    text += QStringLiteral("EN\n");
    return deck;
}

} // namespace drimvale::fullwave
