// SPDX-License-Identifier: MIT
// The engine's output read from files nec2c wrote (data/*.nec are their decks), and from
// files that are not a finished run.
#include "nec_output.h"

#include <QFile>
#include <QTest>

using namespace drimvale::fullwave;

namespace {

QByteArray stored(const char* name) {
    QFile file(QStringLiteral(DRIMVALE_NEC_DATA "/") + QLatin1String(name));
    if (!file.open(QIODevice::ReadOnly))
        qFatal("missing test data %s", name);
    return file.readAll();
}

void compareImpedance(std::complex<double> actual, std::complex<double> expected) {
    QVERIFY2(std::abs(actual - expected) <= 1e-4 * std::abs(expected),
             qPrintable(QStringLiteral("%1%2j%3 instead of %4%5j%6")
                            .arg(actual.real())
                            .arg(actual.imag() < 0 ? "-" : "+")
                            .arg(std::abs(actual.imag()))
                            .arg(expected.real())
                            .arg(expected.imag() < 0 ? "-" : "+")
                            .arg(std::abs(expected.imag()))));
}

} // namespace

class TestNecOutput : public QObject {
    Q_OBJECT

private slots:
    // One source, three swept frequencies, then one with a pattern: the impedances as the
    // file prints them, the pattern's points in order and its averaged gain.
    void readsASweepAndAPattern() {
        const NecOutput out = ParseNecOutput(stored("dipole.out"));
        QVERIFY2(out.fault.isEmpty(), qPrintable(out.fault));
        QCOMPARE(out.inputImpedances.size(), std::size_t(4));
        compareImpedance(out.inputImpedances[0], {64.845, -46.672});
        compareImpedance(out.inputImpedances[1], {79.827, 46.076});
        compareImpedance(out.inputImpedances[2], {98.227, 139.11});
        compareImpedance(out.inputImpedances[3], {79.656, 45.116});
        QCOMPARE(out.patterns.size(), std::size_t(1));
        const RadiationPattern& pattern = out.patterns[0];
        QCOMPARE(pattern.points.size(), std::size_t(19 * 2));
        QCOMPARE(pattern.points[1].thetaDeg, 10.0);
        QCOMPARE(pattern.points[19].phiDeg, 10.0);
        QCOMPARE(pattern.points[9].totalGainDb, 2.16);    // broadside of a half-wave dipole
        QCOMPARE(pattern.points[0].totalGainDb, -999.99); // the null on its axis
        QVERIFY(pattern.averagePowerGain);
        QCOMPARE(*pattern.averagePowerGain, 0.99794);
    }

    // Four sources in parallel: the input impedance is that of their summed admittances, a
    // quarter of each source's own impedance here, where all four are alike.
    void addsTheAdmittancesOfParallelSources() {
        const NecOutput out = ParseNecOutput(stored("four_dipoles.out"));
        QVERIFY2(out.fault.isEmpty(), qPrintable(out.fault));
        QCOMPARE(out.inputImpedances.size(), std::size_t(2));
        compareImpedance(out.inputImpedances[0], std::complex<double>(176.69, -153.87) / 4.0);
        compareImpedance(out.inputImpedances[1], std::complex<double>(269.06, -26.714) / 4.0);
        QVERIFY(out.patterns.empty());
    }

    void refusesWhatIsNotAFinishedRun_data() {
        QTest::addColumn<QByteArray>("output");
        const QByteArray dipole = stored("dipole.out");
        QTest::newRow("card error") << stored("card_error.out");
        QTest::newRow("empty") << QByteArray();
        QTest::newRow("text") << QByteArray("nec2c: command not found\n");
        QByteArray bytes(4096, '\0');
        for (int i = 0; i < bytes.size(); ++i)
            bytes[i] = char((i * 7919) % 251);
        QTest::newRow("binary") << bytes;
        QTest::newRow("cut before the run time") << dipole.left(dipole.indexOf("TOTAL RUN TIME"));
        QTest::newRow("cut in a source line")
            << dipole.left(dipole.indexOf("ANTENNA INPUT PARAMETERS") + 400);
        QTest::newRow("cut in the pattern") << dipole.left(dipole.indexOf("RADIATION") + 1200);
        QTest::newRow("a source block without sources")
            << QByteArray("ANTENNA INPUT PARAMETERS\nTAG\nNo:\n\n  TOTAL RUN TIME: 3 msec\n");
        QTest::newRow("a pattern without points")
            << QByteArray("RADIATION PATTERNS\nDEGREES\n\n  TOTAL RUN TIME: 3 msec\n");
        QTest::newRow("zero admittance")
            << QByteArray("ANTENNA INPUT PARAMETERS\nTAG\nNo:\n 1 1 1 0 0 0 0 0 0 0 0\n TOTAL RUN "
                          "TIME: 3 msec\n");
    }
    void refusesWhatIsNotAFinishedRun() {
        QFETCH(QByteArray, output);
        const NecOutput out = ParseNecOutput(output);
        QVERIFY(!out.fault.isEmpty());
        QVERIFY(out.inputImpedances.empty());
        QVERIFY(out.patterns.empty());
    }

    // Numbers that overflow or are not numbers end a block: no infinite impedance gets out.
    void stopsAtNumbersThatAreNotFinite() {
        const NecOutput out =
            ParseNecOutput("ANTENNA INPUT PARAMETERS\nTAG\nNo:\n 1 1 1 0 0 0 0 0 1e400 0 0\n"
                           " TOTAL RUN TIME: 3 msec\n");
        QVERIFY(!out.fault.isEmpty());
    }

    void readsTheRunTime() {
        const NecOutput out = ParseNecOutput("garbage\n  TOTAL RUN TIME: 1250 msec");
        QVERIFY2(out.fault.isEmpty(), qPrintable(out.fault));
        QCOMPARE(out.runTimeMs, 1250.0);
    }
};

QTEST_GUILESS_MAIN(TestNecOutput)
#include "test_nec_output.moc"
