// SPDX-License-Identifier: MIT
#include "model_test_fixture.h"
#include "number_format.h"

#include <QTest>

using namespace drimvale;
using namespace drimvale::testing;

namespace {

std::string twoDecimals(double v) {
    return FormatTwoDecimals(v, ".");
}

} // namespace

Q_DECLARE_METATYPE(DesignInputs)
Q_DECLARE_METATYPE(long double)

class TestDesignModel : public QObject {
    Q_OBJECT

private slots:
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
};

QTEST_APPLESS_MAIN(TestDesignModel)
#include "test_design_model.moc"
