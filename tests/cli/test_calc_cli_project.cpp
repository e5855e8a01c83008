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
    // the analysis in the report; what it says is the circuit's, the turns the coil to wind.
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
        // Wound, by default, as the builder was told.
        QCOMPARE(measured["BuiltTurns"].toDouble(), measured["CoilToWindTurns"].toDouble());
        QVERIFY(measured["BuiltTurns"].toDouble() != measured["Turns"].toDouble());
        // Resonant below the design: too much coil, turns to take off.
        QVERIFY(measured["TrimTurns"].toDouble() < 0);
        QVERIFY(measured["MeasuredEfficiencyUpperBound"].toDouble() > 0);
        QCOMPARE(json(call + QStringList{"--built-turns", "30"})["BuiltTurns"].toDouble(), 30.0);

        const QStringList report = run(call).out.split('\n');
        const qsizetype title = report.indexOf("Измерение: eh40.s1p");
        QVERIFY(title > 0);
        QVERIFY(report[title - 2].startsWith("Мощность потерь в катушке = "));
        QCOMPARE(report[title + 1], QString("Резонанс = 7 МГц"));
        QCOMPARE(report[title + 3], QString("Активное сопротивление в резонансе = 50 Ом"));
    }

    // A measurement, or the turns wound on the measured antenna, asks for the analysis by
    // itself: each call writes what it writes with --analysis added.
    void measurementImpliesTheAnalysis_data() {
        QTest::addColumn<QStringList>("arguments");
        QTest::newRow("measurement, report") << (exampleA() << "--measurement" << measurementFile_);
        QTest::newRow("measurement and turns, json")
            << (exampleA() << "--measurement" << measurementFile_ << "--built-turns"
                           << "25"
                           << "--format"
                           << "json");
        Project saved = exampleAProject();
        saved.choices.measurement = LoadedMeasurement{
            "eh40.s1p", std::get<Measurement>(ReadMeasurementFile(measurementFile_))};
        QTest::newRow("the project's measurement and turns, csv") << QStringList{
            "--project", project("turns.drimvale", saved), "--built-turns", "26", "--format",
            "csv"};
    }
    void measurementImpliesTheAnalysis() {
        QFETCH(QStringList, arguments);
        const Run implied = run(arguments);
        QCOMPARE(implied.err, QString());
        QCOMPARE(implied.status, CliSuccess);
        QCOMPARE(implied.out, run(arguments << "--analysis").out);
        QVERIFY2(implied.out.contains("ChuMinimumQ") ||
                     implied.out.contains("Нижний предел добротности (Чу)"),
                 qPrintable(implied.out));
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

    // The project's note goes on the sheet, as the window's sheet prints it.
    void noteOnTheSheet() {
        Project saved = exampleAProject();
        saved.note = QStringLiteral("катушка на трубе 40 мм");
        const QString pdf = folder_.filePath("noted.pdf");
        QFile::remove(pdf);
        QProcess tool;
        tool.start(DRIMVALE_CALC, {"--project", project("noted.drimvale", saved), "--pdf", pdf});
        QVERIFY(tool.waitForFinished(60000));
        QCOMPARE(tool.exitCode(), int(CliSuccess));
        const QString written = PdfText(pdf);
        QVERIFY2(written.contains("катушканатрубе40мм"), qPrintable(written.left(2000)));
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
        const QString onePoint = folder_.filePath("one.csv");
        QVERIFY(WriteFile(onePoint, "freq,swr\n14.0,2\n"));
        QTest::newRow("one measured point")
            << (exampleA() << "--measurement" << onePoint)
            << "--measurement \"" + onePoint +
                   "\": too few measured points (1): finding the resonance takes at least three";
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
            << "made by a newer Drimvale (project format 7; this one reads up to 2)";
        Project unreadable = exampleAProject();
        unreadable.inputText(DesignInputTable[0]) = "семь";
        QTest::newRow("project input not a number")
            << QStringList{"--project", project("words.drimvale", unreadable)}
            << "--project: Frequency: \"семь\" is not a number";
        QTest::newRow("project with a batch")
            << QStringList{"--project", project("b.drimvale", exampleAProject()), "--batch", "-"}
            << "--batch takes every input from its table, not --project";
        QTest::newRow("turns without a measurement")
            << (exampleA() << "--built-turns"
                           << "12")
            << "--built-turns goes with a measurement (--measurement or --project)";
        // A '%' in a name must not take the message's own place markers.
        const QString percentCut = folder_.filePath("cut%1%3.drimvale");
        QVERIFY(WriteFile(percentCut, ProjectFileBytes(exampleAProject()).first(120)));
        QTest::newRow("project cut short, %1 in its name")
            << QStringList{"--project", percentCut}
            << QString("--project \"%1\", line %2: not JSON: ")
                   .arg(percentCut,
                        QString::number(ProjectFileBytes(exampleAProject()).first(120).count('\n') +
                                        1));
        const QString percentNewer = folder_.filePath("newer%2.drimvale");
        QVERIFY(WriteFile(percentNewer, newer));
        QTest::newRow("project from a newer version, %2 in its name")
            << QStringList{"--project", percentNewer}
            << "--project \"" + percentNewer +
                   "\": made by a newer Drimvale (project format 7; this one reads up to 2)";
        const QString percentBad = folder_.filePath("bad%1.s1p");
        QVERIFY(WriteFile(percentBad, "# MHz S MA R 50\n7.0 0.5 10\n7.1 abc 3\n"));
        QTest::newRow("measurement, %1 in its name")
            << (exampleA() << "--analysis"
                           << "--measurement" << percentBad)
            << "--measurement \"" + percentBad + "\", line 3: \"abc\" is not a number";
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

    // An output onto an input would destroy it: refused before anything is written, naming
    // both options, by any name of the file.
    void outputOntoInput_data() {
        QTest::addColumn<QStringList>("arguments");
        QTest::addColumn<QString>("error");
        const QString projectFile = project("input.drimvale", exampleAProject());
        const QString linked = folder_.filePath("linked.s1p");
        QFile::remove(linked);
        QVERIFY(QFile::link(measurementFile_, linked));
        const QString dotted = folder_.path() + "/./input.drimvale";
        QTest::newRow("sheet onto the project")
            << QStringList{"--project", projectFile, "--pdf", projectFile}
            << "--pdf and --project name the same file";
        QTest::newRow("report onto the project, through ./")
            << QStringList{"--project", projectFile, "--output", dotted}
            << "--output and --project name the same file";
        QTest::newRow("deck onto the project")
            << QStringList{"--project", projectFile, "--nec", projectFile}
            << "--nec and --project name the same file";
        QTest::newRow("drawing onto the measurement, through a link")
            << (exampleA() << "--analysis"
                           << "--measurement" << measurementFile_ << "--svg" << linked)
            << "--svg and --measurement name the same file";
        QTest::newRow("report onto the measurement")
            << (exampleA() << "--analysis"
                           << "--measurement" << linked << "--output" << measurementFile_)
            << "--output and --measurement name the same file";
        QTest::newRow("deck onto the sheet")
            << (exampleA() << "--nec" << folder_.filePath("one.out") << "--pdf"
                           << folder_.filePath("one.out"))
            << "--pdf and --nec name the same file";
    }
    void outputOntoInput() {
        QFETCH(QStringList, arguments);
        QFETCH(QString, error);
        const QByteArray projectBefore = FileContents(folder_.filePath("input.drimvale"));
        const QByteArray measurementBefore = FileContents(measurementFile_);
        const Run refused = run(arguments);
        QCOMPARE(refused.status, CliUsage);
        QVERIFY2(refused.err.contains(error), qPrintable(refused.err));
        QCOMPARE(FileContents(folder_.filePath("input.drimvale")), projectBefore);
        QCOMPARE(FileContents(measurementFile_), measurementBefore);
        QVERIFY(!QFile::exists(folder_.filePath("one.out")));
    }

    // The project and the measurement are read once: from a pipe, as from a file.
    void filesThroughPipes() {
        Project saved = exampleAProject();
        saved.choices.measurement = LoadedMeasurement{
            "eh40.s1p", std::get<Measurement>(ReadMeasurementFile(measurementFile_))};
        const QString projectFile = project("piped.drimvale", saved);
        const auto tool = [](const QString& call, const QStringList& files) {
            QProcess shell;
            shell.start("bash", QStringList{"-c", "\"$0\" " + call, DRIMVALE_CALC} + files);
            shell.waitForFinished(60000);
            return std::pair(shell.exitCode(), shell.readAll() + shell.readAllStandardError());
        };
        const QString asked = "--analysis --format json";
        const auto fromFiles =
            tool("--project \"$1\" --measurement \"$2\" " + asked, {projectFile, measurementFile_});
        QCOMPARE(fromFiles.first, int(CliSuccess));
        const auto fromPipes = tool("--project <(cat \"$1\") --measurement <(cat \"$2\") " + asked,
                                    {projectFile, measurementFile_});
        QCOMPARE(fromPipes.second, fromFiles.second);
        QCOMPARE(fromPipes.first, int(CliSuccess));
    }

    // A measurement's name from outside goes into the report with its control characters
    // written out: a newline and an escape sequence would act on the terminal or the file.
    void hostileMeasurementName() {
        const QString hostile = folder_.filePath("a\n\x1b[2J.s1p");
        QVERIFY(WriteFile(hostile, seriesCircuitBelowTheDesign()));
        const Run report = run(exampleA() << "--analysis"
                                          << "--measurement" << hostile);
        QCOMPARE(report.status, CliSuccess);
        QVERIFY2(report.out.contains("\nИзмерение: a\\x0a\\x1b[2J.s1p\n"), qPrintable(report.out));
        QVERIFY(!report.out.contains('\x1b'));
    }

    // A named pipe nobody writes to is not waited on: read as empty at once, and refused as
    // an empty file is (a pipe with a writer is read, as filesThroughPipes shows).
    void namedPipesWithoutAWriterAreNotWaitedOn_data() {
        QTest::addColumn<QString>("option");
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("reason");
        QTest::newRow("measurement") << "--measurement"
                                     << "pipe.s1p"
                                     << ": the file holds no measured points";
        QTest::newRow("project") << "--project"
                                 << "pipe.drimvale"
                                 << ", line 1: not JSON";
    }
    void namedPipesWithoutAWriterAreNotWaitedOn() {
        QFETCH(QString, option);
        QFETCH(QString, name);
        QFETCH(QString, reason);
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
        QVERIFY2(
            refused.err.startsWith(QString("drimvale-calc: %1 \"%2\"%3").arg(option, path, reason)),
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
