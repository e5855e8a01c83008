// SPDX-License-Identifier: MIT
// drimvale-calc --match: the matching networks as json, csv and the report, and where the
// option means nothing.
#include "calc_cli.h"
#include "examples.h"
#include "files.h"
#include "project_file.h"
#include "series_rlc.h"
#include "tool_run.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QTemporaryDir>
#include <QTest>

#include <cmath>
#include <complex>

using namespace drimvale;
using namespace drimvale::testing;

class TestCalcCliMatch : public QObject {
    Q_OBJECT

    QTemporaryDir folder_;

    QStringList exampleA() const { return examples::calcOptions(examples::A); }

private slots:
    // --match on a bare antenna measured as 3 ohm at example A's 7.1 MHz, Q 150: the two
    // networks with the shunt part across the transmitter (its conductance is above 1/Z0),
    // each, cascaded here from the reactances written, turning the 3 ohm into Z0; csv has the
    // first of them, the report says the impedance matched is the measured one. Z0 is the
    // project's where one is opened, --z0 over it.
    void matchesTheMeasuredAntenna_data() {
        QTest::addColumn<double>("projectZ0"); // 0: no project
        QTest::addColumn<double>("optionZ0");  // 0: no --z0
        QTest::addColumn<double>("z0");
        QTest::newRow("50 ohm") << 0.0 << 0.0 << 50.0;
        QTest::newRow("--z0 75") << 0.0 << 75.0 << 75.0;
        QTest::newRow("a project's 75 ohm") << 75.0 << 0.0 << 75.0;
        QTest::newRow("--z0 60 over a project's 75") << 75.0 << 60.0 << 60.0;
    }
    void matchesTheMeasuredAntenna() {
        QFETCH(double, projectZ0);
        QFETCH(double, optionZ0);
        QFETCH(double, z0);
        const QString file = folder_.filePath("bare.s1p");
        QVERIFY(WriteFile(file, TouchstoneSweep({3, 7.1, 150}, 7.0, 0.001, 201)));
        QStringList call = exampleA() << "--measurement" << file << "--match";
        if (projectZ0 > 0) {
            // The inputs are the options', which override the project's.
            Project project;
            project.choices.matchingZ0Ohm = projectZ0;
            const QString projectFile = folder_.filePath("matched.drimvale");
            SaveProjectFile(projectFile, project);
            call << "--project" << projectFile;
        }
        if (optionZ0 > 0)
            call << "--z0" << QString::number(optionZ0);
        const Run json = run(QStringList(call) << "--format"
                                               << "json");
        const QJsonArray matches =
            QJsonDocument::fromJson(json.out.toUtf8()).object()["Matches"].toArray();
        QCOMPARE(matches.size(), 2);
        for (const QJsonValue& value : matches) {
            const QJsonObject m = value.toObject();
            QCOMPARE(m["ShuntAtAntenna"], QJsonValue(false));
            // The series part after the antenna, then the shunt part across the line.
            const std::complex<double> series(3, m["SeriesReactance"].toDouble());
            const std::complex<double> shunt(0, m["ShuntReactance"].toDouble());
            const std::complex<double> in = series * shunt / (series + shunt);
            QVERIFY2(std::abs(in - z0) < 1e-4 * z0, qPrintable(m["Topology"].toString()));
            QCOMPARE(m["SeriesUnit"].toString(),
                     m["SeriesReactance"].toDouble() > 0 ? QString("uH") : QString("pF"));
            // At 100 W the shunt part has the line's sqrt(P Z0) across it.
            QVERIFY(std::fabs(m["ShuntVoltage"].toDouble() - std::sqrt(100 * z0)) < 1e-9);
            QVERIFY(m["MatchedVswr2Bandwidth"].toDouble() > 0);
        }
        const Run csv = run(QStringList(call) << "--format"
                                              << "csv");
        const QStringList header = csv.out.section('\n', 0, 0).split(',');
        const QStringList row = csv.out.section('\n', 1, 1).split(',');
        QCOMPARE(row[header.indexOf("Topology")], matches[0].toObject()["Topology"].toString());
        QVERIFY(run(call).out.contains("Согласование с линией"));
        QVERIFY(run(call).out.contains("антенна по измерению 3 + j"));
    }

    void matchIsRefusedWhereItMeansNothing_data() {
        QTest::addColumn<QStringList>("arguments");
        QTest::addColumn<QString>("saying");
        QTest::newRow("--z0 alone") << QStringList{"--z0", "75"} << "--z0 goes with --match";
        QTest::newRow("--z0 of 0") << QStringList{"--match", "--z0", "0"}
                                   << "--z0 is 0: must be a positive number of ohms";
        QTest::newRow("a sweep") << QStringList{"--match", "--sweep", "frequency=7:8:0.5"}
                                 << "not a sweep";
    }
    void matchIsRefusedWhereItMeansNothing() {
        QFETCH(QStringList, arguments);
        QFETCH(QString, saying);
        const Run refused = run(exampleA() + arguments);
        QCOMPARE(refused.status, CliUsage);
        QVERIFY2(refused.err.contains(saying), qPrintable(refused.err));
    }
};

QTEST_GUILESS_MAIN(TestCalcCliMatch)
#include "test_calc_cli_match.moc"
