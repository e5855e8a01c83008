// SPDX-License-Identifier: MIT
#include "analysis_checks.h"

#include <QTest>

#include <cmath>
#include <limits>
#include <string>

using namespace drimvale;
using namespace drimvale::testing;

class TestDesignAnalysisResponse : public QObject {
    Q_OBJECT

private slots:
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

QTEST_APPLESS_MAIN(TestDesignAnalysisResponse)
#include "test_design_analysis_response.moc"
