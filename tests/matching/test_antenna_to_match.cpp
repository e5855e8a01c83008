// SPDX-License-Identifier: MIT
// Which impedance the matching network is designed for: the measured one at F, else the
// antenna as built on the check's radiator (its feed line's where given), else the model's.
#include "antenna_to_match.h"
#include "examples.h"
#include "fullwave_fixture.h"

#include <QTest>

#include <cmath>
#include <complex>
#include <numbers>

using namespace drimvale;

namespace {

// Example B's check on fixture radiators: bare, a capacitor of 2.75 pF with 0.026 ohm; with
// 5 m of feed line, one of 3.5 pF with 7 ohm, as a radiating braid gives. The same coil to
// wind on both, so that their resistances differ by the radiators' alone.
fullwave::CompletedCheck checkOf(bool feedLine) {
    fullwave::CompletedCheck check = testing::SeriesRcCheck(14.2, 2.75, 0.026);
    check.figures.FullwaveTurnsForResonance = 30;
    check.figures.FullwaveInductanceForResonance = 19;
    if (feedLine) {
        check.surroundings.feedLine.lengthM = 5;
        check.feedLine.FeedLineTurnsForResonance = 30;
        check.feedLine.FeedLineInductanceForResonance = 19;
        check.feedLineRadiator = testing::SeriesRcCheck(14.2, 3.5, 7).radiator;
    }
    return check;
}

// The resistance at the terminals of a radiator of `pf` and `ohms` with the wire-to-cylinder
// capacitance `wirePf` across it, by hand.
double terminalResistance(double pf, double ohms, double wirePf) {
    const double w = 2 * std::numbers::pi * 14.2e6;
    const std::complex<double> radiator(ohms, -1 / (w * pf * 1e-12)),
        across(0, -1 / (w * wirePf * 1e-12));
    return (radiator * across / (radiator + across)).real();
}

} // namespace

class TestAntennaToMatch : public QObject {
    Q_OBJECT

private slots:
    void chosenImpedance() {
        const DesignResults results = examples::Calculated(examples::B);
        // The model: its series resistance, its reactance over its Q, tuned out at F.
        const AntennaToMatch model = AntennaToMatchOf(examples::B, results, nullptr, nullptr);
        QCOMPARE(model.source, ImpedanceSource::Model);
        QCOMPARE(model.impedance, Ohms(results.Reactance / results.QFactor, 0));

        // The bare check: the radiator's 0.026 ohm and the coil's few ohms of loss.
        const fullwave::CompletedCheck bare = checkOf(false);
        const AntennaToMatch checked = AntennaToMatchOf(examples::B, results, &bare, nullptr);
        QCOMPARE(checked.source, ImpedanceSource::Fullwave);
        QVERIFY2(checked.impedance.real() > 0.026 && checked.impedance.real() < 7,
                 qPrintable(QString::number(checked.impedance.real())));

        // With the feed line the antenna as installed: its radiator in place of the bare one.
        const fullwave::CompletedCheck withLine = checkOf(true);
        const AntennaToMatch installed = AntennaToMatchOf(examples::B, results, &withLine, nullptr);
        QCOMPARE(installed.source, ImpedanceSource::Fullwave);
        const double wirePf = results.WireToCylinderCapacitance;
        const double expected =
            terminalResistance(3.5, 7, wirePf) - terminalResistance(2.75, 0.026, wirePf);
        QVERIFY2(std::abs(installed.impedance.real() - checked.impedance.real() - expected) <
                     1e-6 * expected,
                 qPrintable(QStringLiteral("%1 - %2 against %3")
                                .arg(installed.impedance.real())
                                .arg(checked.impedance.real())
                                .arg(expected)));
        // Over frequency the same curve, none outside the check's sweep.
        QCOMPARE(*installed.overFrequency(14.2), installed.impedance);
        QVERIFY(!installed.overFrequency(100));

        // A measurement covering F comes first, read between its points.
        Measurement measured;
        measured.points = {{14.1, 3, Ohms(10, 5)}, {14.3, 3, Ohms(20, 15)}};
        const AntennaToMatch fromMeasurement =
            AntennaToMatchOf(examples::B, results, &withLine, &measured);
        QCOMPARE(fromMeasurement.source, ImpedanceSource::Measured);
        QVERIFY(std::abs(fromMeasurement.impedance - Ohms(15, 10)) < 1e-9);
        // One that does not cover F leaves it to the check.
        measured.points = {{13.1, 3, Ohms(10, 5)}, {13.3, 3, Ohms(20, 15)}};
        QCOMPARE(AntennaToMatchOf(examples::B, results, &withLine, &measured).source,
                 ImpedanceSource::Fullwave);
    }
};

QTEST_GUILESS_MAIN(TestAntennaToMatch)
#include "test_antenna_to_match.moc"
