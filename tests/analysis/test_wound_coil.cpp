// SPDX-License-Identifier: MIT
// The coil model against published tables and figures worked by hand: Nagaoka's coefficient,
// an inductance with Rosa's corrections, Medhurst's self-capacitance and a resistance with
// his proximity factor, and the turns for an inductance.
#include "design_analysis.h"
#include "examples.h"
#include "wound_coil.h"

#include <QTest>

#include <cmath>
#include <limits>

using namespace drimvale;

class TestWoundCoil : public QObject {
    Q_OBJECT

private slots:
    // Nagaoka's coefficient as the standard tables give it (Grover, "Inductance
    // Calculations", Table 36), to their four digits.
    void nagaokaCoefficient_data() {
        QTest::addColumn<double>("lengthOverDiameter");
        QTest::addColumn<double>("table");
        QTest::newRow("l/D 0.5") << 0.5 << 0.5255;
        QTest::newRow("l/D 1") << 1.0 << 0.6884;
        QTest::newRow("l/D 2") << 2.0 << 0.8181;
    }
    void nagaokaCoefficient() {
        QFETCH(double, lengthOverDiameter);
        QFETCH(double, table);
        QVERIFY2(std::abs(NagaokaCoefficient(lengthOverDiameter) - table) < 5e-5,
                 qPrintable(QString::number(NagaokaCoefficient(lengthOverDiameter), 'g', 7)));
    }

    // 20 turns of 1.5 mm wire, 40 mm across at 2 mm pitch (l/D = 1), by hand: the current
    // sheet mu0 pi a^2 N^2 K / l = 10.8708 uH with the table's K = 0.6884; Rosa's
    // self-correction 3/2 - ln(2 p / d) = 0.51917 and mutual 0.29637 (Knight's series at
    // N = 20) take mu0 a N (A + B) = 0.40994 uH off it: 10.4608 uH.
    void inductanceWithRosasCorrections() {
        const CoilWinding winding{40, 2, 1.5};
        const double uh = WoundInductanceUh(winding, 20);
        QVERIFY2(std::abs(uh / 10.4608 - 1) < 1e-4, qPrintable(QString::number(uh, 'g', 7)));
        const std::optional<double> back = TurnsForInductance(winding, uh);
        QVERIFY(back && std::abs(*back - 20) < 1e-9);
        QVERIFY(!TurnsForInductance(winding, 0.001)); // less than one turn has
        QVERIFY(!TurnsForInductance({40, 0, 1.5}, 10));
    }

    // Medhurst's fit C = 0.1126 l + 0.08 D + 0.27 D sqrt(D / l) pF (cm) by hand for example
    // B's report coil, 22.77 turns at 2 mm (l = 4.554 cm, D = 4 cm): 0.51278 + 0.32 + 1.01219
    // = 1.84497 pF; and against his measured H = C / D at l/D = 1, 0.46 pF/cm, within 1 %.
    void medhurstCapacitance() {
        const WoundCoil b = WoundCoilOf({40, 2, 1.5}, 22.77, 14.2);
        QVERIFY2(std::abs(b.capacitancePf / 1.84497 - 1) < 1e-5,
                 qPrintable(QString::number(b.capacitancePf, 'g', 7)));
        const WoundCoil square = WoundCoilOf({40, 2, 1.5}, 20, 14.2);
        QVERIFY(std::abs(square.capacitancePf / (0.46 * 4) - 1) < 0.01);
        // Its own resonance with its own inductance: 1 / (2 pi sqrt(L C)).
        const double selfResonance =
            1 /
            (2 * 3.14159265358979 *
             std::sqrt(square.inductanceUh * 1e-6 * square.capacitancePf * 1e-12)) /
            1e6;
        QVERIFY(std::abs(square.selfResonanceMhz / selfResonance - 1) < 1e-9);
    }

    // 20 turns of 1 mm copper, 40 mm across at 2 mm pitch, at 10 MHz, by hand: skin depth
    // sqrt(rho / (pi f mu0)) = 20.898 um, wire 20 x hypot(pi 40, 2) = 2.51359 m, straight
    // rho l / (pi d delta) = 0.66009 ohm; Medhurst's table at l/D = 1, d/p = 0.5 gives 1.67:
    // 1.10236 ohm. Q = 2 pi f L / R.
    void proximityEffectResistance() {
        const WoundCoil coil = WoundCoilOf({40, 2, 1}, 20, 10);
        QVERIFY2(std::abs(coil.resistanceOhm / 1.10236 - 1) < 1e-4,
                 qPrintable(QString::number(coil.resistanceOhm, 'g', 7)));
        QVERIFY(
            std::abs(coil.q / (2 * 3.14159265358979 * 10 * coil.inductanceUh / coil.resistanceOhm) -
                     1) < 1e-12);
        // Widely spaced wire hardly feels its neighbours; close-wound, five times and more.
        QVERIFY(std::abs(MedhurstProximityFactor(1, 0.02) - 1) < 0.01);
        QCOMPARE(MedhurstProximityFactor(0.8, 1), 5.80);
        QCOMPARE(MedhurstProximityFactor(3, 0.75), (2.32 + 2.27 + 2.74 + 2.60) / 4);
        // What is no winding reads no row of the table (the sanitizer build caught an index).
        const double nan = std::numeric_limits<double>::quiet_NaN();
        QVERIFY(std::isnan(MedhurstProximityFactor(nan, 0.5)));
        QVERIFY(std::isnan(MedhurstProximityFactor(1, nan)));
    }

    // The tuning at the antenna as it resonates, example B's 2.76 pF and its wire-to-cylinder
    // capacitance: the coil that resonates them at 14.2 MHz has the inductance
    // 1 / (w^2 (C + Cc)) with its own Cc; 0.1 pF more moves it by F (sqrt(Ct / (Ct + 0.1)) - 1),
    // a turn more by F (sqrt(L Ct / (L' Ct')) - 1); the model's own coil would give others.
    void tuningAtTheResonatingAntenna() {
        const DesignResults results = examples::Calculated(examples::B);
        const double capacitance = 2.76 + results.WireToCylinderCapacitance, f = 14.2;
        const DesignAnalysis model = AnalyseDesign(examples::B, results);
        const DesignAnalysis resonating =
            AnalyseDesign(examples::B, results, BandwidthKind::Circuit, 100, capacitance);
        const CoilWinding winding = WindingOf(examples::B);
        const std::optional<double> turns = TurnsToResonate(winding, capacitance, f);
        QVERIFY(turns);
        const double total = capacitance + WoundCapacitancePf(winding, *turns);
        const double w = 2 * 3.14159265358979 * f * 1e6;
        QVERIFY(std::abs(WoundInductanceUh(winding, *turns) * 1e-6 / (1 / (w * w * total * 1e-12)) -
                         1) < 1e-9);
        QVERIFY(std::abs(*resonating.TuningPerTenthPicofarad /
                             (f * 1000 * (std::sqrt(total / (total + 0.1)) - 1)) -
                         1) < 1e-6);
        const double more = capacitance + WoundCapacitancePf(winding, *turns + 1);
        const double perTurn = f * 1000 *
                               (std::sqrt(WoundInductanceUh(winding, *turns) * total /
                                          (WoundInductanceUh(winding, *turns + 1) * more)) -
                                1);
        QVERIFY(std::abs(*resonating.TuningPerTurn / perTurn - 1) < 1e-6);
        QVERIFY(*resonating.TuningPerTurn < 0 && *resonating.TuningPerEighthTurn < 0);
        QVERIFY(std::abs(*resonating.TuningPerTurn - *model.TuningPerTurn) >
                0.1 * std::abs(*model.TuningPerTurn));
    }
};

QTEST_GUILESS_MAIN(TestWoundCoil)
#include "test_wound_coil.moc"
