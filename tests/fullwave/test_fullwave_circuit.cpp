// SPDX-License-Identifier: MIT
// The circuit algebra against closed forms: a series RLC circuit, a capacitor across a coil,
// a capacitor across the radiator, the turns for a reactance, and the interpolation of an
// impedance that behaves as a small radiator's.
#include "fullwave_circuit.h"

#include <QTest>

#include <cmath>
#include <numbers>

using namespace drimvale;
using namespace drimvale::fullwave;

namespace {

double omegaAt(double mhz) {
    return 2 * std::numbers::pi * mhz * 1e6;
}

// A radiator that is a resistance growing as f^2 in series with a capacitance, sampled as the
// deck samples: 26 points over 0.5-3 times `designMhz`.
RadiatorImpedance seriesRc(double designMhz, double ohmAtDesign, double farad) {
    std::vector<double> mhz;
    std::vector<Impedance> ohms;
    for (int i = 0; i < 26; ++i) {
        const double f = designMhz * (0.5 + 0.1 * i);
        mhz.push_back(f);
        ohms.emplace_back(ohmAtDesign * (f / designMhz) * (f / designMhz),
                          -1 / (omegaAt(f) * farad));
    }
    return {mhz, ohms};
}

} // namespace

class TestFullwaveCircuit : public QObject {
    Q_OBJECT

private slots:
    // L, R and C in series: resonance at 1/(2 pi sqrt(LC)), Q = w0 L / R there.
    void seriesRlc_data() {
        QTest::addColumn<double>("designMhz");
        QTest::addColumn<double>("radiatorOhm");
        QTest::addColumn<double>("farad");
        QTest::addColumn<double>("henry");
        QTest::addColumn<double>("lossOhm");
        QTest::newRow("example B's size") << 14.2 << 0.026 << 2.75e-12 << 30e-6 << 2.0;
        QTest::newRow("lossless coil") << 7.1 << 0.5 << 10e-12 << 40e-6 << 0.0;
        QTest::newRow("low Q") << 3.5 << 20.0 << 50e-12 << 20e-6 << 30.0;
    }
    void seriesRlc() {
        QFETCH(double, designMhz);
        QFETCH(double, radiatorOhm);
        QFETCH(double, farad);
        QFETCH(double, henry);
        QFETCH(double, lossOhm);
        const RadiatorImpedance radiator = seriesRc(designMhz, radiatorOhm, farad);
        const Coil coil{henry, lossOhm, 0};
        auto circuit = [&](double mhz) {
            return CoilImpedance(coil, designMhz, mhz) + radiator.at(mhz);
        };
        const double resonanceMhz = 1 / (2 * std::numbers::pi * std::sqrt(henry * farad)) / 1e6;
        const std::optional<double> found =
            SeriesResonanceMhz(circuit, radiator.lowestMhz(), radiator.highestMhz());
        QVERIFY(found);
        QVERIFY(std::abs(*found / resonanceMhz - 1) < 1e-9);

        // At resonance R is the radiator's f^2 law plus the coil's sqrt(f) skin effect.
        const double ratio = resonanceMhz / designMhz;
        const double resistance = radiatorOhm * ratio * ratio + lossOhm * std::sqrt(ratio);
        const double q = omegaAt(resonanceMhz) * henry / resistance;
        const double computed = SeriesResonanceQ(circuit, resonanceMhz);
        // The resistance's own slope leaves the reactance's alone: Q to the difference step's
        // second-order error.
        QVERIFY2(std::abs(computed / q - 1) < 1e-6,
                 qPrintable(QStringLiteral("Q %1 instead of %2").arg(computed).arg(q)));
    }

    void noResonanceOutsideTheSweep() {
        const RadiatorImpedance radiator = seriesRc(14.2, 0.026, 2.75e-12);
        // Resonant at 1/(2 pi sqrt(LC)) = 3 MHz, below the sweep.
        const Coil coil{1 / (omegaAt(3) * omegaAt(3) * 2.75e-12), 1, 0};
        auto circuit = [&](double mhz) {
            return CoilImpedance(coil, 14.2, mhz) + radiator.at(mhz);
        };
        QVERIFY(!SeriesResonanceMhz(circuit, radiator.lowestMhz(), radiator.highestMhz()));
    }

    // A lossless coil L with C across it: Z = j w L / (1 - w^2 L C); and back, the L that
    // gives a reactance X: L = X / (w (1 + w C X)).
    void capacitorAcrossACoil_data() {
        QTest::addColumn<double>("mhz");
        QTest::addColumn<double>("henry");
        QTest::addColumn<double>("farad");
        QTest::newRow("example B's coil") << 14.2 << 17.6e-6 << 2.7e-12;
        QTest::newRow("near its own resonance") << 10.0 << 90e-6 << 2.8e-12;
        QTest::newRow("no capacitance") << 7.0 << 5e-6 << 0.0;
    }
    void capacitorAcrossACoil() {
        QFETCH(double, mhz);
        QFETCH(double, henry);
        QFETCH(double, farad);
        const double w = omegaAt(mhz);
        const double reactance = w * henry / (1 - w * w * henry * farad);
        const Impedance z = CoilImpedance({henry, 0, farad}, mhz, mhz);
        QVERIFY(std::abs(z.real()) < 1e-9 * reactance);
        QVERIFY(std::abs(z.imag() / reactance - 1) < 1e-12);

        // A coil whose inductance grows as the square of its turns, `henry` at ten.
        const std::optional<double> back = TurnsForReactance(reactance, mhz, [&](double turns) {
            return Coil{henry * turns * turns / 100, 0, farad};
        });
        QVERIFY(back);
        QVERIFY(std::abs(*back / 10 - 1) < 1e-9);
    }

    // With loss the reactance a coil can reach below its own resonance has a ceiling: a
    // larger one has no turns, nor has one that a single turn already exceeds.
    void turnsBeyondReachAreNone() {
        const double mhz = 14.2, farad = 2.7e-12, perTurnSquared = 1e-7;
        auto coil = [&](double lossOhm) {
            return [=](double turns) {
                return Coil{perTurnSquared * turns * turns, lossOhm, farad};
            };
        };
        QVERIFY(!TurnsForReactance(1e6, mhz, coil(500)));
        QVERIFY(!TurnsForReactance(-100, mhz, coil(500)));
        QVERIFY(!TurnsForReactance(1, mhz, coil(0)));
        // Well within reach the loss barely moves it.
        const std::optional<double> lossy = TurnsForReactance(1000, mhz, coil(1));
        const double w = omegaAt(mhz);
        QVERIFY(lossy);
        const double henry = 1000 / (w * (1 + w * farad * 1000));
        QVERIFY(std::abs(*lossy / std::sqrt(henry / perTurnSquared) - 1) < 1e-5);
    }

    // C across R + jX: Z = 1 / (1 / (R + jX) + j w C).
    void capacitorAcrossTheRadiator() {
        const Impedance radiator{0.026, -4061.6};
        const double farad = 1.5e-12, mhz = 14.2;
        const Impedance z = WithCapacitanceAcross(radiator, farad, mhz);
        const double w = omegaAt(mhz), r = radiator.real(), x = radiator.imag();
        // The admittance's parts, then the impedance's, written out.
        const double g = r / (r * r + x * x), b = -x / (r * r + x * x) + w * farad;
        QVERIFY(std::abs(z.real() / (g / (g * g + b * b)) - 1) < 1e-12);
        QVERIFY(std::abs(z.imag() / (-b / (g * g + b * b)) - 1) < 1e-12);
    }

    // R = a f^2 and X = -b / f are interpolated exactly between the points; a reactance that
    // also grows with f (the radiator approaching its own resonance) closely.
    void interpolation() {
        const std::vector<double> uneven{1, 1.3, 2, 2.2, 3, 4.5, 5};
        std::vector<Impedance> smallRadiator;
        for (double f : uneven)
            smallRadiator.emplace_back(0.01 * f * f, -4000 / f);
        const RadiatorImpedance exact(uneven, smallRadiator);
        // Sampled as the deck samples, 26 points over 0.5-3 times the frequency.
        auto reactance = [](double f) { return -4000 / f + 120 * f * f * std::sqrt(f); };
        std::vector<double> sweep;
        std::vector<Impedance> nearResonance;
        for (int i = 0; i < 26; ++i) {
            sweep.push_back(0.5 + 0.1 * i);
            nearResonance.emplace_back(0.01, reactance(sweep.back()));
        }
        const RadiatorImpedance close(sweep, nearResonance);
        for (double f : {1.0, 1.05, 1.7, 2.1, 2.9, 3.7, 4.99, 5.0}) {
            const Impedance z = exact.at(f);
            QVERIFY(std::abs(z.real() / (0.01 * f * f) - 1) < 1e-12);
            QVERIFY(std::abs(z.imag() / (-4000 / f) - 1) < 1e-12);
        }
        for (double f : {0.5, 0.53, 1.07, 1.55, 2.21, 2.96, 3.0})
            QVERIFY2(std::abs(close.at(f).imag() - reactance(f)) < 1e-4 * 4000 / f,
                     qPrintable(QStringLiteral("%1 against %2 at %3")
                                    .arg(close.at(f).imag())
                                    .arg(reactance(f))
                                    .arg(f)));
    }
};

QTEST_GUILESS_MAIN(TestFullwaveCircuit)
#include "test_fullwave_circuit.moc"
