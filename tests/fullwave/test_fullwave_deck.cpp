// SPDX-License-Identifier: MIT
// The deck's geometry read back from its cards, as the engine will build it, and the designs
// the generator must refuse.
#include "examples.h"
#include "fullwave_deck.h"

#include <QTest>

#include <array>
#include <cmath>
#include <map>
#include <numbers>

using namespace drimvale;
using namespace drimvale::fullwave;

namespace {

struct Wire {
    int tag;
    int segments;
    std::array<double, 3> from, to;
    double radius;
    double length() const { return std::hypot(to[0] - from[0], to[1] - from[1], to[2] - from[2]); }
};

struct ReadDeck {
    std::vector<Wire> wires; // the sector, then its copies as GR makes them
    std::vector<QStringList> cards;
    QStringList cardsNamed(const QString& name) const {
        QStringList found;
        for (const QStringList& card : cards)
            if (card.front() == name)
                found << card.join(' ');
        return found;
    }
};

// The cards, and the wires with GR's rotated copies (GM is checked apart).
ReadDeck readDeck(const QString& text) {
    ReadDeck deck;
    for (const QString& line : text.split('\n', Qt::SkipEmptyParts)) {
        const QStringList card = line.split(' ', Qt::SkipEmptyParts);
        deck.cards.push_back(card);
        if (card.front() == "GW") {
            Wire wire{card[1].toInt(), card[2].toInt(), {}, {}, card[9].toDouble()};
            for (int i = 0; i < 3; ++i) {
                wire.from[i] = card[3 + i].toDouble();
                wire.to[i] = card[6 + i].toDouble();
            }
            deck.wires.push_back(wire);
        } else if (card.front() == "GR") {
            const int increment = card[1].toInt(), copies = card[2].toInt();
            const std::vector<Wire> sector = deck.wires;
            for (int copy = 1; copy < copies; ++copy) {
                const double angle = 2 * std::numbers::pi * copy / copies;
                auto rotated = [&](std::array<double, 3> p) {
                    return std::array<double, 3>{p[0] * std::cos(angle) - p[1] * std::sin(angle),
                                                 p[0] * std::sin(angle) + p[1] * std::cos(angle),
                                                 p[2]};
                };
                for (Wire wire : sector) {
                    wire.tag += increment * copy;
                    wire.from = rotated(wire.from);
                    wire.to = rotated(wire.to);
                    deck.wires.push_back(wire);
                }
            }
        }
    }
    return deck;
}

bool samePoint(const std::array<double, 3>& a, const std::array<double, 3>& b) {
    return std::hypot(a[0] - b[0], a[1] - b[1], a[2] - b[2]) < 1e-7;
}

DesignInputs withGeometry(double mhz, double diameterMm, double lengthRatio) {
    DesignInputs inputs = examples::B;
    inputs.Frequency = mhz;
    inputs.CylinderDiameter = diameterMm;
    inputs.LengthRatio = lengthRatio;
    return inputs;
}

} // namespace

Q_DECLARE_METATYPE(drimvale::DesignInputs)

class TestFullwaveDeck : public QObject {
    Q_OBJECT

private slots:
    // Example B: 12 wires on each 40 mm cylinder 100 mm long, 40 mm apart; every end of every
    // wire meets another wire's end, so the cages are closed; the 12 gap wires carry the
    // sources; every segment within the thin-wire kernel's limits.
    void exampleBsCages() {
        const Deck deck = RadiatorDeck(examples::B, {});
        QVERIFY2(deck.refusal.isEmpty(), qPrintable(deck.refusal));
        const ReadDeck read = readDeck(deck.text);
        QCOMPARE(read.wires.size(), std::size_t(12 * 7));
        QCOMPARE(read.cardsNamed("GR"), QStringList{"GR 7 12"});
        QCOMPARE(read.cardsNamed("GE"), QStringList{"GE 0"});
        QCOMPARE(read.cardsNamed("PT"), QStringList{"PT -1 0 0 0"});
        const double wavelengthAtTopM = 299.792458 / (3 * 14.2);
        std::map<int, const Wire*> byTag;
        for (const Wire& wire : read.wires) {
            byTag[wire.tag] = &wire;
            const double radial0 = std::hypot(wire.from[0], wire.from[1]);
            const double radial1 = std::hypot(wire.to[0], wire.to[1]);
            QVERIFY(std::abs(radial0 - 0.02) < 1e-9 && std::abs(radial1 - 0.02) < 1e-9);
            const double segment = wire.length() / wire.segments;
            QVERIFY(segment >= 8 * wire.radius);
            QVERIFY(segment <= 0.1 * wavelengthAtTopM);
            QCOMPARE(wire.radius, read.wires.front().radius); // no radius steps
            for (const auto& end : {wire.from, wire.to}) {
                int meeting = 0;
                for (const Wire& other : read.wires)
                    if (&other != &wire && (samePoint(end, other.from) || samePoint(end, other.to)))
                        ++meeting;
                QVERIFY2(meeting >= 1,
                         qPrintable(QStringLiteral("a free end on tag %1").arg(wire.tag)));
            }
        }
        QCOMPARE(byTag.size(), read.wires.size()); // no tag twice
        // The cylinders' extent along the axis and the gap.
        double lowest = 0, highest = 0;
        for (const Wire& wire : read.wires)
            for (double z : {wire.from[2], wire.to[2]}) {
                lowest = std::min(lowest, z);
                highest = std::max(highest, z);
            }
        QVERIFY(std::abs(highest - 0.12) < 1e-9 && std::abs(lowest + 0.12) < 1e-9);
        const QStringList sources = read.cardsNamed("EX");
        QCOMPARE(sources.size(), 12);
        for (const QString& source : sources) {
            const QStringList card = source.split(' ');
            const Wire* fed = byTag.at(card[2].toInt());
            QCOMPARE(fed->segments, 1);
            QCOMPARE(card[3], QStringLiteral("1"));
            QVERIFY(std::abs(fed->from[2] + 0.02) < 1e-9 && std::abs(fed->to[2] - 0.02) < 1e-9);
        }
    }

    // 26 points from half to three times the frequency, then the frequency alone with a
    // pattern: over ground the upper half only, then once more in free space for the check.
    void sweepAndPatterns_data() {
        QTest::addColumn<int>("ground");
        QTest::addColumn<QStringList>("groundCards");
        QTest::addColumn<QStringList>("patterns");
        QTest::newRow("free space")
            << int(Ground::FreeSpace) << QStringList{} << QStringList{"RP 0 91 16 1001 0 0 2 2"};
        QTest::newRow("perfect") << int(Ground::Perfect) << QStringList{"GN 1", "GN -1"}
                                 << QStringList{"RP 0 46 16 1001 0 0 2 2",
                                                "RP 0 91 16 1001 0 0 2 2"};
        QTest::newRow("average soil")
            << int(Ground::AverageSoil) << QStringList{"GN 2 0 0 0 13 0.005", "GN -1"}
            << QStringList{"RP 0 46 16 1001 0 0 2 2", "RP 0 91 16 1001 0 0 2 2"};
    }
    void sweepAndPatterns() {
        QFETCH(int, ground);
        QFETCH(QStringList, groundCards);
        QFETCH(QStringList, patterns);
        const Deck deck = RadiatorDeck(examples::B, {Ground(ground), 5});
        QVERIFY2(deck.refusal.isEmpty(), qPrintable(deck.refusal));
        const ReadDeck read = readDeck(deck.text);
        QCOMPARE(read.cardsNamed("GN"), groundCards);
        QCOMPARE(read.cardsNamed("RP"), patterns);
        QCOMPARE(read.cardsNamed("GM"),
                 groundCards.isEmpty() ? QStringList{} : QStringList{"GM 0 0 0 0 0 0 0 5 0"});
        const QStringList sweeps = read.cardsNamed("FR");
        QCOMPARE(sweeps.front(), QStringLiteral("FR 0 26 0 0 7.1 1.42"));
        QVERIFY(sweeps.size() >= 2);
        for (const QString& single : sweeps.mid(1))
            QCOMPARE(single, QStringLiteral("FR 0 1 0 0 14.2 0"));
        QCOMPARE(deck.layout.sweepMhz.size(), std::size_t(26));
        QCOMPARE(deck.layout.sweepMhz.front(), 7.1);
        QVERIFY(std::abs(deck.layout.sweepMhz[5] - 14.2) < 1e-12);
        QVERIFY(std::abs(deck.layout.sweepMhz.back() - 42.6) < 1e-12);
        QCOMPARE(deck.layout.overGround, !groundCards.isEmpty());
        QVERIFY(deck.text.startsWith("CM ") && deck.text.endsWith("EN\n"));
    }

    void refusals_data() {
        QTest::addColumn<DesignInputs>("inputs");
        QTest::addColumn<int>("ground");
        QTest::addColumn<double>("heightM");
        QTest::addColumn<QString>("why");
        const int free = int(Ground::FreeSpace), perfect = int(Ground::Perfect);
        QTest::newRow("no frequency") << withGeometry(0, 40, 2.5) << free << 0.0 << "positive";
        QTest::newRow("negative diameter")
            << withGeometry(14.2, -40, 2.5) << free << 0.0 << "positive";
        QTest::newRow("not a number")
            << withGeometry(std::nan(""), 40, 2.5) << free << 0.0 << "positive";
        // 2.5 mm of cylinder against wires 0.43 mm thick: segments under 8 radii.
        QTest::newRow("cylinders too short")
            << withGeometry(14.2, 40, 0.06) << free << 0.0 << "too short";
        QTest::newRow("cylinders too long")
            << withGeometry(14.2, 40, 60) << free << 0.0 << "too long";
        // A 1 m gap at 90 MHz is a third of a wavelength.
        QTest::newRow("diameter too large")
            << withGeometry(30, 1000, 2.5) << free << 0.0 << "too large";
        QTest::newRow("in the ground")
            << withGeometry(14.2, 40, 2.5) << perfect << 0.1 << "above the ground";
        QTest::newRow("no height")
            << withGeometry(14.2, 40, 2.5) << perfect << std::nan("") << "above the ground";
    }
    void refusals() {
        QFETCH(DesignInputs, inputs);
        QFETCH(int, ground);
        QFETCH(double, heightM);
        QFETCH(QString, why);
        const Deck deck = RadiatorDeck(inputs, {Ground(ground), heightM});
        QVERIFY2(deck.refusal.contains(why), qPrintable(deck.refusal));
        QVERIFY(deck.text.isEmpty());
    }

    // Just inside each limit the deck is written.
    void limitsThatStillFit_data() {
        QTest::addColumn<DesignInputs>("inputs");
        QTest::addColumn<double>("heightM");
        QTest::newRow("short cylinders") << withGeometry(14.2, 40, 0.09) << 0.0;
        QTest::newRow("long cylinders") << withGeometry(14.2, 40, 50) << 0.0;
        QTest::newRow("low over ground") << withGeometry(14.2, 40, 2.5) << 0.131;
    }
    void limitsThatStillFit() {
        QFETCH(DesignInputs, inputs);
        QFETCH(double, heightM);
        const Deck deck =
            RadiatorDeck(inputs, {heightM > 0 ? Ground::Perfect : Ground::FreeSpace, heightM});
        QVERIFY2(deck.refusal.isEmpty(), qPrintable(deck.refusal));
    }

    void groundNames() {
        for (Ground ground : {Ground::FreeSpace, Ground::Perfect, Ground::AverageSoil}) {
            Ground named = Ground::FreeSpace;
            QVERIFY(GroundNamed(QLatin1String(GroundName(ground)), named));
            QCOMPARE(named, ground);
        }
        Ground named = Ground::Perfect;
        QVERIFY(!GroundNamed(QStringLiteral("wet"), named));
        QCOMPARE(named, Ground::Perfect);
    }
};

QTEST_GUILESS_MAIN(TestFullwaveDeck)
#include "test_fullwave_deck.moc"
