// SPDX-License-Identifier: MIT
// What a measurement says, checked on synthetic series-RLC antennas whose resonance, band and
// Q are known in closed form, written as an analyser would save them; the trim advice on
// data made for a coil with turns too many or too few.
#include "examples.h"
#include "measurement_analysis.h"
#include "measurement_verdict.h"
#include "series_rlc.h"

#include <QTest>

#include <cmath>
#include <numbers>

using namespace drimvale;
using drimvale::testing::SeriesRlc;

namespace {

using std::numbers::pi;

// A sweep of `count` points from `startMhz` on, as a Touchstone S RI file against 50 ohm
// reads it.
Measurement sweep(const SeriesRlc& antenna, double startMhz, double stepMhz, int count) {
    MeasurementReading reading =
        ReadTouchstone(testing::TouchstoneSweep(antenna, startMhz, stepMhz, count));
    if (auto* error = std::get_if<MeasurementError>(&reading))
        qFatal("line %d: %s", error->line, qPrintable(error->reason));
    return std::get<Measurement>(std::move(reading));
}

bool within(const AnalysisFigure& figure, double expected, double tolerance) {
    if (!figure)
        qWarning("absent, %g expected", expected);
    else if (std::fabs(*figure - expected) > tolerance)
        qWarning("%.10g, %.10g expected within %g", *figure, expected, tolerance);
    return figure && std::fabs(*figure - expected) <= tolerance;
}

} // namespace

class TestMeasurementAnalysis : public QObject {
    Q_OBJECT

private slots:
    // The sweep spans `below` and `above` 2:1 bandwidths either side of the resonance, its
    // first point off the grid through f0 by a third of a step.
    void recoversTheAntenna_data() {
        QTest::addColumn<double>("resistance");
        QTest::addColumn<double>("resonance");
        QTest::addColumn<double>("q");
        QTest::addColumn<double>("stepKhz");
        QTest::addColumn<double>("below");
        QTest::addColumn<double>("above");
        QTest::addColumn<bool>("band");
        QTest::newRow("matched, Q 120 at 14.1 MHz")
            << 50.0 << 14.1 << 120.0 << 1.0 << 3.0 << 3.0 << true;
        QTest::newRow("matched, Q 40 at 7.05 MHz, coarse")
            << 50.0 << 7.05 << 40.0 << 5.0 << 3.0 << 3.0 << true;
        QTest::newRow("matched, Q 300 at 28.5 MHz")
            << 50.0 << 28.5 << 300.0 << 0.5 << 2.0 << 4.0 << true;
        QTest::newRow("R 40: matched well enough for a band")
            << 40.0 << 14.1 << 120.0 << 1.0 << 3.0 << 3.0 << true;
        QTest::newRow("R 20: VSWR 2.5 at best, no band")
            << 20.0 << 14.1 << 120.0 << 1.0 << 3.0 << 3.0 << false;
        QTest::newRow("R 100: VSWR 2 at best, no band")
            << 100.0 << 14.1 << 120.0 << 1.0 << 3.0 << 3.0 << false;
    }
    void recoversTheAntenna() {
        QFETCH(double, resistance);
        QFETCH(double, resonance);
        QFETCH(double, q);
        QFETCH(double, stepKhz);
        QFETCH(double, below);
        QFETCH(double, above);
        QFETCH(bool, band);
        const SeriesRlc antenna{resistance, resonance, q};
        const double step = stepKhz / 1000;
        const double bandwidth = resonance / (std::numbers::sqrt2 * q);
        const double start = resonance - below * bandwidth + step / 3;
        const int count = int((below + above) * bandwidth / step);
        const MeasurementAnalysis a = AnalyseMeasurement(sweep(antenna, start, step, count));

        // The reactance crosses zero at f0, between two points: interpolated to well within a
        // thousandth of a step. The lowest VSWR is at the point nearest it.
        QVERIFY(within(a.MeasuredResonance, resonance, 1e-3 * step));
        const double nearest = start + std::round((resonance - start) / step) * step;
        const std::complex<double> z = antenna.impedance(nearest);
        const double reflection = std::abs((z - 50.0) / (z + 50.0));
        QVERIFY(within(a.MeasuredMinVswr, (1 + reflection) / (1 - reflection), 1e-9));
        QVERIFY(within(a.MeasuredResistance, resistance, 1e-9 * resistance));
        QVERIFY(within(a.MeasuredReactance, 0, 1e-9 * resistance));
        QVERIFY(within(a.MeasuredQz, q, 1e-3 * q));

        QCOMPARE(a.MeasuredVswr2Bandwidth.has_value(), band);
        QCOMPARE(a.MeasuredVswr2Low.has_value(), band);
        QCOMPARE(a.MeasuredVswr2High.has_value(), band);
        QCOMPARE(a.MeasuredQFromVswr2.has_value(), band);
        if (band && resistance == 50) {
            const auto [low, high] = antenna.vswr2Band();
            QVERIFY(within(a.MeasuredVswr2Low, low, step));
            QVERIFY(within(a.MeasuredVswr2High, high, step));
            QVERIFY(within(a.MeasuredVswr2Bandwidth, (high - low) * 1000, stepKhz));
            QVERIFY(within(a.MeasuredQFromVswr2, q, 1e-3 * q));
        }
        QVERIFY(!a.TrimTurns && !a.BuiltTurns && !a.MeasuredEfficiencyUpperBound);
    }

    // Where the sweep does not hold the resonance, or the 2:1 band of a matched antenna, no
    // resonance is reported and nothing is advised, however confident a point at its end
    // looks: the verdict asks for a wider sweep, naming the one measured.
    void placesNoResonanceOutsideTheSweep_data() {
        QTest::addColumn<QByteArray>("file");
        QTest::addColumn<int>("missing");
        QTest::addColumn<QString>("saying");
        const auto rlc = [](SeriesRlc antenna, double start, double step, int count) {
            return testing::TouchstoneSweep(antenna, start, step, count);
        };
        const int beyond = int(MissingResonance::BeyondSweep);
        const int band = int(MissingResonance::BandBeyondSweep);
        // Example B is designed for 14 MHz; 6 MHz is far below its resonance.
        QTest::newRow("resonance above the sweep")
            << rlc({3, 14, 150}, 6.0, 0.0025, 201) << beyond
            << "резонанс вне измеренного диапазона (6,0–6,5 МГц): расширьте развёртку";
        QTest::newRow("resonance below the sweep")
            << rlc({3, 14, 150}, 14.5, 0.005, 201) << beyond << "(14,5–15,5 МГц)";
        QTest::newRow("matched, the low edge outside the sweep")
            << rlc({50, 14.1, 120}, 14.08, 0.0005, 201) << band
            << "полоса по КСВ 2:1 выходит за измеренный диапазон (14,08–14,18 МГц)";
        QTest::newRow("matched, lowest VSWR at the last point")
            << rlc({50, 14.1, 120}, 13.9, 0.001, 201) << band << "(13,90–14,10 МГц)";
        QByteArray flat = "# MHz Z RI R 50\n";
        for (int i = 0; i < 100000; ++i)
            flat += QByteArray::number(6 + i * 1e-5, 'f', 5) + " 0.3 -2\n";
        QTest::newRow("flat, 100 000 points") << flat << beyond << "(6,0–7,0 МГц)";
        QTest::newRow("VSWR alone, lowest at the first point")
            << QByteArray("Frequency (MHz),SWR\n6.0,5\n6.25,6\n6.5,7\n") << beyond
            << "(6,0–6,5 МГц)";
    }
    void placesNoResonanceOutsideTheSweep() {
        QFETCH(QByteArray, file);
        QFETCH(int, missing);
        QFETCH(QString, saying);
        const MeasurementReading reading =
            file.startsWith("Frequency") ? ReadMeasurementCsv(file) : ReadTouchstone(file);
        QVERIFY(std::holds_alternative<Measurement>(reading));
        const DesignInputs& inputs = examples::B;
        const DesignResults results = examples::Calculated(inputs);
        const BuiltDesign design{inputs, results, results.Turns};
        const MeasurementAnalysis a = AnalyseMeasurement(std::get<Measurement>(reading), design);
        QCOMPARE(int(a.sweep.missing), missing);
        QVERIFY(!a.MeasuredResonance && !a.TrimTurns && !a.MeasuredQz);
        QVERIFY(a.MeasuredMinVswr);
        const QStringList verdict = MeasurementVerdict(a, design, ",");
        QCOMPARE(verdict.size(), 1);
        QVERIFY2(verdict[0].contains(saying), qPrintable(verdict[0]));
        QVERIFY(!verdict[0].contains("витк"));
    }

    // VSWR alone gives the band and its Q, not the impedance or its Q.
    void readsVswrAlone() {
        const SeriesRlc antenna{50, 14.1, 120};
        QByteArray file = "Frequency (kHz);VSWR\n";
        for (int i = 0; i < 500; ++i) {
            const double f = 13.85 + i * 0.001;
            const double reflection =
                std::abs((antenna.impedance(f) - 50.0) / (antenna.impedance(f) + 50.0));
            QByteArray line = QByteArray::number(f * 1000, 'f', 3) + ';' +
                              QByteArray::number((1 + reflection) / (1 - reflection), 'f', 9) +
                              '\n';
            file += line.replace('.', ',');
        }
        const MeasurementAnalysis a =
            AnalyseMeasurement(std::get<Measurement>(ReadMeasurementCsv(file)));
        QVERIFY(within(a.MeasuredQFromVswr2, 120, 0.12));
        QVERIFY(!a.MeasuredQz && !a.MeasuredResistance && !a.MeasuredReactance);
    }

    // Example B built with `extra` turns more than the design's N (a coil of the design's
    // diameter, pitch and wire), on an antenna whose capacitance across the coil resonates N
    // at F by the wound coil's closed forms: the advice is to take them off again. Against the
    // design the measured Q bounds the efficiency by Chu's limit for the antenna's length at the
    // resonance measured.
    void advisesTheTrim_data() {
        QTest::addColumn<double>("extra");
        QTest::newRow("1¼ turns too many") << 1.25;
        QTest::newRow("½ turn too few") << -0.5;
        QTest::newRow("3 turns too many") << 3.0;
        QTest::newRow("as designed") << 0.0;
    }
    void advisesTheTrim() {
        QFETCH(double, extra);
        const DesignInputs& inputs = examples::B;
        const DesignResults results = examples::Calculated(inputs);
        const double built = results.Turns + extra;
        const double measured = testing::BuiltResonanceMhz(inputs, results, built);
        const double q = 90;
        const Measurement measurement =
            sweep({50, measured, q}, measured * (1 - 0.02) + 0.0001 / 3, 0.0001, 5600);

        const MeasurementAnalysis a =
            AnalyseMeasurement(measurement, BuiltDesign{inputs, results, built});
        QVERIFY(within(a.BuiltTurns, built, 1e-12));
        QVERIFY(within(a.TrimTurns, -extra, 0.02));

        const double ka = pi * results.TotalLengthMeters * measured / 299.792458;
        const double chu = 1 / (ka * ka * ka) + 1 / ka;
        QVERIFY(within(a.MeasuredEfficiencyUpperBound, 100 * q / chu, 1e-3 * 100 * q / chu));
    }

    void saysTheTrim_data() {
        QTest::addColumn<double>("trim");
        QTest::addColumn<QString>("advice");
        // 10 turns of 125.66 cm: a turn takes 125.66 mm (40 mm across).
        QTest::newRow("1¼ off") << -1.25 << "снимите 1¼ витка (≈ 160 мм провода)";
        QTest::newRow("1 on") << 1.0 << "намотайте ещё 1 виток (≈ 130 мм провода)";
        QTest::newRow("2 on") << 2.0 << "намотайте ещё 2 витка (≈ 250 мм провода)";
        QTest::newRow("5 off") << -5.0 << "снимите 5 витков (≈ 630 мм провода)";
        QTest::newRow("12 on") << 12.02 << "намотайте ещё 12 витков (≈ 1500 мм провода)";
        QTest::newRow("21 on") << 21.0 << "намотайте ещё 21 виток (≈ 2600 мм провода)";
        QTest::newRow("0.3 on is ¼") << 0.3 << "намотайте ещё ¼ витка (≈ 31 мм провода)";
        QTest::newRow("0.74 on is ¾") << 0.74 << "намотайте ещё ¾ витка (≈ 94 мм провода)";
        QTest::newRow("2½ off") << -2.4 << "снимите 2½ витка (≈ 310 мм провода)";
        QTest::newRow("too little to trim") << -0.1 << "число витков менять не нужно";
        // A design far from its measurement: more turns than any integer holds, said all the
        // same.
        QTest::newRow("1e20 on") << 1e20
                                 << "намотайте ещё 100000000000000000000 витков (≈ "
                                    "13000000000000000000000 мм провода)";
    }
    void saysTheTrim() {
        QFETCH(double, trim);
        QFETCH(QString, advice);
        DesignResults design;
        design.Turns = 10;
        design.WireLength = 125.66;
        QCOMPARE(TrimAdvice(trim, design), advice);
    }

    // A trim of more than a tenth of the turns wound is not trusted in one step: the verdict
    // says to wind it, measure again and trim by the second reading; up to a tenth it does not.
    void largeTrimNeedsASecondReading_data() {
        QTest::addColumn<double>("built");
        QTest::addColumn<double>("trim");
        QTest::addColumn<bool>("second");
        QTest::newRow("a tenth off") << 20.0 << -2.0 << false;
        QTest::newRow("just over a tenth off") << 20.0 << -2.001 << true;
        QTest::newRow("a tenth on") << 20.0 << 2.0 << false;
        QTest::newRow("just over a tenth on") << 20.0 << 2.001 << true;
        QTest::newRow("a quarter of 3 turns") << 3.0 << 0.25 << false;
        QTest::newRow("half of 3 turns") << 3.0 << 0.5 << true;
    }
    void largeTrimNeedsASecondReading() {
        QFETCH(double, built);
        QFETCH(double, trim);
        QFETCH(bool, second);
        MeasurementAnalysis a;
        a.MeasuredResonance = 14.0;
        a.MeasuredMinVswr = 1.2;
        a.BuiltTurns = built;
        a.TrimTurns = trim;
        const DesignResults results = examples::Calculated(examples::B);
        const QStringList verdict = MeasurementVerdict(a, {examples::B, results, built}, ",");
        QVERIFY(verdict.join(' ').contains(TrimAdvice(trim, results)));
        const QString last = verdict.back();
        QCOMPARE(last.contains("измерьте антенну снова") && last.contains("больше 10 %"), second);
    }
};

QTEST_GUILESS_MAIN(TestMeasurementAnalysis)
#include "test_measurement_analysis.moc"
