// SPDX-License-Identifier: MIT
// The Smith chart's geometry: impedances where the reflection against Z0 puts them, and a
// series resonant antenna's measured trace on its resistance circle, F marked on it.
#include "examples.h"
#include "series_rlc.h"
#include "smith_chart.h"

#include <QTest>

#include <cmath>
#include <limits>

using namespace drimvale;
using namespace drimvale::testing;

namespace {

// A frame like the window's: 96 dots per inch, 14-pixel text.
DrawingFrame frame() {
    return {QRectF(0, 0, 600, 700), 96 / 25.4, 14, std::nullopt};
}

bool near(QPointF a, QPointF b) {
    return QLineF(a, b).length() < 1e-9 * 600;
}

} // namespace

Q_DECLARE_METATYPE(std::complex<double>)

class TestSmithChart : public QObject {
    Q_OBJECT

private slots:
    // In units of the unit circle's radius from its centre, x right and y up: a short at the
    // left edge, an open at the right, Z0 at the centre, +jZ0 (reflection j) at the top, -jZ0
    // at the bottom, 3 ohm against 50 at (3 - 50) / (3 + 50) on the real axis.
    void placesImpedances_data() {
        QTest::addColumn<std::complex<double>>("impedance");
        QTest::addColumn<QPointF>("place");
        const double infinity = std::numeric_limits<double>::infinity();
        QTest::newRow("0") << std::complex<double>(0, 0) << QPointF(-1, 0);
        QTest::newRow("infinite") << std::complex<double>(infinity, 0) << QPointF(1, 0);
        QTest::newRow("Z0") << std::complex<double>(50, 0) << QPointF(0, 0);
        QTest::newRow("+jZ0") << std::complex<double>(0, 50) << QPointF(0, 1);
        QTest::newRow("-jZ0") << std::complex<double>(0, -50) << QPointF(0, -1);
        QTest::newRow("3 + j0") << std::complex<double>(3, 0) << QPointF(-47.0 / 53, 0);
        QTest::newRow("Z0 + jZ0") << std::complex<double>(50, 50) << QPointF(0.2, 0.4);
    }
    void placesImpedances() {
        QFETCH(std::complex<double>, impedance);
        QFETCH(QPointF, place);
        const DesignInputs& inputs = examples::B;
        const SmithChartLayout chart =
            LayOutSmithChart(inputs, examples::Calculated(inputs), ",", frame(), nullptr, nullptr);
        QVERIFY2(chart.unavailable.isEmpty(), qPrintable(chart.unavailable));
        QVERIFY(chart.radius > 100);
        const QPointF expected =
            chart.centre + QPointF(place.x() * chart.radius, -place.y() * chart.radius);
        QVERIFY2(near(chart.pointOf(impedance), expected),
                 qPrintable(QString("%1 %2")
                                .arg(chart.pointOf(impedance).x())
                                .arg(chart.pointOf(impedance).y())));
    }

    // A series RLC of 3 ohm keeps its resistance: its trace lies on the circle of r = 3 / 50,
    // about (r / (1 + r), 0) of radius 1 / (1 + r), and the design frequency is marked on it.
    void measuredTraceOnItsResistanceCircle() {
        const DesignInputs& inputs = examples::B;
        MeasurementReading reading =
            ReadTouchstone(TouchstoneSweep({3, 14.05, 150}, 13.5, 0.005, 201));
        const LoadedMeasurement loaded{"bare.s1p", std::get<Measurement>(std::move(reading))};
        const SmithChartLayout chart =
            LayOutSmithChart(inputs, examples::Calculated(inputs), ",", frame(), nullptr, &loaded);
        QCOMPARE(chart.traces.size(), std::size_t(2));
        const SmithTrace& measured = chart.traces.back();
        QCOMPARE(measured.kind, SmithTraceKind::Measured);
        QCOMPARE(measured.points.size(), qsizetype(201));
        const double r = 3.0 / 50;
        const QPointF centre = chart.centre + QPointF(r / (1 + r) * chart.radius, 0);
        for (const QPointF& at : measured.points)
            QVERIFY(std::fabs(QLineF(centre, at).length() - chart.radius / (1 + r)) <
                    1e-6 * chart.radius);
        QVERIFY(measured.atDesignFrequency);
        QVERIFY(std::fabs(QLineF(centre, *measured.atDesignFrequency).length() -
                          chart.radius / (1 + r)) < 1e-6 * chart.radius);
        QVERIFY(measured.label.text.contains("«bare.s1p»"));
    }
};

QTEST_MAIN(TestSmithChart)
#include "test_smith_chart.moc"
