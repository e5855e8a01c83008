// SPDX-License-Identifier: MIT
// drimvale-calc with a built antenna's measurement and with a project file.
#include "calc_cli.h"
#include "design_inputs.h"
#include "examples.h"
#include "files.h"
#include "measurement_analysis.h"
#include "project_file.h"
#include "tool_run.h"

#include <QElapsedTimer>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTest>

#include <cmath>

using namespace drimvale;
using namespace drimvale::testing;

namespace {

// The one design's json the call writes.
QJsonObject json(const QStringList& arguments) {
    return QJsonDocument::fromJson(run(arguments + QStringList{"--format", "json"}).out.toUtf8())
        .object();
}

// A series RLC circuit of 50 ohm and Q 40 resonant at 7.0 MHz, below example A's 7.1 MHz,
// swept 6.8-7.2 MHz, as a Touchstone file of impedances in ohms.
QByteArray seriesCircuitBelowTheDesign() {
    const double f0 = 7.0e6, r = 50, q = 40, pi = 3.141592653589793;
    const double l = q * r / (2 * pi * f0), c = 1 / (std::pow(2 * pi * f0, 2) * l);
    QByteArray file = "! series RLC\n# MHz Z RI R 1\n";
    for (int i = 0; i <= 80; ++i) {
        const double f = 6.8e6 + i * 5e3, w = 2 * pi * f;
        file += QByteArray::number(f / 1e6, 'f', 3) + ' ' + QByteArray::number(r) + ' ' +
                QByteArray::number(w * l - 1 / (w * c), 'g', 17) + '\n';
    }
    return file;
}

// Example A as a user types it into the window, with the decimal comma.
Project exampleAProject() {
    Project project;
    for (const DesignInputDescription& input : DesignInputTable)
        project.inputText(input) =
            QString::number(examples::A.*input.member, 'g', QLocale::FloatingPointShortest)
                .replace('.', ',');
    project.choices.bandwidthKind = BandwidthKind::Matched;
    project.choices.transmitPowerW = 400;
    return project;
}

} // namespace

class TestCalcCliProject : public QObject {
    Q_OBJECT

    QTemporaryDir folder_;
    QString measurementFile_;

    QStringList exampleA() const { return examples::calcOptions(examples::A); }

    QString project(const char* name, const Project& project) const {
        const QString file = folder_.filePath(name);
        SaveProjectFile(file, project);
        return file;
    }

private slots:
    void initTestCase() {
        measurementFile_ = folder_.filePath("eh40.s1p");
        QVERIFY(WriteFile(measurementFile_, seriesCircuitBelowTheDesign()));
    }

    // The measurement's figures follow the analysis' in csv and json, and its section follows
    // the analysis in the report; what it says is the circuit's, the turns are the design's.
    void measurementFields() {
        const QStringList call = exampleA() << "--analysis"
                                            << "--measurement" << measurementFile_;
        const Run csv = run(QStringList(call) << "--format"
                                              << "csv");
        QCOMPARE(csv.status, CliSuccess);
        const QStringList header = csv.out.section('\n', 0, 0).split(',');
        qsizetype first = header.indexOf("MeasuredResonance");
        QCOMPARE(header[first - 1], QString("CoilDissipation"));
        for (const MeasurementField& field : MeasurementAnalysisFields)
            QCOMPARE(header[first++], QString(field.name));

        const QJsonObject measured = json(call);
        QCOMPARE(measured["MeasuredResonance"].toDouble(), 7.0);
        QCOMPARE(measured["MeasuredResistance"].toDouble(), 50.0);
        QVERIFY(std::abs(measured["MeasuredQz"].toDouble() - 40) < 0.1);
        QCOMPARE(measured["BuiltTurns"].toDouble(), measured["Turns"].toDouble());
        // Resonant below the design: too much coil, turns to take off.
        QVERIFY(measured["TrimTurns"].toDouble() < 0);
        QVERIFY(measured["MeasuredEfficiencyUpperBound"].toDouble() > 0);
        QCOMPARE(json(call + QStringList{"--built-turns", "30"})["BuiltTurns"].toDouble(), 30.0);

        const QStringList report = run(call).out.split('\n');
        const qsizetype title = report.indexOf("Измерение: eh40.s1p");
        QVERIFY(title > 0);
        QVERIFY(report[title - 2].startsWith("Мощность потерь в катушке = "));
        QCOMPARE(report[title + 1], QString("Измеренный резонанс (наименьший КСВ) = 7 МГц"));
        QCOMPARE(report[title + 3], QString("Активное сопротивление в резонансе = 50 Ом"));
    }

    // A project gives what the options would: its inputs as typed, its choices, its
    // measurement; options beside it override it.
    void projectStandsForTheOptions() {
        Project saved = exampleAProject();
        LoadedMeasurement loaded{"eh40.s1p",
                                 std::get<Measurement>(ReadMeasurementFile(measurementFile_))};
        saved.choices.measurement = loaded;
        saved.choices.builtTurns = 25;
        const QString file = project("a.drimvale", saved);
        const QStringList options = exampleA()
                                    << "--bandwidth-kind"
                                    << "matched"
                                    << "--power"
                                    << "400"
                                    << "--measurement" << measurementFile_ << "--built-turns"
                                    << "25";
        for (const char* format : {"report", "json"}) {
            const Run fromProject = run({"--project", file, "--analysis", "--format", format});
            QCOMPARE(fromProject.status, CliSuccess);
            QCOMPARE(fromProject.out, run(QStringList(options) << "--analysis"
                                                               << "--format" << format)
                                          .out);
        }
        const QJsonObject overridden = json({"--project", file, "--analysis", "--frequency", "7.2",
                                             "--power", "50", "--built-turns", "26"});
        QCOMPARE(overridden["Frequency"].toDouble(), 7.2);
        QCOMPARE(overridden["BuiltTurns"].toDouble(), 26.0);
        QCOMPARE(overridden["CylinderDiameter"].toDouble(), examples::A.CylinderDiameter);
        QStringList atHigherFrequency = exampleA();
        atHigherFrequency[atHigherFrequency.indexOf("--frequency") + 1] = "7.2";
        QCOMPARE(
            overridden["CoilDissipation"].toDouble(),
            json(atHigherFrequency + QStringList{"--power", "50", "--analysis", "--bandwidth-kind",
                                                 "matched"})["CoilDissipation"]
                .toDouble());
    }

    // The design sheet has the measurement and the turns wound the call was given, from the
    // options or from the project, as the window's sheet has them.
    void measurementOnTheSheet_data() {
        QTest::addColumn<QStringList>("arguments");
        QTest::newRow("options") << (exampleA()
                                     << "--analysis"
                                     << "--measurement" << measurementFile_ << "--built-turns"
                                     << "25");
        Project saved = exampleAProject();
        saved.choices.measurement = LoadedMeasurement{
            "eh40.s1p", std::get<Measurement>(ReadMeasurementFile(measurementFile_))};
        saved.choices.builtTurns = 25;
        QTest::newRow("project") << QStringList{"--project", project("sheet.drimvale", saved)};
    }
    void measurementOnTheSheet() {
        QFETCH(QStringList, arguments);
        const QString pdf = folder_.filePath("measured.pdf");
        QFile::remove(pdf);
        QProcess tool;
        tool.start(DRIMVALE_CALC, arguments << "--pdf" << pdf);
        QVERIFY(tool.waitForFinished(60000));
        QCOMPARE(tool.readAllStandardError(), QByteArray());
        QCOMPARE(tool.exitCode(), int(CliSuccess));
        const QString written = PdfText(pdf);
        QVERIFY2(written.contains("Измерениеантенны") &&
                     written.contains("Файл«eh40.s1p»,81точка."),
                 qPrintable(written));
        static const QRegularExpression turnsWound("Витковнамотано25[.,]00");
        QVERIFY2(written.contains(turnsWound), qPrintable(written));
    }

    // A bad file is a usage error naming it and, where one is to blame, its line.
    void badFiles_data() {
        QTest::addColumn<QStringList>("arguments");
        QTest::addColumn<QString>("error");
        const QString bad = folder_.filePath("bad.s1p");
        QVERIFY(WriteFile(bad, "# MHz S MA R 50\n7.0 0.5 10\n7.1 abc 3\n"));
        QTest::newRow("measurement")
            << (exampleA() << "--analysis"
                           << "--measurement" << bad)
            << "--measurement \"" + bad + "\", line 3: \"abc\" is not a number";
        QTest::newRow("no measurement file")
            << (exampleA() << "--analysis"
                           << "--measurement" << folder_.filePath("none.s1p"))
            << "none.s1p\": cannot be opened";
        const QString notJson = folder_.filePath("cut.drimvale");
        QVERIFY(WriteFile(notJson, ProjectFileBytes(exampleAProject()).first(120)));
        QTest::newRow("project cut short")
            << QStringList{"--project", notJson}
            << QString("--project \"%1\", line %2: not JSON")
                   .arg(notJson)
                   .arg(ProjectFileBytes(exampleAProject()).first(120).count('\n') + 1);
        QByteArray newer = ProjectFileBytes(exampleAProject());
        newer.replace("\"version\": 1", "\"version\": 7");
        const QString newerFile = folder_.filePath("newer.drimvale");
        QVERIFY(WriteFile(newerFile, newer));
        QTest::newRow("project from a newer version")
            << QStringList{"--project", newerFile}
            << "made by a newer Drimvale (project format 7; this one reads up to 1)";
        Project unreadable = exampleAProject();
        unreadable.inputText(DesignInputTable[0]) = "семь";
        QTest::newRow("project input not a number")
            << QStringList{"--project", project("words.drimvale", unreadable)}
            << "--project: Frequency: \"семь\" is not a number";
        QTest::newRow("project with a batch")
            << QStringList{"--project", project("b.drimvale", exampleAProject()), "--batch", "-"}
            << "--batch takes every input from its table, not --project";
        QTest::newRow("measurement without --analysis")
            << (exampleA() << "--measurement" << measurementFile_)
            << "--measurement goes with --analysis";
        QTest::newRow("turns without a measurement")
            << (exampleA() << "--analysis"
                           << "--built-turns"
                           << "12")
            << "--built-turns goes with --analysis and a measurement";
        QTest::newRow("no turns") << (exampleA()
                                      << "--analysis"
                                      << "--measurement" << measurementFile_ << "--built-turns"
                                      << "0")
                                  << "--built-turns is 0: must be a positive number";
    }
    void badFiles() {
        QFETCH(QStringList, arguments);
        QFETCH(QString, error);
        const Run refused = run(arguments);
        QCOMPARE(refused.status, CliUsage);
        QVERIFY2(refused.err.contains(error), qPrintable(refused.err));
        QCOMPARE(refused.out, QString());
    }

    // A named pipe nobody writes to is refused at once, not waited on.
    void namedPipesAreRefused_data() {
        QTest::addColumn<QString>("option");
        QTest::addColumn<QString>("name");
        QTest::newRow("measurement") << "--measurement"
                                     << "pipe.s1p";
        QTest::newRow("project") << "--project"
                                 << "pipe.drimvale";
    }
    void namedPipesAreRefused() {
        QFETCH(QString, option);
        QFETCH(QString, name);
        const QString path = folder_.filePath(name);
        const PipeWithoutWriter pipe(path);
        QVERIFY(pipe.made());
        const QStringList arguments = option == "--project"
                                          ? QStringList{option, path}
                                          : exampleA() << "--analysis" << option << path;
        QElapsedTimer took;
        took.start();
        const Run refused = run(arguments);
        QVERIFY(took.elapsed() < 2000);
        QCOMPARE(refused.status, CliUsage);
        QVERIFY2(refused.err.startsWith(QString("drimvale-calc: %1 \"%2\": not a regular file (a "
                                                "folder, a named pipe or a device)")
                                            .arg(option, path)),
                 qPrintable(refused.err));
        QFile::remove(path);
    }

    // The reader's reasons, and the project's, reach a Russian user in Russian.
    void badFilesInRussian() {
        const QString bad = folder_.filePath("bad-ru.s1p");
        QVERIFY(WriteFile(bad, "# MHz S MA R 50\n7.0 1.5 10\n"));
        QByteArray damaged = ProjectFileBytes(exampleAProject());
        damaged.replace("\"matched\"", "\"wide\"");
        const QString damagedFile = folder_.filePath("damaged.drimvale");
        QVERIFY(WriteFile(damagedFile, damaged));
        QProcess tool;
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.insert("LC_ALL", "ru_RU.UTF-8");
        environment.insert("LANGUAGE", "");
        tool.setProcessEnvironment(environment);
        tool.start(DRIMVALE_CALC, exampleA() << "--analysis"
                                             << "--measurement" << bad);
        QVERIFY(tool.waitForFinished());
        QCOMPARE(tool.exitCode(), int(CliUsage));
        QString error = QString::fromUtf8(tool.readAllStandardError());
        QVERIFY2(error.contains(", строка 2: модуль коэффициента отражения 1.5"),
                 qPrintable(error));
        tool.start(DRIMVALE_CALC, {"--project", damagedFile});
        QVERIFY(tool.waitForFinished());
        QCOMPARE(tool.exitCode(), int(CliUsage));
        error = QString::fromUtf8(tool.readAllStandardError());
        QVERIFY2(error.contains("повреждён: bandwidthKind"), qPrintable(error));
    }
};

QTEST_GUILESS_MAIN(TestCalcCliProject)
#include "test_calc_cli_project.moc"
