// SPDX-License-Identifier: MIT
// The full-wave check with the feed line, on the engine itself: every deck solved and
// balanced, against an independent model's table of example B, a thin-wire dipole's
// resonance, image theory over perfect ground, and the designs the deck must refuse. Skips
// where nec2c is not installed.
#include "examples.h"
#include "fake_engine.h"
#include "fullwave_check.h"
#include "nec_output.h"
#include "written_out_cage.h"

#include <QRegularExpression>
#include <QTest>

#include <cmath>
#include <numbers>

using namespace drimvale;
using namespace drimvale::fullwave;

Q_DECLARE_METATYPE(drimvale::fullwave::Surroundings)

namespace {

const DesignResults& resultsB() {
    static const DesignResults results = examples::Calculated(examples::B);
    return results;
}

FullwaveResult checkedB(const Surroundings& surroundings) {
    return RunFullwaveCheck(QStringLiteral("example B"), examples::B, resultsB(), surroundings);
}

Surroundings freeLine(double lengthM, double chokeOhm = 0) {
    Surroundings where;
    where.feedLine.lengthM = lengthM;
    where.feedLine.chokeOhm = chokeOhm;
    return where;
}

bool within(double value, double expected, double tolerance) {
    return std::abs(value - expected) <= tolerance * std::abs(expected);
}

QString say(double value, double expected) {
    return QStringLiteral("%1 against %2").arg(value).arg(expected);
}

// Where the antenna with the coil that resonates the bare radiator at 14.2 MHz resonates with
// the feed line: the coil, its own capacitance and the wire-to-cylinder capacitance in the
// circuit the independent model has, summed here.
double resonanceWithBareCoil(const FullwaveResult& result) {
    const DesignResults& r = resultsB();
    const double henry = *result.figures.FullwaveInductanceForResonance * 1e-6;
    const double loss = r.LossResistance / r.Turns * *result.figures.FullwaveTurnsForResonance;
    const RadiatorImpedance& radiator = *result.feedLineRadiator;
    auto reactance = [&](double mhz) {
        const double w = 2 * std::numbers::pi * mhz * 1e6;
        const std::complex<double> winding{loss, w * henry};
        const std::complex<double> coil =
            1.0 / (1.0 / winding +
                   std::complex<double>(0, w * *result.figures.FullwaveCoilCapacitance * 1e-12));
        const std::complex<double> terminals =
            1.0 / (1.0 / radiator.at(mhz) +
                   std::complex<double>(0, w * r.WireToCylinderCapacitance * 1e-12));
        return (coil + terminals).imag();
    };
    double low = radiator.lowestMhz(), high = radiator.highestMhz();
    for (double mhz = low; mhz < high; mhz += 0.01)
        if (reactance(mhz) < 0 && reactance(mhz + 0.01) >= 0) {
            low = mhz;
            high = mhz + 0.01;
            break;
        }
    return (low + high) / 2;
}

// Example B as an independent model has it, in one deck written out wire by wire: the braid's
// outside ONE wire of 2.5 mm radius on the axis, joined by 12 spokes from the lower cylinder's
// bottom ring to the axis, a 2 cm top segment carrying the choke `chokeOhm`, then segments
// doubling up to half a metre. Fed across the gap like the check, at 14.2 MHz, currents
// printed; the braid's segments come last.
struct WrittenOutLine {
    QString deck;
    int braidSegments = 0;
};

WrittenOutLine writtenOutLine(double lengthM, double chokeOhm) {
    using namespace drimvale::testing;
    const double r = 0.02, bottom = -0.02 - 0.1,
                 wireRadius = 2 * r * std::sin(std::numbers::pi / 12) / 24;
    WrittenOutLine line;
    line.deck = QStringLiteral("CM feed line written out\nCE\n") + WrittenOutCageCards(examples::B);
    int tag = WrittenOutCageTags + 1;
    for (int k = 0; k < WrittenOutCageWires; ++k) {
        const double a = 2 * std::numbers::pi * k / WrittenOutCageWires;
        line.deck += NecWireCard(tag++, 1, r * std::cos(a), r * std::sin(a), bottom, 0, 0, bottom,
                                 wireRadius);
    }
    const int chokeTag = tag;
    double z = bottom, left = lengthM;
    for (double segment = 0.02; segment < 0.5 && left > 0; segment *= 2) {
        line.deck += NecWireCard(tag++, 1, 0, 0, z, 0, 0, z - segment, 0.0025);
        z -= segment;
        left -= segment;
        ++line.braidSegments;
    }
    const long rest = std::lround(std::ceil(left / 0.5));
    line.deck += NecWireCard(tag, rest, 0, 0, z, 0, 0, z - left, 0.0025);
    line.braidSegments += int(rest);
    line.deck += QStringLiteral("GE 0\n");
    for (int gapTag = 1; gapTag <= WrittenOutCageWires; ++gapTag)
        line.deck += QStringLiteral("EX 0 %1 1 0 1 0\n").arg(gapTag);
    if (chokeOhm > 0)
        line.deck += QStringLiteral("LD 4 %1 1 1 %2 0\n").arg(chokeTag).arg(NecNumber(chokeOhm));
    line.deck += QStringLiteral("PT 0 0 0 0\nFR 0 1 0 0 14.2 0\nXQ\nEN\n");
    return line;
}

// The transmitter's current at 1 V across the terminals: into the radiator and into the
// wire-to-cylinder capacitance beside it, which the engine's geometry lacks.
double feedCurrentA(std::complex<double> radiator) {
    const double w = 2 * std::numbers::pi * 14.2e6;
    return std::abs(1.0 / radiator +
                    std::complex<double>(0, w * resultsB().WireToCylinderCapacitance * 1e-12));
}
} // namespace

class TestFeedLine : public QObject {
    Q_OBJECT

private slots:
    // Every kind of feed line solves, the lossless structure radiating what it is fed.
    void everyDeckSolvesAndBalances_data() {
        QTest::addColumn<Surroundings>("surroundings");
        QTest::newRow("2 m free") << freeLine(2);
        QTest::newRow("20 m free") << freeLine(20);
        QTest::newRow("5 m, 5 kOhm choke") << freeLine(5, 5000);
        Surroundings thick = freeLine(1);
        thick.feedLine.diameterMm = 10;
        QTest::newRow("10 mm cable") << thick;
        Surroundings grounded{Ground::Perfect, 5};
        grounded.feedLine.end = FeedLineEnd::Ground;
        QTest::newRow("run to perfect ground") << grounded;
        grounded.ground = Ground::AverageSoil;
        QTest::newRow("run to average soil") << grounded;
        Surroundings above{Ground::Perfect, 10};
        above.feedLine.lengthM = 5;
        above.feedLine.chokeReactanceOhm = 500;
        QTest::newRow("free over ground, reactive choke") << above;
    }
    void everyDeckSolvesAndBalances() {
        DRIMVALE_SKIP_WITHOUT_ENGINE();
        QFETCH(Surroundings, surroundings);
        const FullwaveResult result = checkedB(surroundings);
        QVERIFY2(result.failure == FullwaveFailure::None, qPrintable(result.message));
        QVERIFY(result.feedLineRadiator);
        const FeedLineFigures& g = result.feedLine;
        QVERIFY(g.FeedLineImpedanceReal && *g.FeedLineImpedanceReal > 0);
        QVERIFY(g.FeedLineInductanceForResonance && g.FeedLineTurnsForResonance);
        QVERIFY(g.FeedLineEfficiency && *g.FeedLineEfficiency < 100);
        QVERIFY(g.FeedLineCommonModeTop && g.FeedLineCommonModeMax);
        QVERIFY(*g.FeedLineCommonModeMax >= *g.FeedLineCommonModeTop);
        // The share needs the free-space far field of the currents.
        QCOMPARE(bool(g.FeedLineRadiatedShare), surroundings.ground == Ground::FreeSpace);
    }

    // Example B against an independent model with one wire for the coax (nec2-notes): with
    // the coil that resonates the bare radiator at 14.2 MHz, 5 m of free coax moves the
    // resonance to 13.01 MHz and needs 25.4 turns where the bare radiator needs 29.21 by that
    // model's coil formula (the ratio is what carries over to ours); the braid radiates 80 %
    // (60-95 % allowed);
    // a 20 kOhm choke brings the resonance back within 1 % of the bare one (14.28 MHz). A
    // 5 kOhm one does not, in the written-out single wire either (1.7-2.0 % below with joins
    // of 1 to 12 spokes): against the antenna's 3-4 kOhm at the terminals it isolates little.
    void exampleBsTable() {
        DRIMVALE_SKIP_WITHOUT_ENGINE();
        const FullwaveResult free5 = checkedB(freeLine(5));
        QVERIFY2(free5.failure == FullwaveFailure::None, qPrintable(free5.message));
        const double resonance = resonanceWithBareCoil(free5);
        QVERIFY2(within(resonance, 13.01, 0.03), qPrintable(say(resonance, 13.01)));
        const double turns =
            *free5.feedLine.FeedLineTurnsForResonance / *free5.figures.FullwaveTurnsForResonance;
        QVERIFY2(within(turns, 25.4 / 29.21, 0.08), qPrintable(say(turns, 25.4 / 29.21)));
        const double share = *free5.feedLine.FeedLineRadiatedShare;
        QVERIFY2(share >= 60 && share <= 95, qPrintable(QString::number(share)));

        const FullwaveResult choked = checkedB(freeLine(5, 20000));
        QVERIFY2(choked.failure == FullwaveFailure::None, qPrintable(choked.message));
        const double chokedResonance = resonanceWithBareCoil(choked);
        QVERIFY2(within(chokedResonance, 14.2, 0.01), qPrintable(say(chokedResonance, 14.2)));
    }

    // A feed line cut off from the antenna, by being a couple of centimetres short or behind
    // a 10 MOhm choke, leaves the tuning as the bare radiator has it within 1 %.
    void isolatedFeedLineKeepsTheBareTuning_data() {
        QTest::addColumn<Surroundings>("surroundings");
        QTest::newRow("2 cm") << freeLine(0.02);
        QTest::newRow("5 m behind 10 MOhm") << freeLine(5, 1e7);
    }
    void isolatedFeedLineKeepsTheBareTuning() {
        DRIMVALE_SKIP_WITHOUT_ENGINE();
        QFETCH(Surroundings, surroundings);
        const FullwaveResult result = checkedB(surroundings);
        QVERIFY2(result.failure == FullwaveFailure::None, qPrintable(result.message));
        const FullwaveFigures& f = result.figures;
        const FeedLineFigures& g = result.feedLine;
        for (const auto& [line, bare] :
             {std::pair{g.FeedLineResonance, f.FullwaveResonance},
              {g.FeedLineTurnsForResonance, f.FullwaveTurnsForResonance}})
            QVERIFY2(line && bare && within(*line, *bare, 0.01), qPrintable(say(*line, *bare)));
        const auto line = g.FeedLineInductanceForResonance, bare = f.FullwaveInductanceForResonance;
        QVERIFY2(line && bare && within(*line, *bare, 0.01), qPrintable(say(*line, *bare)));
    }

    // The check's deck (the braid as a cage of 12 wires under the symmetry, joined by 12
    // spokes) against the written-out single wire above, at 14.2 MHz: the radiator's
    // impedance with the line and its choke, and the braid's current at its top and largest
    // against the feed current. The 5 kOhm choke differs most (reactance 1.3 %, resistance
    // 5 %, current 8 %); the written-out deck's own spread between joins of 1 and 12 spokes
    // is 1.4 %, 4 % and 6 % there. An isolated line is no bare radiator: behind 10 MOhm the
    // 5 m wire still takes 7 % of the feed current from the near field in both, and the
    // resistance at the gap is 27-29 times the bare one's.
    void againstAWrittenOutSingleWire_data() {
        QTest::addColumn<double>("chokeOhm");
        QTest::newRow("5 m free") << 0.0;
        QTest::newRow("5 m, 5 kOhm choke") << 5000.0;
        QTest::newRow("5 m behind 10 MOhm") << 1e7;
    }
    void againstAWrittenOutSingleWire() {
        DRIMVALE_SKIP_WITHOUT_ENGINE();
        QFETCH(double, chokeOhm);
        const FullwaveResult result = checkedB(freeLine(5, chokeOhm));
        QVERIFY2(result.failure == FullwaveFailure::None, qPrintable(result.message));
        const std::complex<double> ours = result.feedLineRadiator->at(14.2);

        const WrittenOutLine line = writtenOutLine(5, chokeOhm);
        const EngineRun run = RunEngine(line.deck);
        QVERIFY2(run.failure == FullwaveFailure::None, qPrintable(run.message));
        const NecOutput out = ParseNecOutput(run.output);
        QVERIFY2(out.fault.isEmpty(), qPrintable(out.fault));
        const std::complex<double> theirs = out.inputImpedances.front();
        const double feedA = feedCurrentA(theirs);
        const auto braid = out.currents.end() - line.braidSegments;
        double largest = 0;
        for (auto i = braid; i != out.currents.end(); ++i)
            largest = std::max(largest, std::abs(*i));
        const double top = std::abs(*braid) / feedA;
        largest /= feedA;
        qInfo("ours %g%+gj, top %g, largest %g; written out %g%+gj, top %g, largest %g",
              ours.real(), ours.imag(), *result.feedLine.FeedLineCommonModeTop,
              *result.feedLine.FeedLineCommonModeMax, theirs.real(), theirs.imag(), top, largest);
        QVERIFY2(within(ours.imag(), theirs.imag(), 0.02),
                 qPrintable(say(ours.imag(), theirs.imag())));
        QVERIFY2(within(ours.real(), theirs.real(), 0.10),
                 qPrintable(say(ours.real(), theirs.real())));
        QVERIFY2(within(*result.feedLine.FeedLineCommonModeMax, largest, 0.15),
                 qPrintable(say(*result.feedLine.FeedLineCommonModeMax, largest)));
        if (chokeOhm < 1e6) // behind 10 MOhm the top is nearly nothing in both
            QVERIFY2(within(*result.feedLine.FeedLineCommonModeTop, top, 0.15),
                     qPrintable(say(*result.feedLine.FeedLineCommonModeTop, top)));
    }

    // No feed line, or one of length 0, is the bare check itself, figure for figure.
    void lengthZeroIsTheBareCheck() {
        DRIMVALE_SKIP_WITHOUT_ENGINE();
        const FullwaveResult bare = checkedB({}), zero = checkedB(freeLine(0));
        QVERIFY2(zero.failure == FullwaveFailure::None, qPrintable(zero.message));
        QVERIFY(!zero.feedLineRadiator);
        for (const FullwaveField& field : FullwaveFields)
            if (field.member != &FullwaveFigures::FullwaveCpuMs)
                QCOMPARE(zero.figures.*field.member, bare.figures.*field.member);
        for (const FeedLineField& field : FeedLineFields)
            QVERIFY2(!(zero.feedLine.*field.member), field.name);
    }

    // The cylinders and a long feed line make an asymmetric dipole fed near one end: its
    // resistance peaks where the whole is half a wavelength, at 0.93-1.0 of c / 2l for a
    // thin wire (the end effect shortens a half-wave dipole by 2-5 %; Kraus, Antennas, 2nd
    // ed., 13-3).
    void longFeedLineIsAHalfWaveDipole() {
        DRIMVALE_SKIP_WITHOUT_ENGINE();
        const double lineM = 10;
        const FullwaveResult result = checkedB(freeLine(lineM));
        QVERIFY2(result.failure == FullwaveFailure::None, qPrintable(result.message));
        const RadiatorImpedance& radiator = *result.feedLineRadiator;
        double peakMhz = 0, peakOhm = 0;
        for (double mhz = radiator.lowestMhz(); mhz <= radiator.highestMhz(); mhz += 0.005)
            if (radiator.at(mhz).real() > peakOhm) {
                peakOhm = radiator.at(mhz).real();
                peakMhz = mhz;
            }
        const double wholeM = 2 * 0.1 + 0.04 + lineM + 0.0172; // cylinders, gap, line, spoke
        const double halfWaveMhz = 299.792458 / (2 * wholeM);
        QVERIFY2(peakMhz >= 0.93 * halfWaveMhz && peakMhz <= halfWaveMhz,
                 qPrintable(say(peakMhz, halfWaveMhz)));
    }

    // Over perfect ground a feed line run down to it makes a grounded vertical: by image
    // theory its impedance is twice that of the structure and its mirror image in free
    // space, both fed alike. The mirror deck is written here from the check's own wires.
    void groundedFeedLineFollowsImageTheory() {
        DRIMVALE_SKIP_WITHOUT_ENGINE();
        const double heightM = 5;
        Surroundings grounded{Ground::Perfect, heightM};
        grounded.feedLine.end = FeedLineEnd::Ground;
        const FullwaveResult result = checkedB(grounded);
        QVERIFY2(result.failure == FullwaveFailure::None, qPrintable(result.message));
        const std::complex<double> overGround = result.feedLineRadiator->at(14.2);

        QString mirrored = QStringLiteral("CM image\nCE\n");
        int wires = 0;
        for (const QString& line : FeedLineDeck(examples::B, grounded).text.split('\n'))
            if (line.startsWith("GW ")) {
                QStringList card = line.split(' ');
                for (int z : {5, 8})
                    card[z] = QString::number(card[z].toDouble() + heightM, 'g', 12);
                mirrored += card.join(' ') + '\n';
                ++wires;
            }
        // The copy turned half a turn about the x axis: z to -z, y to -y, the sectors' order
        // reversed, which the 12-fold repetition does not mind.
        mirrored +=
            QStringLiteral("GM %1 1 180 0 0 0 0 0 0\nGR %2 12\nGE 0\n").arg(wires).arg(2 * wires);
        for (int copy = 0; copy < 12; ++copy) {
            mirrored += QStringLiteral("EX 0 %1 1 0 1 0\n").arg(3 + copy * 2 * wires);
            // The image's gap wire runs downwards: the same vertical current is -1 V along it.
            mirrored += QStringLiteral("EX 0 %1 1 0 -1 0\n").arg(3 + wires + copy * 2 * wires);
        }
        mirrored += QStringLiteral("PT -1 0 0 0\nFR 0 1 0 0 14.2 0\nXQ\nEN\n");
        const EngineRun run = RunEngine(mirrored);
        QVERIFY2(run.failure == FullwaveFailure::None, qPrintable(run.message));
        const NecOutput out = ParseNecOutput(run.output);
        QVERIFY2(out.fault.isEmpty(), qPrintable(out.fault));
        const std::complex<double> image = 2.0 * out.inputImpedances.front();
        QVERIFY2(within(overGround.real(), image.real(), 0.01) &&
                     within(overGround.imag(), image.imag(), 0.01),
                 qPrintable(QStringLiteral("%1 + j(%2) against %3 + j(%4)")
                                .arg(overGround.real())
                                .arg(overGround.imag())
                                .arg(image.real())
                                .arg(image.imag())));
    }

    // What the engine would solve wrongly, or not at all, is refused with a reason.
    void refusals_data() {
        QTest::addColumn<Surroundings>("surroundings");
        QTest::addColumn<QString>("reason");
        Surroundings toNowhere;
        toNowhere.feedLine.end = FeedLineEnd::Ground;
        QTest::newRow("ground end in free space") << toNowhere << "needs a ground";
        Surroundings thick = freeLine(5);
        thick.feedLine.diameterMm = 11; // over a quarter of 40 mm
        QTest::newRow("cable too thick") << thick << "diameter";
        QTest::newRow("too long") << freeLine(101) << "long";
        QTest::newRow("shorter than its join") << freeLine(0.01) << "long";
        QTest::newRow("negative choke") << freeLine(5, -1) << "choke";
        Surroundings touching{Ground::Perfect, 3};
        touching.feedLine.lengthM = 3;
        QTest::newRow("reaches the ground") << touching << "reaches the ground";
    }
    void refusals() {
        QFETCH(Surroundings, surroundings);
        QFETCH(QString, reason);
        const Deck deck = FeedLineDeck(examples::B, surroundings);
        QVERIFY(deck.text.isEmpty());
        QVERIFY2(deck.refusal.contains(reason), qPrintable(deck.refusal));
    }
};

QTEST_GUILESS_MAIN(TestFeedLine)
#include "test_feed_line.moc"
