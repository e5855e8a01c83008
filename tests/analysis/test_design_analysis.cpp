// SPDX-License-Identifier: MIT
#include "analysis_checks.h"

#include <QTest>

#include <cmath>
#include <set>
#include <string>

using namespace drimvale;
using namespace drimvale::testing;

namespace {

AnalysisFigure figureNamed(const DesignAnalysis& analysis, const QString& name) {
    for (const auto& field : DesignAnalysisFields)
        if (name == field.name)
            return analysis.*field.member;
    qFatal("no figure named %s", qPrintable(name));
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
    // times that with uniform current. The report's 22.770167 turns wound (40 mm, 2 mm pitch,
    // 1.5 mm wire) have 22.770167 hypot(pi 40, 2) mm of wire, whose straight resistance at
    // 14.2 MHz is rho l / (pi d delta) = 0.597029 ohm (rho 1.7241e-8 ohm m, delta =
    // sqrt(rho / (pi f mu0))); Medhurst's factor at l/D 1.13851 and d/p 0.75, read between
    // his table's rows 0.7 and 0.8 and columns 1 and 2, is 2.779833: a loss of 1.659640 ohm,
    // and efficiencies R / (R + 1.659640).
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
        row("efficiency", "EstimatedEfficiency", 1.5137331827921656);
        row("efficiency dB", "EstimatedEfficiencyDb", -18.199506687282533);
        row("gain dBd", "EstimatedGainDbd", -18.589506687282533);
        row("uniform efficiency", "UniformCurrentEfficiency", 5.791910516931403);
        row("uniform dB", "UniformCurrentEfficiencyDb", -12.371781564626907);
        row("uniform dBd", "UniformCurrentGainDbd", -12.761781564626908);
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
                 0.8946740918495203, 24.669020233321266);
        measured("matched", BandwidthKind::Matched, 157.77777777777777, 13.177084362733005,
                 1.7893481836990406, 11.491935870588263);
        measured("vswr2", BandwidthKind::Vswr2, 55.782868293605404, 37.270422836622906,
                 0.6326301172987118, 35.585274344478165);
    }

    void exampleB() {
        QFETCH(BandwidthKind, kind);
        QFETCH(QString, figure);
        QFETCH(double, expected);
        const AnalysisFigure actual = figureNamed(analysed(examples::B, kind), figure);
        QVERIFY(actual);
        QVERIFY2(closeTo(*actual, expected, 1e-9), std::to_string(*actual).c_str());
    }

    // Example B at a transmit power, by hand: its reactance 2079.051 ohm, the wound coil's
    // loss 1.659640 ohm (as above); measured (180 kHz as a circuit's 3 dB) 26.35417 ohm in
    // series, otherwise the estimate 0.025509 + 1.659640 ohm. I = sqrt(P / R), V = I X, coil
    // I^2 R_loss.
    void operatingFigures_data() {
        QTest::addColumn<double>("bandwidth");
        QTest::addColumn<double>("power");
        QTest::addColumn<double>("current");
        QTest::addColumn<double>("voltage");
        QTest::addColumn<double>("coil");
        QTest::newRow("measured, 100 W")
            << 180.0 << 100.0 << 1.9479389381437646 << 4049.864569372174 << 6.297447123179864;
        QTest::newRow("measured, 400 W") << 180.0 << 400.0 << 2 * 1.9479389381437646
                                         << 2 * 4049.864569372174 << 4 * 6.297447123179864;
        QTest::newRow("estimated, 100 W")
            << 0.0 << 100.0 << 7.703372731856412 << 16015.705462072612 << 98.48626681720785;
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
    // the fit follows within a few per cent, the report's turns wound at 2 mm; and a coil by
    // hand, 25 turns of 1.5 mm wire at 2 mm on 40 mm: l = 5 cm, D = 4 cm gives
    // 0.563 + 0.32 + 1.08 sqrt(0.8) = 1.848981 pF; Nagaoka's 0.735079 (l/D 1.25) less Rosa's
    // 0.519171 + 0.303184 give 13.99318 uH, self-resonant at 1e3 / (2 pi sqrt(13.99318 x
    // 1.848981)) = 31.2893 MHz; at 7 MHz its 3.14199 m of wire have 0.460229 ohm straight,
    // Medhurst's factor 2.7475 (d/p 0.75, l/D 1.25) makes it 1.264479 ohm: Q 486.724.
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
        r.Turns = lengthMm / in.WindingPitch;
        r.CoilLength = lengthMm;
        // The model's coil formulas are the report's alone.
        r.Inductance = 10;
        r.LossResistance = 1;
        const DesignAnalysis a = AnalyseDesign(in, r);
        QVERIFY(a.CoilSelfCapacitance && a.CoilSelfResonance && a.CoilQ);
        QVERIFY2(closeTo(*a.CoilSelfCapacitance, capacitance, tolerance),
                 std::to_string(*a.CoilSelfCapacitance).c_str());
        if (lengthMm == 50.0) {
            QVERIFY2(closeTo(*a.CoilSelfResonance, 31.2893, 1e-5),
                     std::to_string(*a.CoilSelfResonance).c_str());
            QVERIFY2(closeTo(*a.CoilQ, 486.724, 1e-5), std::to_string(*a.CoilQ).c_str());
        }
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
};

QTEST_APPLESS_MAIN(TestDesignAnalysis)
#include "test_design_analysis.moc"
