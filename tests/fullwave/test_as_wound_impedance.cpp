// SPDX-License-Identifier: MIT
// The antenna as an analyser at its feed point measures it after a full-wave check: the coil
// to wind in series with the radiator the check solved (with its feed line where there is
// one) and the wire-to-cylinder capacitance across the radiator, against the circuit written
// out here.
#include "completed_check.h"
#include "examples.h"
#include "fullwave_fixture.h"
#include "wound_coil.h"

#include <QTest>

#include <complex>
#include <numbers>

using namespace drimvale;
using Ohms = std::complex<double>;

namespace {

constexpr double DesignMhz = 14.2;

// The fixture's radiator: a capacitor in series with a resistance growing as f squared.
Ohms seriesRc(double capacitancePf, double ohmsAtDesign, double mhz) {
    const double omega = 2 * std::numbers::pi * mhz * 1e6;
    const double ratio = mhz / DesignMhz;
    return {ohmsAtDesign * ratio * ratio, -1 / (omega * capacitancePf * 1e-12)};
}

// The coil of `turns` (its loss in series with its inductance, its own capacitance across
// both) in series with the radiator, the wire-to-cylinder capacitance across the radiator.
Ohms byHand(const DesignInputs& inputs, const DesignResults& results, double turns, Ohms radiator,
            double mhz) {
    const double omega = 2 * std::numbers::pi * mhz * 1e6;
    const WoundCoil coil = WoundCoilOf(WindingOf(inputs), turns, mhz);
    const Ohms winding(coil.resistanceOhm, omega * coil.inductanceUh * 1e-6);
    const Ohms coilZ = 1.0 / (1.0 / winding + Ohms(0, omega * coil.capacitancePf * 1e-12));
    const Ohms terminals =
        1.0 / (1.0 / radiator + Ohms(0, omega * results.WireToCylinderCapacitance * 1e-12));
    return coilZ + terminals;
}

} // namespace

class TestAsWoundImpedance : public QObject {
    Q_OBJECT

private slots:
    void theCoilToWindOnTheSolvedRadiator_data() {
        QTest::addColumn<double>("checkTurns");    // below 0: the check found no coil
        QTest::addColumn<double>("feedLineTurns"); // 0: no feed line
        QTest::addColumn<double>("woundTurns");
        QTest::addColumn<double>("mhz");
        for (const double mhz : {DesignMhz, 13.5, 15.1}) {
            const QByteArray at = " at " + QByteArray::number(mhz);
            QTest::newRow("the check's coil, to the quarter" + at) << 29.13 << 0.0 << 29.25 << mhz;
            QTest::newRow("no coil for resonance: the report's turns" + at)
                << -1.0 << 0.0 << 22.75 << mhz;
            QTest::newRow("with the feed line: its coil on its radiator" + at)
                << 29.13 << 25.4 << 25.5 << mhz;
        }
    }
    void theCoilToWindOnTheSolvedRadiator() {
        QFETCH(double, checkTurns);
        QFETCH(double, feedLineTurns);
        QFETCH(double, woundTurns);
        QFETCH(double, mhz);
        const DesignInputs& inputs = examples::B;
        const DesignResults results = examples::Calculated(inputs);
        fullwave::CompletedCheck check = testing::SeriesRcCheck(DesignMhz, 2.75, 0.026);
        if (checkTurns > 0) {
            check.figures.FullwaveTurnsForResonance = checkTurns;
            check.figures.FullwaveInductanceForResonance = 3.5;
        }
        Ohms radiator = seriesRc(2.75, 0.026, mhz);
        if (feedLineTurns > 0) {
            check.surroundings.feedLine.lengthM = 5;
            check.feedLine.FeedLineTurnsForResonance = feedLineTurns;
            check.feedLine.FeedLineInductanceForResonance = 3.1;
            check.feedLineRadiator = testing::SeriesRcCheck(DesignMhz, 3.2, 0.9).radiator;
            radiator = seriesRc(3.2, 0.9, mhz);
        }
        const fullwave::ImpedanceCurve curve = fullwave::AsWoundImpedance(check, inputs, results);
        QCOMPARE(curve.lowMhz, DesignMhz * 0.5);
        QCOMPARE(curve.highMhz, DesignMhz * 3);
        const Ohms expected = byHand(inputs, results, woundTurns, radiator, mhz);
        const Ohms z = curve.at(mhz);
        QVERIFY2(std::abs(z - expected) <= 1e-6 * std::abs(expected),
                 qPrintable(QStringLiteral("%1%2j, by hand %3%4j")
                                .arg(z.real())
                                .arg(z.imag(), 0, 'g', 10)
                                .arg(expected.real())
                                .arg(expected.imag(), 0, 'g', 10)));
    }

    // Unmatched against 50 ohm as an analyser reads it: at the crossing of X the VSWR is
    // 50 / R (R below 50), and the crossing is where the wound coil tunes the antenna.
    void asMeasuredAgainstFiftyOhm() {
        const DesignInputs& inputs = examples::B;
        const DesignResults results = examples::Calculated(inputs);
        fullwave::CompletedCheck check = testing::SeriesRcCheck(DesignMhz, 2.75, 0.026);
        check.figures.FullwaveTurnsForResonance = 29.13;
        check.figures.FullwaveInductanceForResonance = 3.5;
        const std::optional<fullwave::DesignedResponse> response =
            fullwave::AsWoundResponse(check, inputs, results, 50);
        QVERIFY(response);
        const double f = response->resonanceMhz;
        const Ohms atResonance = byHand(inputs, results, 29.25, seriesRc(2.75, 0.026, f), f);
        QVERIFY(std::abs(atResonance.imag()) < 1e-6 * std::abs(atResonance));
        QVERIFY(std::abs(response->vswr(f) - 50 / atResonance.real()) <
                1e-6 * 50 / atResonance.real());
        const Ohms off = byHand(inputs, results, 29.25, seriesRc(2.75, 0.026, 1.01 * f), 1.01 * f);
        const double gamma = std::abs((off - 50.0) / (off + 50.0));
        QVERIFY(std::abs(response->vswr(1.01 * f) - (1 + gamma) / (1 - gamma)) <
                1e-6 * response->vswr(1.01 * f));
    }
};

QTEST_MAIN(TestAsWoundImpedance)
#include "test_as_wound_impedance.moc"
