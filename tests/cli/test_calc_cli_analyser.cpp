// SPDX-License-Identifier: MIT
// drimvale-calc taking its measurement from a simulated NanoVNA: one sweep, as a file of it
// would be read, saved as a Touchstone file on request; and each failure its message.
#include "calc_cli.h"
#include "examples.h"
#include "files.h"
#include "measurement_reading.h"
#include "series_rlc.h"
#include "simulated_analyser.h"
#include "tool_run.h"

#include <QJsonDocument>
#include <QJsonObject>
#include <QTemporaryDir>
#include <QTest>

using namespace drimvale;
using namespace drimvale::testing;

namespace {

// Example A's antenna as built: resonant at 7.0 MHz, below its design's 7.1, 40 ohm, Q 50.
const SeriesRlc Built{40, 7.0, 50};

DeviceBehaviour measuringTheBuiltAntenna(DeviceFault fault = DeviceFault::None) {
    return {[](double hz) {
                const std::complex<double> z = Built.impedance(hz / 1e6);
                return (z - 50.0) / (z + 50.0);
            },
            fault};
}

QJsonObject json(const Run& run) {
    return QJsonDocument::fromJson(run.out.toUtf8()).object();
}

} // namespace

class TestCalcCliAnalyser : public QObject {
    Q_OBJECT

    QTemporaryDir folder_;

    QStringList exampleA() const { return examples::calcOptions(examples::A); }

private slots:
    // Around the design's frequency by default; the analysis comes with the measurement.
    void oneSweepIsTheMeasurement_data() {
        QTest::addColumn<bool>("registers");
        QTest::addColumn<QStringList>("options");
        QTest::addColumn<double>("resolutionMhz");
        QTest::newRow("text shell, the default range")
            << false << QStringList() << 2 * 0.03 * 7.1 / 100;
        QTest::newRow("registers, range and points given")
            << true << QStringList{"--analyser-range", "6.9:7.1", "--analyser-points", "1001"}
            << 0.2 / 1000;
    }
    void oneSweepIsTheMeasurement() {
        QFETCH(bool, registers);
        QFETCH(QStringList, options);
        QFETCH(double, resolutionMhz);
        const SimulatedAnalyser device =
            registers ? SimulatedAnalyser(RegisterDevice{}, measuringTheBuiltAntenna())
                      : SimulatedAnalyser(TextShellDevice{}, measuringTheBuiltAntenna());
        const Run call = run(exampleA() << "--analyser" << device.port() << options << "--format"
                                        << "json");
        QCOMPARE(call.status, CliSuccess);
        const QJsonObject figures = json(call);
        QVERIFY(figures.contains("ElectricalSize")); // the analysis, implied
        QVERIFY(std::abs(figures["MeasuredResonance"].toDouble() - 7.0) <= resolutionMhz);
        QVERIFY(std::abs(figures["MeasuredResistance"].toDouble() - 40) < 0.1);
        QVERIFY(figures["TrimTurns"].toDouble() < 0); // resonant low: turns to take off
    }

    void theSweepIsSavedAsTouchstone() {
        const SimulatedAnalyser device(TextShellDevice{}, measuringTheBuiltAntenna());
        const QString file = folder_.filePath("sweep.s1p");
        const Run call = run(exampleA() << "--analyser" << device.port() << "--analyser-range"
                                        << "6.8:7.2"
                                        << "--analyser-points"
                                        << "201"
                                        << "--save-sweep" << file);
        QCOMPARE(call.status, CliSuccess);
        QVERIFY(call.out.contains("Измерение: NanoVNA-H 1.2.52"));
        const MeasurementReading saved = ReadMeasurementFile(file);
        const auto& points = std::get<Measurement>(saved).points;
        QCOMPARE(int(points.size()), 201);
        QCOMPARE(points.front().frequencyMhz, 6.8);
        QCOMPARE(points.back().frequencyMhz, 7.2);
    }

    // A sweep beside the resonance is a measurement all the same: it says where it looked and
    // gives no trim advice.
    void aSweepBesideTheResonance() {
        const SimulatedAnalyser device(TextShellDevice{}, measuringTheBuiltAntenna());
        const Run call = run(exampleA() << "--analyser" << device.port() << "--analyser-range"
                                        << "7.5:8"
                                        << "--format"
                                        << "json");
        QCOMPARE(call.status, 0);
        for (const char* none : {"\"MeasuredResonance\": null", "\"TrimTurns\": null"})
            QVERIFY2(call.out.contains(none), qPrintable(call.out));
    }

    void refusals_data() {
        QTest::addColumn<QStringList>("options");
        QTest::addColumn<QString>("message");
        QTest::newRow("range without the analyser")
            << QStringList{"--analyser-range", "6:8"} << "--analyser-range goes with --analyser";
        QTest::newRow("save without the analyser")
            << QStringList{"--save-sweep", "x.s1p"} << "--save-sweep goes with --analyser";
        QTest::newRow("two points") << QStringList{"--analyser", "DEVICE", "--analyser-points", "2"}
                                    << "--analyser-points is 2: must be a whole number from 3";
        QTest::newRow("not a range")
            << QStringList{"--analyser", "DEVICE", "--analyser-range", "8:6"}
            << "--analyser-range: the range 8 to 6 MHz is not a range";
        QTest::newRow("two measurements")
            << QStringList{"--analyser", "DEVICE", "--measurement", "FILE"}
            << "--analyser and --measurement each give the measurement";
        QTest::newRow("a silent device")
            << QStringList{"--analyser", "SILENT"} << "--analyser: the device on";
    }
    void refusals() {
        QFETCH(QStringList, options);
        QFETCH(QString, message);
        const SimulatedAnalyser device(TextShellDevice{}, measuringTheBuiltAntenna());
        const SimulatedAnalyser silent(TextShellDevice{},
                                       measuringTheBuiltAntenna(DeviceFault::Silent));
        options.replaceInStrings("DEVICE", device.port());
        options.replaceInStrings("SILENT", silent.port());
        const QString file = folder_.filePath("built.s1p");
        QVERIFY(WriteFile(file, TouchstoneSweep(Built, 6.8, 0.004, 101)));
        options.replaceInStrings("FILE", file);
        const Run call = run(exampleA() << options);
        QCOMPARE(call.status, CliUsage);
        QVERIFY2(call.err.contains(message), qPrintable(call.err));
    }
};

QTEST_GUILESS_MAIN(TestCalcCliAnalyser)
#include "test_calc_cli_analyser.moc"
