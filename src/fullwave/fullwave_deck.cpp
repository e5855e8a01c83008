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

struct Wire {
    int segments;
    Point from, to;
    double radiusM;
    bool onFeedLine;
};

// One 30-degree sector of the cylinders: the wires at angle 0, the end chords to the next
// wire's ends.
constexpr int GapTag = 3;
std::vector<Wire> cylinderSector(const Cage& cage) {
    const Point next{cage.radiusM * std::cos(SectorRad), cage.radiusM * std::sin(SectorRad), 0};
    const double gapTop = cage.gapM() / 2, upperTop = gapTop + cage.cylinderM;
    auto at = [&](double z) { return Point{cage.radiusM, 0, z}; };
    auto nextAt = [&](double z) { return Point{next.x, next.y, z}; };
    const int segments = int(cage.cylinderSegments());
    const double a = cage.wireRadiusM;
    std::vector<Wire> wires{{segments, at(gapTop), at(upperTop), a, false},
                            {segments, at(-upperTop), at(-gapTop), a, false},
                            {1, at(-gapTop), at(gapTop), a, false}};
    for (double z : {upperTop, gapTop, -gapTop, -upperTop})
        wires.push_back({1, at(z), nextAt(z), a, false});
    return wires;
}

// The sector repeated around the axis, the wires written once, then the surroundings.
QString geometryCards(const std::vector<Wire>& sector, const Surroundings& surroundings,
                      const std::vector<Wire>& once = {}) {
    QString text;
    int tag = 1;
    for (const Wire& wire : sector)
        text += wireCard(tag++, wire.segments, wire.from, wire.to, wire.radiusM);
    text += QStringLiteral("GR %1 %2\n").arg(sector.size()).arg(CageWires);
    tag = int(sector.size()) * CageWires + 1;
    for (const Wire& wire : once)
        text += wireCard(tag++, wire.segments, wire.from, wire.to, wire.radiusM);
    if (surroundings.ground == Ground::FreeSpace)
        return text + QStringLiteral("GE 0\n");
    text += QStringLiteral("GM 0 0 0 0 0 0 0 %1 0\n").arg(number(surroundings.heightM));
    text += QStringLiteral("GE 1\n");
    return text + (surroundings.ground == Ground::Perfect
                       ? QStringLiteral("GN 1\n")
                       : QStringLiteral("GN 2 0 0 0 13 0.005\n"));
}

// What follows the geometry: where the sources are, the loads, and what to solve.
struct Solutions {
    int wiresPerSector = 0;
    QString loadCards; // the choke
    bool printCurrents = false;
    // The pattern's grid in degrees, dividing the sector's 30: 2 for the bare deck's peak; the
    // feed line's deck needs only the average, which 5 give within 0.03 % of 2 on example B
    // with 5 m of line, in a fifth of the engine's time for the pattern.
    int patternStepDeg = 2;
};

// The pattern over one sector of the symmetry; over ground the upper half of space.
QString patternCard(int stepDeg, bool upperHalf) {
    return QStringLiteral("RP 0 %1 %2 1001 0 0 %3 %3\n")
        .arg((upperHalf ? 90 : 180) / stepDeg + 1)
        .arg(30 / stepDeg + 1)
        .arg(stepDeg);
}

// The sources on the gap wires, the sweep, then the design frequency with its pattern.
QString solutionCards(const Cage& cage, const DeckLayout& layout, const Solutions& solutions) {
    QString text;
    for (int wire = 0; wire < CageWires; ++wire)
        text += QStringLiteral("EX 0 %1 1 0 1 0\n").arg(GapTag + wire * solutions.wiresPerSector);
    text += solutions.loadCards;
    text += QStringLiteral("PT -1 0 0 0\n");
    // One frequency card for each run of equal steps.
    const std::vector<double>& sweep = layout.sweepMhz;
    for (std::size_t first = 0; first < sweep.size();) {
        std::size_t last = first + 1;
        const double step = sweep[last] - sweep[first];
        while (last + 1 < sweep.size() &&
               std::abs(sweep[last + 1] - sweep[last] - step) <= 1e-9 * sweep[last])
            ++last;
        text += QStringLiteral("FR 0 %1 0 0 %2 %3\nXQ\n")
                    .arg(last - first + 1)
                    .arg(number(sweep[first]), number(step));
        first = last + 1;
    }
    // The averaged power gain of the lossless pattern is the self-check.
    const QString frequencyCard =
        QStringLiteral("FR 0 1 0 0 %1 0\n").arg(number(cage.frequencyMhz));
    const QString fullPattern = patternCard(solutions.patternStepDeg, false);
    if (solutions.printCurrents)
        text += QStringLiteral("PT 0 0 0 0\n");
    text += frequencyCard;
    text += layout.overGround ? patternCard(solutions.patternStepDeg, true) : fullPattern;
    if (layout.selfCheckApart) {
        if (solutions.printCurrents)
            text += QStringLiteral("PT -1 0 0 0\n");
        if (layout.overGround)
            text += QStringLiteral("GN -1\n");
        if (!solutions.loadCards.isEmpty())
            text += QStringLiteral("LD -1\n");
        text += frequencyCard + fullPattern;
    }
    return text + QStringLiteral("EN\n");
}

std::vector<double> evenSweep(double fromMhz, double toMhz, int points) {
    std::vector<double> sweep;
    for (int i = 0; i < points; ++i)
        sweep.push_back(fromMhz + i * (toMhz - fromMhz) / (points - 1));
    return sweep;
}

} // namespace

Deck RadiatorDeck(const DesignInputs& inputs, const Surroundings& surroundings) {
    const Cage cage = cageOf(inputs);
    if (const QString refusal = refusalOf(cage, surroundings); !refusal.isEmpty())
        return refused(refusal);
    Deck deck;
    deck.layout.overGround = surroundings.ground != Ground::FreeSpace;
    deck.layout.selfCheckApart = deck.layout.overGround;
    deck.layout.sweepMhz =
        evenSweep(SweepLowest * cage.frequencyMhz, SweepHighest * cage.frequencyMhz, SweepPoints);
    const std::vector<Wire> sector = cylinderSector(cage);
    deck.text = commentCards(cage, surroundings) + geometryCards(sector, surroundings) +
                solutionCards(cage, deck.layout, {int(sector.size()), {}, false});
    return deck;
}

namespace {

// The feed line swept from 0.75 to 1.25 times the design frequency in steps of 2.5 %: there the
// cubic interpolation keeps within 1 % of a sweep 5 times denser with 10 m of coax on example
// B, where the coax resonates near the design frequency. Then on to 1.5 times in steps of 5 %,
// where the report's coil, as wound, tunes a short or choked line (example B: 1.27 times).
constexpr int FeedLineSweepPoints = 21, FeedLineUpperPoints = 5;
constexpr double FeedLineSweepLowest = 0.75, FeedLineSweepUpper = 1.25, FeedLineSweepHighest = 1.5;
// A cage of 12 wires of radius a on radius b acts as one wire of radius b (12 a / b)^(1/12)
// (the equivalent radius of a cage; Schelkunoff and Friis, Antennas: Theory and Practice,
// 1952, ch. 8). With a = chord / 24 like the cylinders' cage, b is the cable's radius over
// this; on example B it reproduced a single wire of the cable's radius within 1 %.
const double CageToEquivalentRadius =
    std::pow(CageWires * 2 * std::sin(SectorRad / 2) / 24, 1.0 / CageWires);
// Segments double away from the junction, the most NEC-2 allows (user's guide: neighbours
// within about 2): closer to a single wire behind a choke than 1.6, and faster.
constexpr double SegmentGrowth = 2;
// Spokes this thin against their length make the 12 of them act as the joining plate: thinner
// ones let the self-check stray by 4-10 %.
constexpr double SpokeLengthInRadii = 16;
constexpr double LongestFeedLineM = 100;
constexpr int MostFeedLineSegments = 200;

struct FeedCage {
    double radiusM, wireRadiusM, spokeM;
    std::vector<double> segmentsM; // from the top down
};

double lowestPointM(const Cage& cage, const Surroundings& surroundings) {
    return surroundings.heightM - cage.gapM() / 2 - cage.cylinderM;
}

// The segments down a feed line of `lengthM`: from `firstM` growing to at most `longestM`.
std::vector<double> feedLineSegments(double lengthM, double firstM, double longestM) {
    std::vector<double> segments;
    double left = lengthM;
    for (double next = firstM; next < longestM && left > 0; next *= SegmentGrowth) {
        segments.push_back(std::min(next, left));
        left -= segments.back();
    }
    if (left > 0) {
        const long uniform = std::lround(std::ceil(left / longestM));
        segments.insert(segments.end(),
                        std::size_t(std::min<long>(uniform, MostFeedLineSegments + 1)),
                        left / double(uniform));
    }
    return segments;
}

FeedCage feedCageOf(const Cage& cage, double lengthM, double diameterMm) {
    FeedCage feed{};
    feed.radiusM = diameterMm / 2000 / CageToEquivalentRadius;
    feed.wireRadiusM = 2 * feed.radiusM * std::sin(SectorRad / 2) / 24;
    feed.spokeM = cage.radiusM - feed.radiusM;
    const double shortestWavelengthM =
        SpeedOfLightMps / (FeedLineSweepHighest * cage.frequencyMhz * 1e6);
    feed.segmentsM =
        feedLineSegments(lengthM, feed.spokeM, LongestSegmentInWavelengths * shortestWavelengthM);
    return feed;
}

// Why the engine cannot solve the feed line within its validity rules, or nothing.
QString feedLineRefusal(const Cage& cage, const Surroundings& surroundings, double lengthM) {
    const FeedLine& line = surroundings.feedLine;
    if (line.end == FeedLineEnd::Ground && surroundings.ground == Ground::FreeSpace)
        return tr("a feed line run down to the ground needs a ground");
    if (!(std::isfinite(line.diameterMm) && line.diameterMm > 0 &&
          line.diameterMm / 1000 <= cage.diameterM / 4))
        return tr("the feed line's diameter must be positive and at most a quarter of the "
                  "cylinder diameter");
    if (!(std::isfinite(line.chokeOhm) && line.chokeOhm >= 0 &&
          std::isfinite(line.chokeReactanceOhm)))
        return tr("the choke's resistance must not be negative");
    const FeedCage feed = feedCageOf(cage, std::max(lengthM, 0.0), line.diameterMm);
    if (!(lengthM >= feed.spokeM && lengthM <= LongestFeedLineM))
        return tr("the feed line must be between %1 and %2 m long")
            .arg(number(feed.spokeM), number(LongestFeedLineM));
    if (feed.segmentsM.size() > MostFeedLineSegments)
        return tr("the feed line is too long to be solved at this frequency");
    if (surroundings.ground != Ground::FreeSpace && line.end == FeedLineEnd::Free &&
        !(lowestPointM(cage, surroundings) - lengthM >= feed.spokeM))
        return tr("the feed line reaches the ground: shorten it or run it down to the ground");
    return {};
}

// The feed line as a cage of its own, one wire a sector, so that the engine still solves one
// sector: a spoke from the lower cylinder's bottom end in to the feed cage's radius, then
// down; the first segments as long as the spoke, growing away from the junction.
void addFeedLine(std::vector<Wire>& sector, const Cage& cage, const FeedCage& feed) {
    const double top = -(cage.gapM() / 2 + cage.cylinderM);
    sector.push_back({1,
                      {cage.radiusM, 0, top},
                      {feed.radiusM, 0, top},
                      feed.spokeM / SpokeLengthInRadii,
                      false});
    double z = top;
    std::size_t i = 0;
    for (; i < feed.segmentsM.size() && feed.segmentsM[i] != feed.segmentsM.back(); ++i) {
        sector.push_back({1,
                          {feed.radiusM, 0, z},
                          {feed.radiusM, 0, z - feed.segmentsM[i]},
                          feed.wireRadiusM,
                          true});
        z -= feed.segmentsM[i];
    }
    const int uniform = int(feed.segmentsM.size() - i);
    sector.push_back({uniform,
                      {feed.radiusM, 0, z},
                      {feed.radiusM, 0, z - uniform * feed.segmentsM.back()},
                      feed.wireRadiusM,
                      true});
}

// Every segment of the deck in the engine's order: the sector's, then each copy's.
std::vector<DeckSegment> segmentsOf(const std::vector<Wire>& sector, double liftM) {
    std::vector<DeckSegment> segments;
    for (int copy = 0; copy < CageWires; ++copy) {
        const double c = std::cos(copy * SectorRad), s = std::sin(copy * SectorRad);
        for (const Wire& wire : sector) {
            const Point step{(wire.to.x - wire.from.x) / wire.segments,
                             (wire.to.y - wire.from.y) / wire.segments,
                             (wire.to.z - wire.from.z) / wire.segments};
            for (int k = 0; k < wire.segments; ++k) {
                const Point centre{wire.from.x + (k + 0.5) * step.x,
                                   wire.from.y + (k + 0.5) * step.y,
                                   wire.from.z + (k + 0.5) * step.z + liftM};
                segments.push_back({c * centre.x - s * centre.y, s * centre.x + c * centre.y,
                                    centre.z, c * step.x - s * step.y, s * step.x + c * step.y,
                                    step.z, wire.onFeedLine});
            }
        }
    }
    return segments;
}

// The choke on the feed line's top segment of each of the 12 wires, which share its current:
// 12 times the impedance each.
QString chokeCards(const FeedLine& line, int firstFeedTag, int wiresPerSector) {
    QString text;
    if (!line.choked())
        return text;
    for (int copy = 0; copy < CageWires; ++copy)
        text +=
            QStringLiteral("LD 4 %1 1 1 %2 %3\n")
                .arg(firstFeedTag + copy * wiresPerSector)
                .arg(number(CageWires * line.chokeOhm), number(CageWires * line.chokeReactanceOhm));
    return text;
}

// The deck's sector with the feed line where there is one; its first tag, 0 without.
int addFeedLineOf(std::vector<Wire>& sector, const Cage& cage, const Surroundings& surroundings,
                  double lengthM) {
    if (!surroundings.feedLine.present())
        return 0;
    const int firstFeedTag = int(sector.size()) + 2; // after the spoke
    addFeedLine(sector, cage, feedCageOf(cage, lengthM, surroundings.feedLine.diameterMm));
    return firstFeedTag;
}

} // namespace

double FeedLineLengthM(const DesignInputs& inputs, const Surroundings& surroundings) {
    if (surroundings.feedLine.end == FeedLineEnd::Ground)
        return lowestPointM(cageOf(inputs), surroundings);
    return surroundings.feedLine.lengthM;
}

Deck FeedLineDeck(const DesignInputs& inputs, const Surroundings& surroundings) {
    const Cage cage = cageOf(inputs);
    if (const QString refusal = refusalOf(cage, surroundings); !refusal.isEmpty())
        return refused(refusal);
    const FeedLine& line = surroundings.feedLine;
    const double lengthM = FeedLineLengthM(inputs, surroundings);
    if (const QString refusal = feedLineRefusal(cage, surroundings, lengthM); !refusal.isEmpty())
        return refused(refusal);
    std::vector<Wire> sector = cylinderSector(cage);
    const int firstFeedTag = addFeedLineOf(sector, cage, surroundings, lengthM);
    Deck deck;
    deck.layout.overGround = surroundings.ground != Ground::FreeSpace;
    deck.layout.selfCheckApart = deck.layout.overGround || line.choked();
    deck.layout.sweepMhz = evenSweep(FeedLineSweepLowest * cage.frequencyMhz,
                                     FeedLineSweepUpper * cage.frequencyMhz, FeedLineSweepPoints);
    const double upperStep = (FeedLineSweepHighest - FeedLineSweepUpper) / FeedLineUpperPoints;
    for (const double mhz :
         evenSweep((FeedLineSweepUpper + upperStep) * cage.frequencyMhz,
                   FeedLineSweepHighest * cage.frequencyMhz, FeedLineUpperPoints))
        deck.layout.sweepMhz.push_back(mhz);
    deck.layout.segments = segmentsOf(sector, deck.layout.overGround ? surroundings.heightM : 0);
    const int wiresPerSector = int(sector.size());
    deck.text =
        commentCards(cage, surroundings) + geometryCards(sector, surroundings) +
        solutionCards(cage, deck.layout,
                      {wiresPerSector, chokeCards(line, firstFeedTag, wiresPerSector), true, 5});
    return deck;
}

Deck AntennaDeck(const DesignInputs& inputs, const Surroundings& surroundings,
                 std::complex<double> coilOhm, double capacitanceAcrossF) {
    const Cage cage = cageOf(inputs);
    if (const QString refusal = refusalOf(cage, surroundings); !refusal.isEmpty())
        return refused(refusal);
    const double lengthM = FeedLineLengthM(inputs, surroundings);
    if (const QString refusal = feedLineRefusal(cage, surroundings, lengthM);
        surroundings.feedLine.present() && !refusal.isEmpty())
        return refused(refusal);
    // The gap bridged by two of the cage's gap wires alone: one with the transmitter and the
    // coil, the one opposite with the wire-to-cylinder capacitance; the cylinders' end rings
    // spread the current around.
    std::vector<Wire> sector = cylinderSector(cage);
    const Wire gapWire = sector[GapTag - 1];
    sector.erase(sector.begin() + (GapTag - 1));
    const int firstFeedTag = addFeedLineOf(sector, cage, surroundings, lengthM);
    const int feedTag = int(sector.size()) * CageWires + 1;
    Wire opposite = gapWire;
    opposite.from.x = opposite.to.x = -gapWire.from.x;
    const std::vector<Wire> once{gapWire, opposite};
    QString text = commentCards(cage, surroundings) + geometryCards(sector, surroundings, once);
    text += QStringLiteral("EX 0 %1 1 0 1 0\n").arg(feedTag);
    text += QStringLiteral("LD 4 %1 1 1 %2 %3\n")
                .arg(feedTag)
                .arg(number(coilOhm.real()), number(coilOhm.imag()));
    if (capacitanceAcrossF > 0)
        text +=
            QStringLiteral("LD 0 %1 1 1 0 0 %2\n").arg(feedTag + 1).arg(number(capacitanceAcrossF));
    text += chokeCards(surroundings.feedLine, firstFeedTag, int(sector.size()));
    text += QStringLiteral("FR 0 1 0 0 %1 0\nRP 0 37 73 1001 0 0 5 5\nEN\n")
                .arg(number(cage.frequencyMhz));
    return {text, {}, {}};
}

} // namespace drimvale::fullwave
