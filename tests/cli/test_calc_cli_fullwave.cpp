// SPDX-License-Identifier: MIT
// drimvale-calc's full-wave check: its options, its fields in every format with and without
// the engine, the deck it writes, and batches checked in parallel.
#include "calc_cli.h"
#include "design_analysis.h"
#include "design_inputs.h"
#include "examples.h"
#include "fake_engine.h"
#include "files.h"
#include "fullwave_check.h"
#include "series_rlc.h"
#include "tool_run.h"

#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>

#include <cmath>

using namespace drimvale;
using namespace drimvale::testing;

Q_DECLARE_METATYPE(drimvale::fullwave::Surroundings)

namespace {

// Example B's design as command-line options, built anew at each call so a test can append to its
// own copy. The sweep tests drop the first two strings with mid(2) and give the frequency through
// --sweep instead, so the frequency option and its value have to stay at the front of this list.
QStringList exampleB() {
    return examples::calcOptions(examples::B);
}

// The engine the tool runs, for the length of a test.
class ChosenEngine {
public:
    // The variable is set for this whole test process and unset in the destructor, so the object
    // has to be a named local that outlives the run; a temporary would clear it before the tool
    // looked for its engine. Destruction leaves the variable unset, whatever it held before.
    explicit ChosenEngine(const QString& program) { qputenv("DRIMVALE_NEC2C", program.toUtf8()); }
    ~ChosenEngine() { qunsetenv("DRIMVALE_NEC2C"); }
};

// The csv table's rows as name → cell maps.
std::vector<std::map<QString, QString>> csvRows(const QString& text) {
    // Empty lines are skipped, so the newline that ends the table adds no row. The text needs at
    // least its header line, because takeFirst() has no answer for an empty list.
    QStringList lines = text.split('\n', Qt::SkipEmptyParts);
    const QStringList header = lines.takeFirst().split(',');
    std::vector<std::map<QString, QString>> rows;
    for (const QString& line : lines) {
        // The tests' cells hold no comma but in the last, quoted ones.
        QStringList cells = line.split(',');
        std::map<QString, QString> row;
        // Pairs cells with names by position and stops at the shorter list. A comma inside a
        // quoted last cell yields surplus pieces, which are dropped, so such a cell is cut at its
        // first comma; the tests look in it with contains() or isEmpty(). A row with too few cells
        // lacks the later names, and at() then throws.
        for (qsizetype i = 0; i < header.size() && i < cells.size(); ++i)
            row[header[i]] = cells[i];
        rows.push_back(row);
    }
    return rows;
}

} // namespace

class TestCalcCliFullwave : public QObject {
    Q_OBJECT

private slots:
    void usageErrors_data() {
        QTest::addColumn<QStringList>("arguments");
        QTest::addColumn<QString>("message");
        const QStringList b = exampleB();
        QTest::newRow("unknown ground") << b + QStringList{"--fullwave", "--ground", "water"}
                                        << "--ground must be free, perfect or average";
        QTest::newRow("ground alone") << b + QStringList{"--ground", "perfect", "--height", "5"}
                                      << "--ground goes with --fullwave or --nec";
        QTest::newRow("height in free space by default")
            << b + QStringList{"--fullwave", "--height", "5"}
            << "--height goes with --ground perfect or average";
        QTest::newRow("height in free space named")
            << b + QStringList{"--nec", "d.nec", "--ground", "free", "--height", "5"}
            << "--height goes with --ground perfect or average";
        QTest::newRow("ground without height")
            << b + QStringList{"--fullwave", "--ground", "average"}
            << "--ground average needs --height";
        QTest::newRow("height not a number")
            << b + QStringList{"--fullwave", "--ground", "perfect", "--height", "high"}
            << "--height: \"high\" is not a number";
        const QString heightRange = "--height must be above 0 and at most 1000000 m";
        for (const char* height : {"0", "-2", "1000000.01", "1e12", "1e308"})
            QTest::addRow("height %s", height)
                << b + QStringList{"--fullwave", "--ground", "perfect", "--height", height}
                << heightRange;
        QTest::newRow("feed line alone")
            << b + QStringList{"--feed-line", "5"}
            << "--feed-line, --feed-line-end, --feed-line-diameter and --choke go with "
               "--fullwave or --nec";
        QTest::newRow("feed line to no ground")
            << b + QStringList{"--fullwave", "--feed-line-end", "ground"}
            << "--feed-line-end ground needs --ground perfect or average";
        QTest::newRow("unknown feed line end")
            << b + QStringList{"--fullwave", "--feed-line-end", "roof"}
            << "--feed-line-end must be free or ground";
        QTest::newRow("negative feed line") << b + QStringList{"--fullwave", "--feed-line", "-1"}
                                            << "--feed-line is -1: must be 0 m or more";
        QTest::newRow("negative choke") << b + QStringList{"--fullwave", "--choke", "-5,2"}
                                        << "--choke is -5,2: must be a resistance";
        QTest::newRow("feed line swept unchecked")
            << QStringList{"--sweep", "feed-line=0:10:5"} + b.mid(2)
            << "--sweep feed-line goes with --fullwave";
        QTest::newRow("deck of a sweep")
            << QStringList{"--nec", "d.nec", "--sweep", "frequency=7:8:1"} + b.mid(2)
            << "--nec writes one design's deck, not a sweep or a batch";
        QTest::newRow("deck of a batch")
            << QStringList{"--nec", "d.nec", "--batch", "-"}
            << "--nec writes one design's deck, not a sweep or a batch";
    }

    void usageErrors() {
        QFETCH(QStringList, arguments);
        QFETCH(QString, message);
        const Run result = run(arguments);
        QCOMPARE(result.status, CliUsage);
        QVERIFY2(result.err.contains(message), qPrintable(result.err));
        // Some rows ask for d.nec in the working directory. A refused call must stop before it
        // writes the deck, and a d.nec already lying there would fail every row.
        QVERIFY(!QFile::exists("d.nec"));
    }

    // Without the engine: one line says so, with its own status, and everything else is
    // written, the full-wave fields empty and the reason in FullwaveError.
    void withoutTheEngine_data() {
        QTest::addColumn<QString>("format");
        QTest::addColumn<bool>("batch");
        QTest::newRow("report") << "report" << false;
        QTest::newRow("csv") << "csv" << false;
        QTest::newRow("json") << "json" << false;
        QTest::newRow("csv batch") << "csv" << true;
        QTest::newRow("json batch") << "json" << true;
    }

    void withoutTheEngine() {
        QFETCH(QString, format);
        QFETCH(bool, batch);
        // nec2c looked for where there is none.
        QTemporaryDir emptyFolder;
        const QByteArray path = qgetenv("PATH");
        qputenv("PATH", emptyFolder.path().toUtf8());
        const QStringList options{"--fullwave", "--format", format};
        const Run result =
            batch ? run(options + QStringList{"--batch", "-"},
                        "Frequency,CylinderDiameter,LengthRatio,WireDiameter,WindingPitch,"
                        "TurnDiameter,CapacitiveFactor\n14.2,40,2.5,1.5,2,40,2\n"
                        "7.1,50,3,1,2,50,3\n")
                  : run(exampleB() + options);
        qputenv("PATH", path);
        QCOMPARE(result.status, CliEngineMissing);
        QCOMPARE(result.err, "the NEC-2 engine nec2c is not installed (Debian package nec2c)\n");

        if (format == "report") {
            QVERIFY(result.out.contains("Индуктивность"));
            const QString section = result.out.section("Полноволновый расчёт (NEC-2)\n", 1);
            QCOMPARE(section.count(" = нет данных\n"), qsizetype(fullwave::FullwaveFields.size()));
        } else if (format == "csv") {
            const auto rows = csvRows(result.out);
            QCOMPARE(rows.size(), std::size_t(batch ? 2 : 1));
            for (const auto& row : rows) {
                QVERIFY(!row.at("Inductance").isEmpty());
                for (const fullwave::FullwaveField& field : fullwave::FullwaveFields)
                    QVERIFY2(row.at(field.name).isEmpty(), field.name);
                QVERIFY(row.at("FullwaveError").contains("is not installed"));
                // No check, so the model's coil to wind.
                QCOMPARE(row.at("CoilToWindSource"), QString("model"));
                QVERIFY(row.at("CoilToWindTurns").toDouble() > 0);
            }
        } else {
            const QJsonDocument document = QJsonDocument::fromJson(result.out.toUtf8());
            const QJsonArray objects =
                document.isArray() ? document.array() : QJsonArray{document.object()};
            QCOMPARE(objects.size(), batch ? 2 : 1);
            for (const QJsonValue& value : objects) {
                const QJsonObject object = value.toObject();
                QVERIFY(object["Inductance"].isDouble());
                for (const fullwave::FullwaveField& field : fullwave::FullwaveFields) {
                    QVERIFY2(object.contains(field.name), field.name);
                    QVERIFY2(object[field.name].isNull(), field.name);
                }
                QVERIFY(object["FullwaveError"].toString().contains("is not installed"));
                QCOMPARE(object["CoilToWindSource"].toString(), QString("model"));
            }
        }
    }

    // Another engine program, named by the environment, that is not there is said by its
    // name.
    void namedEngineMissing() {
        // With a program named in the environment, the message has to give that path and the
        // variable's name instead of the package to install, while the status stays the same as
        // for a missing nec2c.
        const ChosenEngine engine("/nonexistent/nec2c-build");
        const Run result = run(exampleB() + QStringList{"--fullwave", "--format", "csv"});
        QCOMPARE(result.status, CliEngineMissing);
        QCOMPARE(result.err, "the NEC-2 engine /nonexistent/nec2c-build that DRIMVALE_NEC2C names "
                             "is not installed\n");
        QVERIFY(result.out.contains("FullwaveError"));
    }

    // A batch without the engine says so and has the status, whichever of its rows the
    // model cannot calculate: a row that is never checked does not clear it.
    void engineMissingWhateverRowIsBad_data() {
        const QString good = "14.2,40,2.5,1.5,2,40,2\n";
        const QString bad = "7.1,50,abc,1,2,50,3\n";
        QTest::addColumn<QString>("rows");
        QTest::newRow("bad last row") << good + good + bad;
        QTest::newRow("bad middle row") << good + bad + good;
        QTest::newRow("bad first and last rows") << bad + good + bad;
    }

    void engineMissingWhateverRowIsBad() {
        QFETCH(QString, rows);
        const ChosenEngine engine("/nonexistent/nec2c-build");
        const Run result = run({"--fullwave", "--format", "csv", "--batch", "-"},
                               ("Frequency,CylinderDiameter,LengthRatio,WireDiameter,WindingPitch,"
                                "TurnDiameter,CapacitiveFactor\n" +
                                rows)
                                   .toStdString());
        QCOMPARE(result.status, CliEngineMissing);
        QCOMPARE(result.err, "the NEC-2 engine /nonexistent/nec2c-build that DRIMVALE_NEC2C names "
                             "is not installed\n");
        const auto written = csvRows(result.out);
        QCOMPARE(written.size(), std::size_t(3));
        for (const auto& row : written)
            QVERIFY(row.at("FullwaveError").contains("is not installed") ||
                    row.at("error").contains("is not a number"));
    }

    // An engine that fails: one message naming the design, status 1, the report still
    // written.
    void failingEngine_data() {
        QTest::addColumn<QString>("script");
        QTest::addColumn<QString>("message");
        // The three scripts fail at different stages. The first exits with 255 and its standard
        // error becomes the reason, without the newline echo adds. The second kills its own shell
        // with a signal, so there is no exit status to report. The third exits normally and is
        // caught only when d.out is read.
        QTest::newRow("card error")
            << "echo 'bad card GW' >&2; exit 255"
            << "the design: the NEC-2 engine refused the deck: bad card GW.";
        QTest::newRow("crash") << "kill -SEGV $$"
                               << "the design: the NEC-2 engine crashed.";
        QTest::newRow("garbage")
            << "echo garbage > d.out"
            << "the design: the engine's output ends before the end of the run.";
    }

    void failingEngine() {
        QFETCH(QString, script);
        QFETCH(QString, message);
        QTemporaryDir engines, runs;
        const ChosenEngine engine(FakeEngine(engines, script, 10000, runs).program);
        const Run result = run(exampleB() + QStringList{"--fullwave"});
        QCOMPARE(result.status, CliFailure);
        QCOMPARE(result.err, message + "\n");
        QVERIFY(result.out.contains("Индуктивность"));
        QVERIFY(result.out.contains("Ёмкость антенны = нет данных"));
    }

    // The engine's figures in every format: present, and the radiator's capacitance as an
    // axisymmetric electrostatic solution gives it (2.68-2.77 pF, within 10 %).
    void withTheEngine_data() {
        QTest::addColumn<QStringList>("where");
        QTest::addColumn<bool>("overGround");
        QTest::addColumn<bool>("feedLine");
        QTest::newRow("free space") << QStringList() << false << false;
        QTest::newRow("perfect ground")
            << QStringList{"--ground", "perfect", "--height", "5"} << true << false;
        QTest::newRow("free space, feed line and choke")
            << QStringList{"--feed-line", "5", "--feed-line-diameter", "7", "--choke", "1000,-200"}
            << false << true;
    }

    void withTheEngine() {
        DRIMVALE_SKIP_WITHOUT_ENGINE();
        QFETCH(QStringList, where);
        QFETCH(bool, overGround);
        QFETCH(bool, feedLine);
        const QStringList call = exampleB() + where + QStringList{"--fullwave"};
        const Run json = run(call + QStringList{"--format", "json"});
        QCOMPARE(json.status, CliSuccess);
        QCOMPARE(json.err, QString());
        const QJsonObject object = QJsonDocument::fromJson(json.out.toUtf8()).object();
        for (const fullwave::FullwaveField& field : fullwave::FullwaveFields) {
            const bool groundOnly = QString(field.name) == "FullwaveMaxGain" ||
                                    QString(field.name) == "FullwaveElevation";
            QVERIFY2(object[field.name].isDouble() == (overGround || !groundOnly), field.name);
        }
        // Null without a feed line, present with one.
        for (const fullwave::FeedLineField& field : fullwave::FeedLineFields)
            QVERIFY2(object[field.name].isDouble() == feedLine, field.name);
        QVERIFY(object["FullwaveError"].isNull());
        // The coil to wind is the check's coil for resonance, with the feed line where one is
        // given, to the quarter turn, at the design's 2 mm pitch.
        const QString coilFrom = feedLine ? "FeedLine" : "Fullwave";
        const double quarters = std::round(object[coilFrom + "TurnsForResonance"].toDouble() * 4);
        QCOMPARE(object["CoilToWindTurns"].toDouble(), quarters / 4);
        QCOMPARE(object["CoilToWindLength"].toDouble(), quarters / 4 * 2);
        QCOMPARE(object["CoilToWindInductance"].toDouble(),
                 object[coilFrom + "InductanceForResonance"].toDouble());
        QCOMPARE(object["CoilToWindSource"].toString(),
                 QString(feedLine ? "fullwave-feedline" : "fullwave"));
        const double picofarad = object["FullwaveCapacitance"].toDouble();
        QVERIFY2(picofarad > 2.68 * 0.9 && picofarad < 2.77 * 1.1,
                 qPrintable(QString::number(picofarad)));

        const Run csv = run(call + QStringList{"--format", "csv"});
        QCOMPARE(csv.status, CliSuccess);
        const auto row = csvRows(csv.out).at(0);
        QCOMPARE(row.at("FullwaveCapacitance").toDouble(), picofarad);

        const Run report = run(call);
        QCOMPARE(report.status, CliSuccess);
        const QString section = report.out.section("Полноволновый расчёт (NEC-2)\n", 1);
        QCOMPARE(section.count(" = "), qsizetype(fullwave::FullwaveFields.size() +
                                                 (feedLine ? fullwave::FeedLineFields.size() : 0)));
        QCOMPARE(section.count("нет данных"), overGround ? 0 : 2);
        QVERIFY(section.contains(overGround ? "Над идеально проводящей землёй"
                                            : "В свободном пространстве"));
        // After the figures, what they say of the coil's power, at the default 100 W.
        QVERIFY2(section.contains("\nКПД ") && section.contains("\nПри 100 Вт излучается ") &&
                     section.contains("\nОценка КПД по теории"),
                 qPrintable(section));
    }

    // With the check the analysis' tuning is that of the antenna as the check has it resonate:
    // the coil wound to resonate the check's capacitance with the wire-to-cylinder one.
    void tuningAtTheCheckedAntenna() {
        DRIMVALE_SKIP_WITHOUT_ENGINE();
        const Run alone = run(exampleB() + QStringList{"--analysis", "--format", "json"});
        const Run checked =
            run(exampleB() + QStringList{"--analysis", "--fullwave", "--format", "json"});
        QCOMPARE(checked.status, CliSuccess);
        const QJsonObject model = QJsonDocument::fromJson(alone.out.toUtf8()).object();
        const QJsonObject o = QJsonDocument::fromJson(checked.out.toUtf8()).object();
        DesignAnalysis expected;
        TuneAtResonatingCapacitance(
            expected, examples::B,
            o["FullwaveCapacitance"].toDouble() +
                examples::Calculated(examples::B).WireToCylinderCapacitance);
        for (const auto member :
             {&DesignAnalysis::TuningPerTurn, &DesignAnalysis::TuningPerEighthTurn,
              &DesignAnalysis::TuningPerTenthPicofarad}) {
            const char* name = RowOf(DesignAnalysisFields, member).name;
            const double value = o[name].toDouble();
            QVERIFY2(value != model[name].toDouble(), name);
            // The json's shortest round-trip digits of the same double.
            QVERIFY2(value == *(expected.*member), name);
        }
    }

    // A measured antenna is, unless --built-turns says otherwise, wound with the coil the call
    // tells the builder to wind: with the check, the check's.
    void measuredAntennaWoundAsTold() {
        DRIMVALE_SKIP_WITHOUT_ENGINE();
        QTemporaryDir folder;
        const QString file = folder.filePath("built.s1p");
        QVERIFY(WriteFile(file, testing::TouchstoneSweep({50, 14.0, 90}, 13.7, 0.001, 600)));
        const QStringList call = exampleB() << "--measurement" << file << "--format"
                                            << "json";
        const QJsonObject alone = QJsonDocument::fromJson(run(call).out.toUtf8()).object();
        const QJsonObject checked =
            QJsonDocument::fromJson(run(call + QStringList{"--fullwave"}).out.toUtf8()).object();
        QCOMPARE(checked["CoilToWindSource"].toString(), QString("fullwave"));
        QCOMPARE(alone["CoilToWindSource"].toString(), QString("model"));
        for (const QJsonObject& o : {alone, checked})
            QCOMPARE(o["BuiltTurns"].toDouble(), o["CoilToWindTurns"].toDouble());
        QVERIFY(checked["BuiltTurns"].toDouble() != alone["BuiltTurns"].toDouble());
        const QJsonObject typed =
            QJsonDocument::fromJson(
                run(call + QStringList{"--fullwave", "--built-turns", "25"}).out.toUtf8())
                .object();
        QCOMPARE(typed["BuiltTurns"].toDouble(), 25.0);
    }

    // The sheet --pdf writes has the check's section and its curve's legend, as the window's
    // sheet has once the check is made.
    void checkOnTheSheet() {
        DRIMVALE_SKIP_WITHOUT_ENGINE();
        QTemporaryDir folder;
        const QString pdf = folder.filePath("checked.pdf");
        QProcess tool;
        tool.start(DRIMVALE_CALC, exampleB() << "--fullwave"
                                             << "--pdf" << pdf);
        QVERIFY(tool.waitForFinished(60000));
        QCOMPARE(tool.readAllStandardError(), QByteArray());
        QCOMPARE(tool.exitCode(), int(CliSuccess));
        const QString written = PdfText(pdf);
        QVERIFY2(written.contains("Полноволновыйрасчёт(NEC-2)") &&
                     written.contains("NEC-2,катушкаизотчёта") && written.contains("Намотайте") &&
                     !written.contains("Виткинепроверены"),
                 qPrintable(written));
    }

    // The deck --nec writes runs in nec2c as it stands, as a NEC-2 user expects it: one
    // source, with the coil the builder winds as a load, whose impedance is the antenna's as
    // the check has it: the resistance within 5 %, the reactance within 3 % of the bare
    // radiator's, which the coil nearly cancels (one strap across the gap instead of the
    // check's twelve moves it by about 2 %). Without a check the coil is the report's; with
    // one, the coil to wind, which resonates the antenna at the design frequency.
    void deckRunsInTheEngine_data() {
        QTest::addColumn<QStringList>("where");
        QTest::addColumn<fullwave::Surroundings>("surroundings");
        QTest::newRow("free space") << QStringList() << fullwave::Surroundings{};
        QTest::newRow("average soil") << QStringList{"--ground", "average", "--height", "4"}
                                      << fullwave::Surroundings{fullwave::Ground::AverageSoil, 4};
        QTest::newRow("perfect ground at the highest")
            << QStringList{"--ground", "perfect", "--height", "1000000"}
            << fullwave::Surroundings{fullwave::Ground::Perfect, fullwave::HighestHeightM};
        fullwave::Surroundings withFeedLine;
        withFeedLine.feedLine.lengthM = 5;
        withFeedLine.feedLine.chokeOhm = 1000;
        QTest::newRow("5 m of feed line, 1 kOhm choke")
            << QStringList{"--feed-line", "5", "--choke", "1000"} << withFeedLine;
        QTest::newRow("checked: the coil to wind")
            << QStringList{"--fullwave"} << fullwave::Surroundings{};
        QTest::newRow("checked with 5 m of feed line: its coil to wind")
            << QStringList{"--fullwave", "--feed-line", "5", "--choke", "1000"} << withFeedLine;
    }

    void deckRunsInTheEngine() {
        DRIMVALE_SKIP_WITHOUT_ENGINE();
        QFETCH(QStringList, where);
        QFETCH(fullwave::Surroundings, surroundings);
        QTemporaryDir folder;
        const Run written =
            run(exampleB() + where + QStringList{"--nec", folder.filePath("b.nec")});
        QCOMPARE(written.status, CliSuccess);

        QProcess engine;
        engine.setWorkingDirectory(folder.path());
        engine.start("nec2c", {"-i", "b.nec", "-o", "b.out"});
        QVERIFY(engine.waitForFinished(30000));
        QCOMPARE(engine.exitStatus(), QProcess::NormalExit);
        QCOMPARE(engine.exitCode(), 0);
        QFile deck(folder.filePath("b.nec")), output(folder.filePath("b.out"));
        QVERIFY(deck.open(QIODevice::ReadOnly) && output.open(QIODevice::ReadOnly));
        QCOMPARE(deck.readAll().count("\nEX "), 1);
        // The one source's line under the table's three lines of titles: tag, segment,
        // voltage, current, impedance.
        const QList<QByteArray> lines = output.readAll().split('\n');
        qsizetype table = 0;
        while (table < lines.size() && !lines[table].contains("ANTENNA INPUT PARAMETERS"))
            ++table;
        QVERIFY(table + 3 < lines.size());
        const QList<QByteArray> source = lines[table + 3].simplified().split(' ');
        QVERIFY(source.size() >= 8);
        const std::complex<double> fed{source[6].toDouble(), source[7].toDouble()};

        DesignResults results;
        CalculateDesign(examples::B, results);
        const fullwave::FullwaveResult result =
            fullwave::RunFullwaveCheck("B", examples::B, results, surroundings);
        QCOMPARE(result.failure, fullwave::FullwaveFailure::None);
        const bool withLine = surroundings.feedLine.present();
        // Checked, the antenna resonates: no reactance and the check's total resistance.
        const fullwave::FullwaveFigures& resonant = withLine ? result.withFeedLine : result.figures;
        const std::complex<double> antenna =
            where.contains("--fullwave")
                ? std::complex<double>(*resonant.FullwaveTotalResistance, 0)
                : fullwave::DesignedAntennaImpedance(withLine ? *result.feedLineRadiator
                                                              : *result.radiator,
                                                     examples::B, results, examples::B.Frequency);
        const double radiatorOhm = std::abs(result.radiator->at(examples::B.Frequency).imag());
        QVERIFY2(std::abs(fed.real() - antenna.real()) <= 0.05 * antenna.real() &&
                     std::abs(fed.imag() - antenna.imag()) <= 0.03 * radiatorOhm,
                 qPrintable(QStringLiteral("%1 + j(%2) against %3 + j(%4)")
                                .arg(fed.real())
                                .arg(fed.imag())
                                .arg(antenna.real())
                                .arg(antenna.imag())));
    }

    // A sweep of the feed line's length: one row each, in order, none at 0 m.
    void feedLineSweep() {
        DRIMVALE_SKIP_WITHOUT_ENGINE();
        const Run swept = run(exampleB() + QStringList{"--fullwave", "--sweep", "feed-line=0:4:2",
                                                       "--format", "csv"});
        QCOMPARE(swept.status, CliSuccess);
        const auto rows = csvRows(swept.out);
        QCOMPARE(rows.size(), std::size_t(3));
        QCOMPARE(rows[0].at("FeedLineLength"), QString());
        QCOMPARE(rows[0].at("FeedLineResonance"), QString());
        QCOMPARE(rows[1].at("FeedLineLength").toDouble(), 2.0);
        QCOMPARE(rows[2].at("FeedLineLength").toDouble(), 4.0);
        // Every row checks the same design: the bare figures repeat.
        QCOMPARE(rows[2].at("FullwaveCapacitance"), rows[0].at("FullwaveCapacitance"));
        QVERIFY(rows[2].at("FeedLineResonance").toDouble() <
                rows[1].at("FeedLineResonance").toDouble());
    }

    // A design the deck cannot represent, and a deck that cannot be saved: said, status 1.
    void deckNotWritten_data() {
        QTest::addColumn<QStringList>("arguments");
        QTest::addColumn<QString>("file");
        QTest::addColumn<QString>("message");
        // A height of 0.05 is above 0 and so gets past the option check in usageErrors; it is
        // refused only when the deck is built, with CliFailure instead of CliUsage. The other row
        // builds its deck but names a folder that does not exist.
        QTest::newRow("below the ground")
            << QStringList{"--ground", "perfect", "--height", "0.05"} << "b.nec"
            << "the design: the antenna does not fit above the ground";
        QTest::newRow("no such folder") << QStringList() << "none/b.nec"
                                        << "none/b.nec";
    }

    void deckNotWritten() {
        QFETCH(QStringList, arguments);
        QFETCH(QString, file);
        QFETCH(QString, message);
        QTemporaryDir folder;
        const Run result =
            run(exampleB() + arguments + QStringList{"--nec", folder.filePath(file)});
        QCOMPARE(result.status, CliFailure);
        QVERIFY2(result.err.contains(message), qPrintable(result.err));
        QVERIFY(result.out.contains("Индуктивность")); // the report still written
        // Neither a partly written deck nor the missing "none" folder may be left behind.
        QVERIFY(QDir(folder.path()).isEmpty());
    }

    // A batch's checks run in parallel and finish out of order; the rows come out in the
    // order of the table, a row the model cannot read in its place with what it was given,
    // each failure naming its design.
    void batchKeepsItsOrder() {
        QTemporaryDir engines, runs;
        // The first designs take longest.
        const ChosenEngine engine(
            FakeEngine(engines,
                       "case $(head -n 1 d.nec) in *' 7 MHz') sleep 0.6;; *' 8 MHz') sleep 0.3;; "
                       "esac; echo \"no output\" >&2; exit 3",
                       10000, runs)
                .program);
        std::string table = "Frequency,CylinderDiameter,LengthRatio,WireDiameter,WindingPitch,"
                            "TurnDiameter,CapacitiveFactor\n";
        const QStringList frequencies{"7", "8", "x", "9", "10", "11", "12", "13", "14"};
        for (const QString& frequency : frequencies)
            table += frequency.toStdString() + ",40,2.5,1.5,2,40,2\n";
        const Run result = run({"--batch", "-", "--fullwave"}, table);
        QCOMPARE(result.status, CliSuccess);
        const auto rows = csvRows(result.out);
        QCOMPARE(rows.size(), std::size_t(frequencies.size()));
        for (std::size_t i = 0; i < rows.size(); ++i) {
            const bool readable = frequencies[qsizetype(i)] != "x";
            QCOMPARE(rows[i].at("Frequency"), frequencies[qsizetype(i)]);
            QCOMPARE(rows[i].at("FullwaveError"),
                     readable ? QString("design %1: the NEC-2 engine failed with exit status 3: "
                                        "no output")
                                    .arg(i + 1)
                              : QString());
            QCOMPARE(rows[i].at("error").isEmpty(), readable);
        }
        QVERIFY(QDir(runs.path()).isEmpty());
    }

    // A terminal sees how many designs are done, rewritten in place and erased at the end;
    // standard error read by a program gets none of it.
    void progressOnlyOnATerminal_data() {
        QTest::addColumn<bool>("terminal");
        QTest::addColumn<QString>("err");
        // Each count starts with a carriage return and overwrites the one before; the last return,
        // with the escape sequence that clears to the end of the line, leaves the line blank. The
        // text is the same on every run because it counts the designs done and does not name them.
        QTest::newRow("terminal") << true
                                  << "\rfull-wave check: designs done: 1\rfull-wave check: designs "
                                     "done: 2\rfull-wave check: designs done: 3\r\033[K";
        QTest::newRow("pipe") << false << QString();
    }

    void progressOnlyOnATerminal() {
        QFETCH(bool, terminal);
        QFETCH(QString, err);
        QTemporaryDir engines, runs;
        const ChosenEngine engine(FakeEngine(engines, "exit 3", 10000, runs).program);
        // The sweep from 14 to 16 in steps of 1 gives three designs, at 14, 15 and 16 MHz. They
        // match the three counts on the terminal and the three csv rows.
        const QStringList call =
            QStringList{"--sweep", "frequency=14:16:1", "--fullwave"} + exampleB().mid(2);
        const Run result = run(call, {}, terminal);
        QCOMPARE(result.status, CliSuccess);
        // The engine fails for all three designs, yet standard error holds the progress text or
        // nothing: the failures do not appear there.
        QCOMPARE(result.err, err);
        QCOMPARE(csvRows(result.out).size(), std::size_t(3));
    }
};

// This main creates a QCoreApplication, so the tests need no display. The moc file is included
// after the class because the class is declared in this source file and not in a header.
QTEST_GUILESS_MAIN(TestCalcCliFullwave)
#include "test_calc_cli_fullwave.moc"
