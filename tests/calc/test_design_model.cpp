#include "design_model.h"
#include "examples.h"
#include "number_format.h"

#include <QTest>

#include <array>
#include <cmath>
#include <random>

using namespace drimvale;

namespace {

using Field = double DesignResults::*;

struct NamedField {
    const char* name;
    Field field;
};

// The results in the order the model computes them (step 1 first).
const std::array<NamedField, 25> stepOrder{{
    {"Capacitance", &DesignResults::Capacitance},
    {"Reactance", &DesignResults::Reactance},
    {"Bandwidth", &DesignResults::Bandwidth},
    {"QFactor", &DesignResults::QFactor},
    {"RadiationResistance", &DesignResults::RadiationResistance},
    {"CalculationError", &DesignResults::CalculationError},
    {"TurnsPerCm", &DesignResults::TurnsPerCm},
    {"WireToCylinderCapacitance", &DesignResults::WireToCylinderCapacitance},
    {"CoilCapacitance", &DesignResults::CoilCapacitance},
    {"Inductance", &DesignResults::Inductance},
    {"Turns", &DesignResults::Turns},
    {"TotalLength", &DesignResults::TotalLength},
    {"TotalLengthMeters", &DesignResults::TotalLengthMeters},
    {"LengthToWavelength", &DesignResults::LengthToWavelength},
    {"CoilLength", &DesignResults::CoilLength},
    {"WireLength", &DesignResults::WireLength},
    {"LossResistance", &DesignResults::LossResistance},
    {"Efficiency", &DesignResults::Efficiency},
    {"Losses", &DesignResults::Losses},
    {"PhasingWireLength", &DesignResults::PhasingWireLength},
    {"PhasingWireLengthMeters", &DesignResults::PhasingWireLengthMeters},
    {"PhasingTurns", &DesignResults::PhasingTurns},
    {"ArmHorizontal", &DesignResults::ArmHorizontal},
    {"ArmVertical", &DesignResults::ArmVertical},
    {"ArmSpacing", &DesignResults::ArmSpacing},
}};

const DesignInputs& exampleA = examples::A;
const DesignInputs& exampleB = examples::B;

constexpr double Sentinel = -12345.678;

DesignResults sentinelResults() {
    DesignResults r;
    for (const auto& f : stepOrder)
        r.*f.field = Sentinel;
    return r;
}

std::string twoDecimals(double v) {
    return FormatTwoDecimals(v, ".");
}

} // namespace

Q_DECLARE_METATYPE(DesignInputs)
Q_DECLARE_METATYPE(FloatingPointFault::Kind)
Q_DECLARE_METATYPE(long double)

class TestDesignModel : public QObject {
    Q_OBJECT

private slots:
    void startsAtZero() {
        const DesignResults r;
        for (const auto& f : stepOrder)
            QCOMPARE(r.*f.field, 0.0);
        const DesignInputs in;
        QCOMPARE(in.Frequency, 0.0);
        QCOMPARE(in.CapacitiveFactor, 0.0);
    }

    void workedExamples_data() {
        QTest::addColumn<DesignInputs>("inputs");
        QTest::addColumn<QString>("field");
        QTest::addColumn<QString>("expected");
        const char* a[] = {"7.28",  "3080.91", "276.54", "25.67", "0.00",  "-100.00", "6.67",
                           "2.13",  "2.43",    "42.48",  "43.47", "48.69", "0.49",    "1.15",
                           "86.93", "682.42",  "1.51",   "0.00",  "0.00",  "70.40",   "0.70",
                           "4.48",  "15.00",   "15.70",  "5.00"};
        const char* b[] = {"5.39",  "2079.05", "819.60", "17.33", "26.35", "-78.04", "5.71",
                           "1.70",  "2.70",    "12.85",  "22.77", "32.55", "0.33",   "1.54",
                           "45.54", "285.99",  "0.60",   "97.79", "-0.10", "35.20",  "0.35",
                           "2.80",  "10.00",   "12.56",  "4.00"};
        for (std::size_t i = 0; i < stepOrder.size(); ++i) {
            QTest::addRow("A %s", stepOrder[i].name) << exampleA << stepOrder[i].name << a[i];
            QTest::addRow("B %s", stepOrder[i].name) << exampleB << stepOrder[i].name << b[i];
        }
    }

    void workedExamples() {
        QFETCH(DesignInputs, inputs);
        QFETCH(QString, field);
        QFETCH(QString, expected);
        DesignResults r;
        CalculateDesign(inputs, r);
        for (const auto& f : stepOrder)
            if (field == f.name)
                QCOMPARE(QString::fromStdString(twoDecimals(r.*f.field)), expected);
    }

    // The report shows six lengths in millimetres, ten times the stored centimetres.
    void workedExamplesInMillimetres_data() {
        QTest::addColumn<DesignInputs>("inputs");
        QTest::addColumn<QStringList>("expected");
        QTest::newRow("A") << exampleA << QStringList{"486.93", "6824.18", "704.05",
                                                      "150.00", "157.00",  "50.00"};
        QTest::newRow("B") << exampleB << QStringList{"325.54", "2859.93", "352.02",
                                                      "100.00", "125.60",  "40.00"};
    }

    void workedExamplesInMillimetres() {
        QFETCH(DesignInputs, inputs);
        QFETCH(QStringList, expected);
        DesignResults r;
        CalculateDesign(inputs, r);
        const double lengths[] = {r.TotalLength,   r.WireLength,  r.PhasingWireLength,
                                  r.ArmHorizontal, r.ArmVertical, r.ArmSpacing};
        QStringList shown;
        for (double cm : lengths)
            shown << QString::fromStdString(twoDecimals(cm * 10));
        QCOMPARE(shown, expected);
    }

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

    // Quarter-millimetre diameters put the flat arm's height on a half-way point; extended
    // intermediates store a value below it where double intermediates would store one above.
    void halfWayArmHeights_data() {
        QTest::addColumn<double>("diameter");
        QTest::addColumn<long double>("halfWay");
        QTest::addColumn<QString>("shownMm");
        QTest::newRow("39.25 mm") << 39.25 << 12.3245L << "123.24";
        QTest::newRow("10.75 mm") << 10.75 << 3.3755L << "33.75";
    }

    void halfWayArmHeights() {
        QFETCH(double, diameter);
        QFETCH(long double, halfWay);
        QFETCH(QString, shownMm);
        DesignInputs in = exampleA;
        in.CylinderDiameter = diameter;
        DesignResults r;
        CalculateDesign(in, r);
        // Compared in extended: the double nearest the half-way point may lie on either side.
        QVERIFY(r.ArmVertical < halfWay);
        QVERIFY(static_cast<long double>(r.ArmVertical * 10) < halfWay * 10);
        QCOMPARE(QString::fromStdString(twoDecimals(r.ArmVertical * 10)), shownMm);
    }

    void zeroBandwidthTakesNoLogarithm() {
        DesignResults r = sentinelResults();
        CalculateDesign(exampleA, r);
        QCOMPARE(r.RadiationResistance, 0.0);
        QCOMPARE(r.CalculationError, -100.0);
        QCOMPARE(r.Efficiency, 0.0);
        QCOMPARE(r.Losses, 0.0);
    }

    void millimetresToCentimetres() {
        QCOMPARE(MillimetresToCentimetres(50), 5.0);
        QCOMPARE(MillimetresToCentimetres(-0.0), -0.0);
        QCOMPARE(MillimetresToCentimetres(39.25), 3.925);
    }

    void pitchWarning_data() {
        QTest::addColumn<double>("wire");
        QTest::addColumn<double>("pitch");
        QTest::addColumn<bool>("warn");
        QTest::newRow("pitch below wire") << 0.8 << 0.5 << true;
        QTest::newRow("equal") << 0.8 << 0.8 << false;
        QTest::newRow("pitch above wire") << 1.0 << 2.0 << false;
    }

    void pitchWarning() {
        QFETCH(double, wire);
        QFETCH(double, pitch);
        QFETCH(bool, warn);
        DesignInputs in = exampleA;
        in.WireDiameter = wire;
        in.WindingPitch = pitch;
        QCOMPARE(PitchBelowWireDiameter(in), warn);
    }

    // Whatever goes in, either a known fault comes out or 25 finite doubles are stored.
    void randomInputsNeverStoreNonFiniteValues() {
        std::mt19937_64 random(20261215);
        std::uniform_int_distribution<int> kindOf(0, 5);
        std::uniform_real_distribution<double> unit(-1, 1);
        std::uniform_int_distribution<int> exponent(-320, 308);
        auto anyValue = [&]() -> double {
            switch (kindOf(random)) {
            case 0:
                return 0.0;
            case 1:
                return unit(random) * 100;
            case 2:
                return unit(random) * std::pow(10.0, exponent(random));
            case 3:
                return std::numeric_limits<double>::denorm_min() * (unit(random) < 0 ? -1 : 1);
            case 4:
                return std::numeric_limits<double>::max() * unit(random);
            default:
                return std::round(unit(random) * 20);
            }
        };
        int faults = 0, complete = 0;
        for (int i = 0; i < 50000; ++i) {
            DesignInputs in;
            for (double* v :
                 {&in.Frequency, &in.CylinderDiameter, &in.LengthRatio, &in.MeasuredBandwidth,
                  &in.WireDiameter, &in.WindingPitch, &in.TurnDiameter, &in.CapacitiveFactor})
                *v = anyValue();
            DesignResults r;
            try {
                CalculateDesign(in, r);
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

QTEST_APPLESS_MAIN(TestDesignModel)
#include "test_design_model.moc"
