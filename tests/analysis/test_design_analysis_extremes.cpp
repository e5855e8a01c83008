// SPDX-License-Identifier: MIT
#include "analysis_checks.h"

#include <QTest>

#include <cmath>
#include <random>

using namespace drimvale;
using namespace drimvale::testing;

namespace {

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

class TestDesignAnalysisExtremes : public QObject {
    Q_OBJECT

private slots:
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
        // Below a turn, or on a turn thinner than its wire, a winding's inductance has no
        // meaning (Rosa's correction outgrows the current sheet's): the figures of the report's
        // coil as wound that rest on it are absent.
        const QStringList noWinding{"CoilSelfResonance", "CoilQ"};
        QTest::newRow("B, 1e5 MHz") << with(b, &DesignInputs::Frequency, 1e5) << noWinding;
        QTest::newRow("A, 1e-12 MHz")
            << with(a, &DesignInputs::Frequency, 1e-12) << measuredFigures();
        QTest::newRow("A, 1e12 MHz")
            << with(a, &DesignInputs::Frequency, 1e12) << measuredFigures() + noWinding;
        QTest::newRow("B, 1e-300 kHz")
            << with(b, &DesignInputs::MeasuredBandwidth, 1e-300) << QStringList();
        QTest::newRow("B, 1e300 kHz")
            << with(b, &DesignInputs::MeasuredBandwidth, 1e300) << QStringList();
        DesignInputs huge = a;
        huge.CylinderDiameter = huge.TurnDiameter = 1e6;
        QTest::newRow("A, 1 km cylinders") << huge << measuredFigures() + noWinding;
        DesignInputs tiny = b;
        tiny.CylinderDiameter = tiny.TurnDiameter = 1e-6;
        QTest::newRow("B, 1 nm cylinders") << tiny << noWinding;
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
        QTest::newRow("A, cylinder = wire = 1 mm") << nearlyEqual << measuredFigures() + noWinding;
        // A negative cylinder length makes a negative overall length: no electrical size.
        const DesignInputs negativeLength = with(a, &DesignInputs::LengthRatio, -5);
        // Its coil is negative too, and so is the series resistance that would carry a current.
        const QStringList coilAndOperating{
            "CoilSelfCapacitance", "CoilSelfResonance", "CoilQ",
            "RfCurrent",           "CylinderVoltage",   "CoilDissipation"};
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
};

QTEST_APPLESS_MAIN(TestDesignAnalysisExtremes)
#include "test_design_analysis_extremes.moc"
