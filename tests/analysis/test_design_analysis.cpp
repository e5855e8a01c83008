// SPDX-License-Identifier: MIT
#include "design_analysis.h"
#include "examples.h"

#include <QTest>

#include <cmath>
#include <limits>
#include <random>
#include <set>
#include <string>

using namespace drimvale;

namespace {

DesignAnalysis analysed(const DesignInputs& inputs, BandwidthKind kind = BandwidthKind::Circuit) {
    return AnalyseDesign(inputs, examples::Calculated(inputs), kind);
}

AnalysisFigure figureNamed(const DesignAnalysis& analysis, const QString& name) {
    for (const auto& field : DesignAnalysisFields)
        if (name == field.name)
            return analysis.*field.member;
    qFatal("no figure named %s", qPrintable(name));
}

bool closeTo(double actual, double expected, double relative) {
    return std::fabs(actual - expected) <= relative * std::fabs(expected);
}

// Example B's Q factors (by hand, as in exampleB) at its resonance, for the response.
namespace exampleBFigures {
constexpr double resonance = 14.2; // MHz
constexpr double modelQ = 17.325425736185984;
constexpr double circuitQ = 78.88888888888889; // its 180 kHz read as a circuit's 3 dB
constexpr double chuQ = 8817.611866440142;
} // namespace exampleBFigures

QStringList measuredFigures() {
    return {"MeasuredQ", "TotalSeriesResistance", "EfficiencyUpperBound",
            "UnexplainedLossResistance"};
}

// Every figure is a finite number or explicitly absent; the absent ones by name.
QStringList absentFigures(const DesignAnalysis& analysis) {
    QStringList absent;
    for (const auto& field : DesignAnalysisFields) {
        const AnalysisFigure& figure = analysis.*field.member;
        if (!figure)
            absent << field.name;
        else if (!std::isfinite(*figure))
            qFatal("%s is %g", field.name, *figure);
    }
    return absent;
}

// The same coil and resonance the analysis uses, evaluated directly in extended precision:
// the frequency moves by f(N', C') - f(N, C).
long double resonanceMhz(const DesignInputs& in, const DesignResults& r, long double turns,
                         long double extraPicofarads) {
    const long double d = in.TurnDiameter / 25.4L;
    const long double length = turns * in.WindingPitch / 25.4L;
    const long double inductance = d * d * turns * turns / (18 * d + 40 * length);
    const long double capacitance = (long double)r.Capacitance + r.WireToCylinderCapacitance +
                                    r.CoilCapacitance + extraPicofarads;
    return 1000 / (6.28L * std::sqrt(inductance * capacitance));
}

} // namespace

Q_DECLARE_METATYPE(DesignInputs)
Q_DECLARE_METATYPE(BandwidthKind)

class TestDesignAnalysis : public QObject {
    Q_OBJECT

private slots:
    // Example B worked by hand (python, double precision, from the model's formulas; these
    // round to the figures quoted for it: 21.1121 m, ka 0.04844, Chu 8818), its 180 kHz
    // measured read three ways (Q by hand: 78.9, 157.8 and 55.8). The radiator spans
    // (2 x 2.5 + 1) x 40 mm = 0.24 m, so R = 20 pi^2 (0.24 / 21.1121)^2 = 0.0255 ohm and four
    // times that with uniform current; with the model's loss resistance 0.59633 ohm the
    // efficiencies are R / (R + 0.59633).
    void exampleB_data() {
        QTest::addColumn<BandwidthKind>("kind");
        QTest::addColumn<QString>("figure");
        QTest::addColumn<double>("expected");
        const auto row = [](const char* name, const char* figure, double expected,
                            BandwidthKind kind = BandwidthKind::Circuit) {
            QTest::newRow(name) << kind << QString(figure) << expected;
        };
        row("wavelength", "Wavelength", 21.112144929577468);
        row("ka", "ElectricalSize", 0.048442028274717566);
        row("Chu Q", "ChuMinimumQ", exampleBFigures::chuQ);
        row("model Q / Chu", "ModelQToChu", 0.0019648659975754442);
        row("span", "RadiatorSpan", 0.24);
        row("R20", "ShortDipoleRadiationResistance", 0.02550865190491682);
        row("R80", "UniformCurrentRadiationResistance", 0.10203460761966728);
        row("efficiency", "EstimatedEfficiency", 4.102131709511792);
        row("efficiency dB", "EstimatedEfficiencyDb", -13.869903996000543);
        row("gain dBd", "EstimatedGainDbd", -14.259903996000544);
        row("uniform efficiency", "UniformCurrentEfficiency", 14.61050087064722);
        row("uniform dB", "UniformCurrentEfficiencyDb", -8.353348955215802);
        row("uniform dBd", "UniformCurrentGainDbd", -8.743348955215803);
        row("per turn", "TuningPerTurn", -384.9676664087736);
        row("per 1/8 turn", "TuningPerEighthTurn", -49.77205681491736);
        row("per 0.1 pF", "TuningPerTenthPicofarad", -72.00298639893285);
        row("resonance", "ResonanceCheck", exampleBFigures::resonance);
        const auto measured = [&](const char* name, BandwidthKind kind, double q, double resistance,
                                  double efficiencyBound, double lossResistance) {
            const double values[] = {q, resistance, efficiencyBound, lossResistance};
            const QStringList figures = measuredFigures();
            for (int i = 0; i < figures.size(); ++i)
                QTest::addRow("%s %s", name, qPrintable(figures[i]))
                    << kind << figures[i] << values[i];
        };
        measured("circuit", BandwidthKind::Circuit, exampleBFigures::circuitQ, 26.35416872546601,
                 0.8946740918495203, 25.732329796068186);
        measured("matched", BandwidthKind::Matched, 157.77777777777777, 13.177084362733005,
                 1.7893481836990406, 12.55524543333518);
        measured("vswr2", BandwidthKind::Vswr2, 55.782868293605404, 37.270422836622906,
                 0.6326301172987118, 36.64858390722508);
    }

    void exampleB() {
        QFETCH(BandwidthKind, kind);
        QFETCH(QString, figure);
        QFETCH(double, expected);
        const AnalysisFigure actual = figureNamed(analysed(examples::B, kind), figure);
        QVERIFY(actual);
        QVERIFY2(closeTo(*actual, expected, 1e-9), std::to_string(*actual).c_str());
    }

    // Example B at a transmit power, by hand: its reactance 2079.051 ohm, loss resistance
    // 0.596330 ohm; measured (180 kHz as a circuit's 3 dB) 26.35417 ohm in series, otherwise
    // the estimate 0.025509 + 0.596330 ohm. I = sqrt(P / R), V = I X, coil I^2 R_loss.
    void operatingFigures_data() {
        QTest::addColumn<double>("bandwidth");
        QTest::addColumn<double>("power");
        QTest::addColumn<double>("current");
        QTest::addColumn<double>("voltage");
        QTest::addColumn<double>("coil");
        QTest::newRow("measured, 100 W")
            << 180.0 << 100.0 << 1.9479389381437646 << 4049.864569372174 << 2.262755026367705;
        QTest::newRow("measured, 400 W") << 180.0 << 400.0 << 2 * 1.9479389381437646
                                         << 2 * 4049.864569372174 << 4 * 2.262755026367705;
        QTest::newRow("estimated, 100 W")
            << 0.0 << 100.0 << 12.681220278570759 << 26364.904821671214 << 95.89786829048822;
    }
    void operatingFigures() {
        QFETCH(double, bandwidth);
        QFETCH(double, power);
        QFETCH(double, current);
        QFETCH(double, voltage);
        QFETCH(double, coil);
        DesignInputs in = examples::B;
        in.MeasuredBandwidth = bandwidth;
        const DesignAnalysis a =
            AnalyseDesign(in, examples::Calculated(in), BandwidthKind::Circuit, power);
        QVERIFY(a.RfCurrent && a.CylinderVoltage && a.CoilDissipation);
        QVERIFY2(closeTo(*a.RfCurrent, current, 1e-6), std::to_string(*a.RfCurrent).c_str());
        QVERIFY2(closeTo(*a.CylinderVoltage, voltage, 1e-6),
                 std::to_string(*a.CylinderVoltage).c_str());
        QVERIFY2(closeTo(*a.CoilDissipation, coil, 1e-6),
                 std::to_string(*a.CoilDissipation).c_str());
    }

    // Medhurst's published self-capacitance per cm of diameter, H = C / D, for three shapes
    // (0.50, 0.46 and 0.81 pF/cm at l/D 0.5, 1 and 5; Wireless Engineer 1947, table I), which
    // the fit follows within a few per cent; and a coil by hand: l = 5 cm, D = 4 cm gives
    // 0.563 + 0.32 + 1.08 sqrt(0.8) = 1.848981 pF, with 10 uH self-resonant at
    // 1e3 / (2 pi sqrt(18.48981)) = 37.013 MHz, and with 1 ohm a Q at 7 MHz of 2 pi 7 10 = 439.82.
    void coilAsACoil_data() {
        QTest::addColumn<double>("lengthMm");
        QTest::addColumn<double>("capacitance");
        QTest::addColumn<double>("tolerance");
        QTest::newRow("Medhurst l/D 0.5") << 20.0 << 0.50 * 4 << 0.05;
        QTest::newRow("Medhurst l/D 1") << 40.0 << 0.46 * 4 << 0.02;
        QTest::newRow("Medhurst l/D 5") << 200.0 << 0.81 * 4 << 0.07;
        QTest::newRow("by hand, l/D 1.25") << 50.0 << 1.848981 << 1e-6;
    }
    void coilAsACoil() {
        QFETCH(double, lengthMm);
        QFETCH(double, capacitance);
        QFETCH(double, tolerance);
        DesignInputs in = examples::B;
        in.Frequency = 7;
        in.TurnDiameter = 40;
        DesignResults r = examples::Calculated(examples::B);
        r.CoilLength = lengthMm;
        r.Inductance = 10;
        r.LossResistance = 1;
        const DesignAnalysis a = AnalyseDesign(in, r);
        QVERIFY(a.CoilSelfCapacitance && a.CoilSelfResonance && a.CoilQ);
        QVERIFY2(closeTo(*a.CoilSelfCapacitance, capacitance, tolerance),
                 std::to_string(*a.CoilSelfCapacitance).c_str());
        QVERIFY(closeTo(*a.CoilQ, 2 * M_PI * 7 * 10, 1e-12));
        if (lengthMm == 50.0)
            QVERIFY2(closeTo(*a.CoilSelfResonance, 37.0128, 1e-4),
                     std::to_string(*a.CoilSelfResonance).c_str());
        // 100 mm of cylinder over the coil's length.
        QVERIFY(closeTo(*a.CylinderToCoilLength, 100 / lengthMm, 1e-12));
    }

    // The factor at which the computed coil has the ratio the factor means.
    void agreeingCapacitiveFactor() {
        const AnalysisFigure factor = AgreeingCapacitiveFactor(examples::B);
        QVERIFY(factor);
        DesignInputs in = examples::B;
        in.CapacitiveFactor = *factor;
        const DesignResults r = examples::Calculated(in);
        QVERIFY2(closeTo(in.LengthRatio * in.CylinderDiameter / r.CoilLength, *factor, 1e-9),
                 std::to_string(*factor).c_str());
        in.CylinderDiameter = -40; // no design to agree with
        QVERIFY(!AgreeingCapacitiveFactor(in));
    }

    // What the model is meant for, input by input.
    void outsideModelRange_data() {
        QTest::addColumn<DesignInputs>("inputs");
        QTest::addColumn<QList<int>>("issues");
        auto with = [](auto member, double value) {
            DesignInputs in = examples::B;
            in.*member = value;
            return in;
        };
        QTest::newRow("example B") << examples::B << QList<int>{};
        QTest::newRow("54 MHz, the edge") << with(&DesignInputs::Frequency, 54) << QList<int>{};
        // Example B's cylinders at 1.7 MHz need a coil some 2.3 m long.
        QTest::newRow("1.7 MHz") << with(&DesignInputs::Frequency, 1.7)
                                 << QList<int>{int(RangeIssue::Frequency),
                                               int(RangeIssue::CoilLongerThanCylinder)};
        QTest::newRow("55 MHz") << with(&DesignInputs::Frequency, 55)
                                << QList<int>{int(RangeIssue::Frequency)};
        // 20 mm cylinders against a 69 mm coil.
        QTest::newRow("ratio 0.5")
            << with(&DesignInputs::LengthRatio, 0.5)
            << QList<int>{int(RangeIssue::LengthRatio), int(RangeIssue::CoilLongerThanCylinder)};
        QTest::newRow("ratio 11") << with(&DesignInputs::LengthRatio, 11)
                                  << QList<int>{int(RangeIssue::LengthRatio)};
        QTest::newRow("pitch 1 mm, wire 1.5 mm")
            << with(&DesignInputs::WindingPitch, 1)
            << QList<int>{int(RangeIssue::PitchBelowWireDiameter)};
        // 50 MHz on a 1 m turn: a fraction of one turn.
        DesignInputs fewTurns = with(&DesignInputs::TurnDiameter, 1000);
        fewTurns.Frequency = 50;
        QTest::newRow("a fraction of a turn")
            << fewTurns << QList<int>{int(RangeIssue::FewerThanOneTurn)};
        // A 10 mm turn at 3.6 MHz: a coil far longer than 100 mm of cylinder.
        DesignInputs longCoil = with(&DesignInputs::TurnDiameter, 10);
        longCoil.Frequency = 3.6;
        QTest::newRow("coil longer than a cylinder")
            << longCoil << QList<int>{int(RangeIssue::CoilLongerThanCylinder)};
    }
    void outsideModelRange() {
        QFETCH(DesignInputs, inputs);
        QFETCH(QList<int>, issues);
        const DesignResults r = examples::Calculated(inputs);
        QList<int> found;
        for (RangeIssue issue : OutsideModelRange(inputs, r))
            found << int(issue);
        QVERIFY2(found == issues,
                 qPrintable(QString("%1 turns, %2 mm").arg(r.Turns).arg(r.CoilLength)));
    }

    // Read as the model reads it, the measured bandwidth gives back the model's own
    // radiation resistance.
    void circuitBandwidthAgreesWithTheModel() {
        const DesignResults results = examples::Calculated(examples::B);
        const DesignAnalysis analysis = AnalyseDesign(examples::B, results);
        QVERIFY(closeTo(*analysis.TotalSeriesResistance, results.RadiationResistance, 1e-12));
    }

    // The names the command line takes, and each kind's own row of the definitions.
    void bandwidthKindNames() {
        QCOMPARE(BandwidthDefinitions.front().kind, BandwidthKind::Circuit); // the default
        for (BandwidthKind kind :
             {BandwidthKind::Circuit, BandwidthKind::Matched, BandwidthKind::Vswr2})
            QCOMPARE(DefinitionOf(kind).kind, kind);
        QCOMPARE(BandwidthKindNamed("circuit"), std::optional(BandwidthKind::Circuit));
        QCOMPARE(BandwidthKindNamed("matched"), std::optional(BandwidthKind::Matched));
        QCOMPARE(BandwidthKindNamed("vswr2"), std::optional(BandwidthKind::Vswr2));
        QCOMPARE(BandwidthKindNamed("Circuit"), std::nullopt);
        QCOMPARE(BandwidthKindNamed(""), std::nullopt);
    }

    // The command line writes these figures under exactly these names.
    void exportedNames() {
        std::set<std::string> exported;
        std::set<std::string> all;
        for (const auto& field : DesignAnalysisFields) {
            all.insert(field.name);
            if (field.exported)
                exported.insert(field.name);
        }
        QCOMPARE(all.size(), DesignAnalysisFields.size());
        const std::set<std::string> expected{"Wavelength",
                                             "ElectricalSize",
                                             "ChuMinimumQ",
                                             "ModelQToChu",
                                             "RadiatorSpan",
                                             "ShortDipoleRadiationResistance",
                                             "UniformCurrentRadiationResistance",
                                             "EstimatedEfficiency",
                                             "EstimatedEfficiencyDb",
                                             "EstimatedGainDbd",
                                             "MeasuredQ",
                                             "TotalSeriesResistance",
                                             "EfficiencyUpperBound",
                                             "UnexplainedLossResistance",
                                             "TuningPerTurn",
                                             "TuningPerEighthTurn",
                                             "TuningPerTenthPicofarad",
                                             "ResonanceCheck",
                                             "CylinderToCoilLength",
                                             "CoilSelfCapacitance",
                                             "CoilSelfResonance",
                                             "CoilQ",
                                             "RfCurrent",
                                             "CylinderVoltage",
                                             "CoilDissipation"};
        QVERIFY(exported == expected);
    }

    // What each figure does for valid but absurd designs: which ones are absent; every other
    // one is finite.
    void absurdDesigns_data() {
        QTest::addColumn<DesignInputs>("inputs");
        QTest::addColumn<QStringList>("absent");
        auto with = [](const DesignInputs& base, auto member, double value) {
            DesignInputs in = base;
            in.*member = value;
            return in;
        };
        const QStringList sizeFigures{"ElectricalSize",
                                      "ChuMinimumQ",
                                      "ModelQToChu",
                                      "RadiatorSpan",
                                      "ShortDipoleRadiationResistance",
                                      "UniformCurrentRadiationResistance",
                                      "EstimatedEfficiency",
                                      "EstimatedEfficiencyDb",
                                      "EstimatedGainDbd",
                                      "UniformCurrentEfficiency",
                                      "UniformCurrentEfficiencyDb",
                                      "UniformCurrentGainDbd"};
        const DesignInputs& a = examples::A;
        const DesignInputs& b = examples::B;
        QTest::newRow("A: nothing measured") << a << measuredFigures();
        // A negative bandwidth is no measurement, whatever the model made of it.
        QTest::newRow("B, -1000 kHz")
            << with(b, &DesignInputs::MeasuredBandwidth, -1000) << measuredFigures();
        QTest::newRow("B, 1e-3 MHz") << with(b, &DesignInputs::Frequency, 1e-3) << QStringList();
        QTest::newRow("B, 1e5 MHz") << with(b, &DesignInputs::Frequency, 1e5) << QStringList();
        QTest::newRow("A, 1e-12 MHz")
            << with(a, &DesignInputs::Frequency, 1e-12) << measuredFigures();
        QTest::newRow("A, 1e12 MHz")
            << with(a, &DesignInputs::Frequency, 1e12) << measuredFigures();
        QTest::newRow("B, 1e-300 kHz")
            << with(b, &DesignInputs::MeasuredBandwidth, 1e-300) << QStringList();
        QTest::newRow("B, 1e300 kHz")
            << with(b, &DesignInputs::MeasuredBandwidth, 1e300) << QStringList();
        DesignInputs huge = a;
        huge.CylinderDiameter = huge.TurnDiameter = 1e6;
        QTest::newRow("A, 1 km cylinders") << huge << measuredFigures();
        DesignInputs tiny = b;
        tiny.CylinderDiameter = tiny.TurnDiameter = 1e-6;
        QTest::newRow("B, 1 nm cylinders") << tiny << QStringList();
        DesignInputs tinier = a;
        tinier.CylinderDiameter = tinier.TurnDiameter = tinier.WindingPitch = 1e-150;
        tinier.WireDiameter = 1e-151;
        // A radiator 7e-153 m long: its radiation resistance, though positive, vanishes against
        // the loss resistance, and the efficiency with it, leaving no logarithm.
        QTest::newRow("A, 1e-150 mm everything")
            << tinier
            << QStringList{"EstimatedEfficiencyDb", "EstimatedGainDbd",
                           "UniformCurrentEfficiencyDb", "UniformCurrentGainDbd"} +
                   measuredFigures();
        // The model's documented edge: the step-8 capacitance comes out near 1e15 pF.
        DesignInputs nearlyEqual = a;
        nearlyEqual.CylinderDiameter = nearlyEqual.WireDiameter = 1;
        QTest::newRow("A, cylinder = wire = 1 mm") << nearlyEqual << measuredFigures();
        // A negative cylinder length makes a negative overall length: no electrical size.
        const DesignInputs negativeLength = with(a, &DesignInputs::LengthRatio, -5);
        // Its coil is negative too, and so is the series resistance that would carry a current.
        const QStringList coilAndOperating{"CoilSelfCapacitance", "CoilSelfResonance", "RfCurrent",
                                           "CylinderVoltage", "CoilDissipation"};
        QTest::newRow("A, ratio -5")
            << negativeLength << sizeFigures + measuredFigures() + coilAndOperating;
        QTest::newRow("A, ratio -5, 1000 kHz")
            << with(negativeLength, &DesignInputs::MeasuredBandwidth, 1000)
            << sizeFigures + QStringList{"EfficiencyUpperBound", "UnexplainedLossResistance"} +
                   coilAndOperating;
    }

    void absurdDesigns() {
        QFETCH(DesignInputs, inputs);
        QFETCH(QStringList, absent);
        for (const BandwidthDefinition& definition : BandwidthDefinitions)
            QCOMPARE(absentFigures(analysed(inputs, definition.kind)).join(", "),
                     absent.join(", "));
    }

    // Where the model has lost the resolution of its own figures, the analysis does not.
    void tuningStaysResolvedAtTheCapacitanceEdge() {
        DesignInputs in = examples::A;
        in.CylinderDiameter = in.WireDiameter = 1;
        const DesignAnalysis analysis = analysed(in);
        QVERIFY(*analysis.TuningPerTenthPicofarad < 0);
        // f / 2 x 0.1 pF / C, C about 3e15 pF
        QVERIFY(closeTo(*analysis.TuningPerTenthPicofarad, -1.18e-13, 0.01));
    }

    // The coil and capacitances the model stored resonate at the design frequency, and the
    // tuning figures are that resonance's own differences, over designs from a nanometre to
    // kilometres and from a kilohertz to 100 GHz.
    void tuningUsesTheModelsPhysics() {
        std::mt19937_64 generator(20240611);
        const auto logUniform = [&](double low, double high) {
            return std::exp(
                std::uniform_real_distribution<double>(std::log(low), std::log(high))(generator));
        };
        int completed = 0;
        while (completed < 3000) {
            DesignInputs in;
            in.Frequency = logUniform(1e-3, 1e5);
            in.CylinderDiameter = logUniform(1e-3, 1e6);
            in.LengthRatio = logUniform(1e-2, 1e2);
            in.MeasuredBandwidth = logUniform(1, 1e4);
            in.WireDiameter = in.CylinderDiameter * logUniform(1e-4, 0.9);
            in.WindingPitch = in.WireDiameter * logUniform(0.5, 10);
            in.TurnDiameter = in.CylinderDiameter * logUniform(0.1, 10);
            in.CapacitiveFactor = logUniform(1e-2, 1e2);
            DesignResults r;
            try {
                CalculateDesign(in, r);
            } catch (const FloatingPointFault&) {
                continue;
            }
            ++completed;
            const DesignAnalysis a = AnalyseDesign(in, r);
            const QByteArray design =
                QByteArray::number(in.Frequency) + " MHz, turns " + QByteArray::number(r.Turns);
            QVERIFY2(a.ResonanceCheck && closeTo(*a.ResonanceCheck, in.Frequency, 1e-8), design);
            const long double f = resonanceMhz(in, r, r.Turns, 0);
            const struct {
                const AnalysisFigure& figure;
                long double shifted;
            } shifts[] = {
                {a.TuningPerTurn, resonanceMhz(in, r, r.Turns + 1.0L, 0)},
                {a.TuningPerEighthTurn, resonanceMhz(in, r, r.Turns + 0.125L, 0)},
                {a.TuningPerTenthPicofarad, resonanceMhz(in, r, r.Turns, 0.1L)},
            };
            for (const auto& shift : shifts) {
                const double direct = static_cast<double>((shift.shifted - f) * 1000);
                // The direct difference keeps about 1e-18 of f: tiny steps are judged on that.
                QVERIFY2(shift.figure && (closeTo(*shift.figure, direct, 1e-6) ||
                                          std::fabs(*shift.figure - direct) < 1e-15 * f * 1000),
                         design);
            }
        }
    }

    // Random inputs of any sign and magnitude: whatever the model completes, no NaN or
    // infinity comes out, of the analysis or of the response at its three Q factors.
    void nothingNonFiniteLeaves() {
        std::mt19937_64 generator(7);
        std::uniform_real_distribution<double> exponent(-300, 300);
        std::uniform_real_distribution<double> unit(0, 1);
        int completed = 0;
        for (int i = 0; i < 20000; ++i) {
            double v[8];
            for (double& x : v)
                x = std::pow(10.0, exponent(generator)) * (unit(generator) < 0.2 ? -1 : 1);
            const DesignInputs in{v[0], v[1], v[2], v[3], v[4], v[5], v[6], v[7]};
            DesignResults r;
            try {
                CalculateDesign(in, r);
            } catch (const FloatingPointFault&) {
                continue;
            }
            ++completed;
            for (const BandwidthDefinition& definition : BandwidthDefinitions) {
                const DesignAnalysis a = AnalyseDesign(in, r, definition.kind);
                absentFigures(a); // fails on a non-finite figure
                for (const AnalysisFigure& q :
                     {AnalysisFigure(r.QFactor), a.MeasuredQ, a.ChuMinimumQ}) {
                    if (!q)
                        continue;
                    if (const auto band = Vswr2BandOf(*q, in.Frequency))
                        QVERIFY(std::isfinite(band->lowerMhz + band->upperMhz + band->widthKhz));
                    for (double f : {0.5 * in.Frequency, 1.001 * in.Frequency})
                        if (const auto vswr = SeriesResonanceVswr(*q, in.Frequency, f))
                            QVERIFY(std::isfinite(*vswr) && *vswr >= 1);
                }
            }
        }
        QVERIFY2(completed > 1000, QByteArray::number(completed));
    }

    // VSWR of a series resonant circuit, worked by hand from |Gamma| = Q|y| / sqrt(4 + Q^2 y^2).
    void vswr_data() {
        QTest::addColumn<double>("q");
        QTest::addColumn<double>("resonance");
        QTest::addColumn<double>("frequency");
        QTest::addColumn<double>("expected");
        QTest::newRow("at resonance") << 17.3 << 14.2 << 14.2 << 1.0;
        QTest::newRow("Q 10, 10 MHz at 11 MHz") << 10.0 << 10.0 << 11.0 << 5.461529197030225;
        QTest::newRow("B's model Q at 14.0 MHz")
            << exampleBFigures::modelQ << exampleBFigures::resonance << 14.0 << 1.6269514942188115;
        QTest::newRow("B's measured Q at 14.3 MHz")
            << exampleBFigures::circuitQ << exampleBFigures::resonance << 14.3
            << 2.8785528721178535;
        QTest::newRow("B's Chu Q 1 kHz off")
            << exampleBFigures::chuQ << exampleBFigures::resonance << 14.201 << 3.2329329860191427;
        QTest::newRow("Q 0.5 far below") << 0.5 << 7.1 << 3.0 << 2.5532548284528365;
    }

    void vswr() {
        QFETCH(double, q);
        QFETCH(double, resonance);
        QFETCH(double, frequency);
        QFETCH(double, expected);
        const AnalysisFigure actual = SeriesResonanceVswr(q, resonance, frequency);
        QVERIFY(actual);
        QVERIFY2(closeTo(*actual, expected, 1e-12), std::to_string(*actual).c_str());
    }

    // The closed-form band: VSWR exactly 2 at both edges, below 2 inside, above outside.
    void vswr2Band_data() {
        QTest::addColumn<double>("q");
        QTest::addColumn<double>("resonance");
        QTest::addColumn<double>("widthKhz"); // by hand where given, else 0
        QTest::newRow("B's model Q")
            << exampleBFigures::modelQ << exampleBFigures::resonance << 579.548026452098;
        QTest::newRow("B's measured Q")
            << exampleBFigures::circuitQ << exampleBFigures::resonance << 0.0;
        QTest::newRow("B's Chu Q") << exampleBFigures::chuQ << exampleBFigures::resonance << 0.0;
        QTest::newRow("Q 0.1: wider than resonance") << 0.1 << 7.1 << 0.0;
        // Higher still, the edges' own rounding to double (1e-16 of F) shows in their VSWR.
        QTest::newRow("Q 1e6") << 1e6 << 1e5 << 0.0;
    }

    void vswr2Band() {
        QFETCH(double, q);
        QFETCH(double, resonance);
        QFETCH(double, widthKhz);
        const auto band = Vswr2BandOf(q, resonance);
        QVERIFY(band);
        if (widthKhz > 0)
            QVERIFY(closeTo(band->widthKhz, widthKhz, 1e-12));
        QVERIFY(closeTo(band->upperMhz - band->lowerMhz, band->widthKhz / 1000, 1e-6));
        for (double edge : {band->lowerMhz, band->upperMhz})
            QVERIFY2(closeTo(*SeriesResonanceVswr(q, resonance, edge), 2, 1e-9),
                     std::to_string(edge).c_str());
        const double inside = std::sqrt(band->lowerMhz * resonance);
        const double outside = band->upperMhz * (band->upperMhz / resonance);
        QVERIFY(*SeriesResonanceVswr(q, resonance, inside) < 2);
        QVERIFY(*SeriesResonanceVswr(q, resonance, outside) > 2);
    }

    void responseOutsideItsDomain() {
        const double nan = std::numeric_limits<double>::quiet_NaN();
        const double inf = std::numeric_limits<double>::infinity();
        for (double bad : {0.0, -1.0, nan, inf}) {
            QCOMPARE(SeriesResonanceVswr(bad, 14.2, 14.0), std::nullopt);
            QCOMPARE(SeriesResonanceVswr(17.3, bad, 14.0), std::nullopt);
            QCOMPARE(SeriesResonanceVswr(17.3, 14.2, bad), std::nullopt);
            QVERIFY(!Vswr2BandOf(bad, 14.2));
            QVERIFY(!Vswr2BandOf(17.3, bad));
        }
        // Off the chart: the largest double, never infinity.
        QCOMPARE(SeriesResonanceVswr(1e300, 14.2, 1e300), std::numeric_limits<double>::max());
        // A band too wide for a double is absent; a vanishingly narrow one is still a band.
        QVERIFY(!Vswr2BandOf(1e-320, 14.2));
        QVERIFY(Vswr2BandOf(1e300, 14.2));
    }
};

QTEST_APPLESS_MAIN(TestDesignAnalysis)
#include "test_design_analysis.moc"
