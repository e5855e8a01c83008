// SPDX-License-Identifier: MIT
#include "model_test_fixture.h"
#include "random_designs.h"

#include <QTest>

#include <cmath>
#include <string>

using namespace drimvale;
using namespace drimvale::testing;

namespace {

constexpr double Sentinel = -12345.678;

DesignResults sentinelResults() {
    DesignResults r;
    for (const auto& f : stepOrder)
        r.*f.field = Sentinel;
    return r;
}

} // namespace

Q_DECLARE_METATYPE(DesignInputs)
Q_DECLARE_METATYPE(FloatingPointFault::Kind)

class TestDesignModelFaults : public QObject {
    Q_OBJECT

private slots:
    void faults_data() {
        QTest::addColumn<DesignInputs>("inputs");
        QTest::addColumn<int>("step");
        QTest::addColumn<FloatingPointFault::Kind>("kind");
        using K = FloatingPointFault::Kind;
        auto with = [](auto member, double value) {
            DesignInputs in = exampleA;
            in.*member = value;
            return in;
        };
        QTest::newRow("frequency 0") << with(&DesignInputs::Frequency, 0) << 2 << K::DivisionByZero;
        QTest::newRow("cylinder 0")
            << with(&DesignInputs::CylinderDiameter, 0) << 2 << K::DivisionByZero;
        QTest::newRow("pitch + wire = 0")
            << with(&DesignInputs::WindingPitch, -1) << 7 << K::DivisionByZero;
        QTest::newRow("wire 0") << with(&DesignInputs::WireDiameter, 0) << 8 << K::DivisionByZero;
        DesignInputs equal = exampleA;
        equal.CylinderDiameter = equal.WireDiameter = 10;
        QTest::newRow("cylinder = wire = 10 mm") << equal << 8 << K::DivisionByZero;
        QTest::newRow("cylinder and wire of opposite signs")
            << with(&DesignInputs::CylinderDiameter, -50) << 8 << K::InvalidOperation;
        QTest::newRow("capacitive factor 0")
            << with(&DesignInputs::CapacitiveFactor, 0) << 9 << K::DivisionByZero;
        // No cylinder length and a factor of -1: C + 0 + (-C) is exactly zero.
        DesignInputs cancelling = exampleA;
        cancelling.LengthRatio = 0;
        cancelling.CapacitiveFactor = -1;
        QTest::newRow("capacitances summing to 0") << cancelling << 10 << K::DivisionByZero;
        QTest::newRow("negative under the root")
            << with(&DesignInputs::TurnDiameter, -500) << 11 << K::InvalidOperation;
        QTest::newRow("turn 0, pitch > 0")
            << with(&DesignInputs::TurnDiameter, 0) << 11 << K::DivisionByZero;
        DesignInputs zeroZero = exampleA;
        zeroZero.TurnDiameter = zeroZero.WindingPitch = 0;
        QTest::newRow("turn 0, pitch 0") << zeroZero << 11 << K::InvalidOperation;
        QTest::newRow("negative frequency")
            << with(&DesignInputs::Frequency, -7.1) << 17 << K::InvalidOperation;
        QTest::newRow("radiation = -loss") << cancellingBandwidth() << 18 << K::DivisionByZero;
        // Stored as 0, the efficiency's logarithm is that of exactly 0.
        DesignInputs vanishing = exampleA;
        vanishing.MeasuredBandwidth = 1e-323;
        vanishing.WireDiameter = 0.001;
        QTest::newRow("efficiency underflowing to 0") << vanishing << 19 << K::DivisionByZero;
        QTest::newRow("negative efficiency")
            << with(&DesignInputs::MeasuredBandwidth, -1) << 19 << K::InvalidOperation;
        QTest::newRow("huge frequency")
            << with(&DesignInputs::Frequency, 1e200) << 3 << K::Overflow;
        QTest::newRow("huge ratio")
            << with(&DesignInputs::LengthRatio, 1.7e308) << 1 << K::Overflow;
    }

    void faults() {
        QFETCH(DesignInputs, inputs);
        QFETCH(int, step);
        QFETCH(FloatingPointFault::Kind, kind);
        DesignResults r = sentinelResults();
        try {
            CalculateDesign(inputs, r);
            QFAIL("no fault");
        } catch (const FloatingPointFault& f) {
            QCOMPARE(f.kind(), kind);
        }
        for (std::size_t i = 0; i < stepOrder.size(); ++i) {
            const double v = r.*stepOrder[i].field;
            if (static_cast<int>(i) + 1 < step)
                QVERIFY2(v != Sentinel && std::isfinite(v), stepOrder[i].name);
            else
                QVERIFY2(v == Sentinel, stepOrder[i].name);
        }
    }

    void faultMessages_data() {
        QTest::addColumn<FloatingPointFault::Kind>("kind");
        QTest::addColumn<QString>("message");
        using K = FloatingPointFault::Kind;
        QTest::newRow("division") << K::DivisionByZero << "Floating point division by zero";
        QTest::newRow("invalid") << K::InvalidOperation << "Invalid floating point operation";
        QTest::newRow("overflow") << K::Overflow << "Floating point overflow";
    }

    void faultMessages() {
        QFETCH(FloatingPointFault::Kind, kind);
        QFETCH(QString, message);
        QCOMPARE(QString::fromUtf8(FloatingPointFault(kind).what()), message);
    }

    // Where a tenth of the diameters is not exact the step-8 quotient misses 1 by an ulp.
    void nearlyEqualDiametersStoreAHugeCapacitance() {
        DesignInputs in = exampleA;
        in.CylinderDiameter = in.WireDiameter = 1;
        DesignResults r;
        try {
            CalculateDesign(in, r);
        } catch (const FloatingPointFault& f) {
            QFAIL(f.what());
        }
        QVERIFY2(std::fabs(r.WireToCylinderCapacitance) > 1e15 &&
                     std::fabs(r.WireToCylinderCapacitance) < 1e16,
                 std::to_string(r.WireToCylinderCapacitance).c_str());
    }

    void zeroBandwidthTakesNoLogarithm() {
        DesignResults r = sentinelResults();
        CalculateDesign(exampleA, r);
        QCOMPARE(r.RadiationResistance, 0.0);
        QCOMPARE(r.CalculationError, -100.0);
        QCOMPARE(r.Efficiency, 0.0);
        QCOMPARE(r.Losses, 0.0);
    }

    // Whatever goes in, either a known fault comes out or 25 finite doubles are stored.
    void randomInputsNeverStoreNonFiniteValues() {
        testing::RandomDesigns designs(20261215);
        int faults = 0, complete = 0;
        for (int i = 0; i < 50000; ++i) {
            DesignResults r;
            try {
                CalculateDesign(designs.anything(), r);
                ++complete;
            } catch (const FloatingPointFault&) {
                ++faults;
            }
            for (const auto& f : stepOrder)
                QVERIFY2(std::isfinite(r.*f.field), f.name);
        }
        QVERIFY(faults > 0 && complete > 0);
    }

private:
    // A measured bandwidth whose radiation resistance is exactly minus the loss resistance
    // of example A: found by walking the doubles around the analytic value.
    static DesignInputs cancellingBandwidth() {
        DesignResults r;
        CalculateDesign(exampleA, r);
        DesignInputs in = exampleA;
        const double start = -r.LossResistance * exampleA.Frequency * 1000 / r.Reactance;
        double down = start, up = start;
        for (int i = 0; i < 10000; ++i) {
            for (double b : {down, up}) {
                in.MeasuredBandwidth = b;
                DesignResults probe;
                try {
                    CalculateDesign(in, probe);
                } catch (const FloatingPointFault&) {
                    if (probe.RadiationResistance == -probe.LossResistance)
                        return in;
                }
            }
            down = std::nextafter(down, -1e300);
            up = std::nextafter(up, 1e300);
        }
        qFatal("no bandwidth cancels the loss resistance");
    }
};

QTEST_APPLESS_MAIN(TestDesignModelFaults)
#include "test_design_model_faults.moc"
