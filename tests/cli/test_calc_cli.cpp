// SPDX-License-Identifier: MIT
#include "application.h"
#include "calc_cli_test.h"
#include "design_inputs.h"
#include "files.h"
#include "forms.h"
#include "modal_dialogs.h"
#include "uInterface.h"

#include <QAction>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QRegularExpression>
#include <QTest>

using namespace drimvale;
using namespace drimvale::testing;

Q_DECLARE_METATYPE(DesignInputs)

class TestCalcCli : public CalcCliTest {
    Q_OBJECT

private slots:
    void initTestCase() { QVERIFY(startProgram()); }
    void cleanupTestCase() { program_.stop(); }

    // The same lines as the window's pane, and the same bytes as the window saves.
    void reportMatchesTheWindow_data() {
        QTest::addColumn<DesignInputs>("inputs");
        QTest::newRow("A") << examples::A;
        QTest::newRow("B") << examples::B;
    }

    void reportMatchesTheWindow() {
        QFETCH(DesignInputs, inputs);
        Fill(inputs);
        ClickCalculate();
        const Run printed = run(examples::calcOptions(inputs));
        QCOMPARE(printed.status, CliSuccess);
        QCOMPARE(QString::fromStdString(printed.out).split('\n'), Report() << "");

        const QString fromWindow = program_.path("window.txt");
        const QString fromTool = program_.path("tool.txt");
        ModalDialogs dialogs;
        dialogs.expect("", ModalDialogs::saveAs(fromWindow));
        Form1->findChild<QAction*>("N2")->trigger();
        DRIMVALE_VERIFY_DIALOGS(dialogs);
        QCOMPARE(run(examples::calcOptions(inputs) << "--output" << fromTool).status, CliSuccess);
        QCOMPARE(FileContents(fromTool), FileContents(fromWindow));
        QVERIFY(FileContents(fromTool).size() > 1000);
    }

    void machineReadable() {
        const Run csv = run(examples::calcOptions(examples::B) << "--format"
                                                               << "csv");
        QCOMPARE(csv.status, CliSuccess);
        const QStringList lines = csv.lines();
        QCOMPARE(lines.size(), 2);
        const QStringList header = lines[0].split(',');
        // The inputs, the results, the coil to wind's three figures and its source, the error.
        QCOMPARE(header.size(), 8 + 25 + 3 + 1 + 1);
        QCOMPARE(header.first(), QString("Frequency"));
        QCOMPARE(header[3], QString("MeasuredBandwidth"));
        QCOMPARE(header[8], QString("Capacitance"));
        QCOMPARE(header.last(), QString("error"));

        DesignResults expected;
        CalculateDesign(examples::B, expected);
        const QJsonObject json =
            QJsonDocument::fromJson(
                QByteArray::fromStdString(run(examples::calcOptions(examples::B) << "--format"
                                                                                 << "json")
                                              .out))
                .object();
        QCOMPARE(json.size(), 38);
        QCOMPARE(json["Frequency"].toDouble(), 14.2);
        QVERIFY(json["error"].isNull());
        // Without --fullwave the coil to wind is the model's 22.77 turns to the quarter, at
        // the 2 mm pitch.
        QCOMPARE(json["CoilToWindTurns"].toDouble(), 22.75);
        QCOMPARE(json["CoilToWindLength"].toDouble(), 45.5);
        QCOMPARE(json["CoilToWindInductance"].toDouble(), expected.Inductance);
        QCOMPARE(json["CoilToWindSource"].toString(), QString("model"));
        // Full precision: every result reads back as the very same double.
        const QStringList cells = lines[1].split(',');
        for (std::size_t i = 0; i < DesignResultFields.size(); ++i) {
            const double value = expected.*DesignResultFields[i].member;
            QCOMPARE(json[DesignResultFields[i].name].toDouble(), value);
            QCOMPARE(cells[8 + int(i)].toDouble(), value);
        }
    }

    void faultOfOneDesign() {
        const QStringList zero = without({"--frequency"}) << "--frequency"
                                                          << "0";
        const Run report = run(zero);
        QCOMPARE(report.status, CliFailure);
        QCOMPARE(report.out, std::string());
        QCOMPARE(
            report.err,
            std::string("Floating point division by zero: --frequency is 0: must be positive.\n"));

        const Run json = run(QStringList(zero) << "--format"
                                               << "json");
        QCOMPARE(json.status, CliFailure);
        const QJsonObject row =
            QJsonDocument::fromJson(QByteArray::fromStdString(json.out)).object();
        QCOMPARE(row["error"].toString(),
                 QString("Floating point division by zero: --frequency is 0: must be positive."));
        QCOMPARE(row["Frequency"].toDouble(), 0.0);
        QVERIFY(row["Capacitance"].isNull());
    }

    void pitchWarningGoesOn() {
        const Run warned = run(without({"--winding-pitch"}) << "--winding-pitch"
                                                            << "0,5");
        QCOMPARE(warned.status, CliSuccess);
        QCOMPARE(warned.err, std::string("--winding-pitch 0.5 mm is below --wire-diameter 1 mm: "
                                         "the coil cannot be wound\n"));
        QCOMPARE(QString::fromStdString(warned.out).split('\n').size(), 38 + 1);
    }

    // Designs outside what the model is meant for: a warning naming the input and the range,
    // the design still written; in a batch or a sweep each warning says which design.
    void rangeWarnings_data() {
        QTest::addColumn<QStringList>("arguments");
        QTest::addColumn<QString>("warning");
        QTest::newRow("frequency")
            << (without({"--frequency"}) << "--frequency"
                                         << "60")
            << "--frequency is 60 MHz: the model is meant for 1.8 to 54 MHz\n";
        QTest::newRow("length ratio") << (without({"--length-ratio"}) << "--length-ratio"
                                                                      << "12")
                                      << "--length-ratio is 12: the model is meant for 1 to 10\n";
        QTest::newRow("in a sweep")
            << (without({"--length-ratio"}) << "--sweep"
                                            << "length-ratio=10:11:1")
            << "design 2: --length-ratio is 11: the model is meant for 1 to 10\n";
        QTest::newRow("repeated in a sweep")
            << (without({"--length-ratio"}) << "--sweep"
                                            << "length-ratio=10:13:1")
            << "3 designs (2, 3, 4): --length-ratio is outside the 1 to 10 the model is meant "
               "for\n";
    }
    void rangeWarnings() {
        QFETCH(QStringList, arguments);
        QFETCH(QString, warning);
        const Run warned = run(arguments);
        QCOMPARE(warned.status, CliSuccess);
        QCOMPARE(QString::fromStdString(warned.err), warning);
        QVERIFY(!warned.out.empty());
    }

    // A negative measured bandwidth is no measurement the model can take: refused.
    void negativeMeasuredBandwidth() {
        const Run refused = run(without({"--measured-bandwidth"}) << "--measured-bandwidth"
                                                                  << "-5");
        QCOMPARE(refused.status, CliUsage);
        QVERIFY2(refused.err.find("--measured-bandwidth is -5: must not be negative") !=
                     std::string::npos,
                 refused.err.c_str());
        QCOMPARE(refused.out, std::string());
    }

    // --power scales the operating figures: the current as its root, the coil's share with it.
    void transmitPower() {
        auto figures = [&](const QStringList& extra) {
            const Run csv = run(examples::calcOptions(examples::B) << "--analysis"
                                                                   << "--format"
                                                                   << "csv" << extra);
            const QStringList lines = csv.lines();
            const QStringList header = lines[0].split(',');
            const QStringList cells = lines[1].split(',');
            return QList<double>{cells[header.indexOf("RfCurrent")].toDouble(),
                                 cells[header.indexOf("CoilDissipation")].toDouble()};
        };
        const QList<double> at100 = figures({});
        const QList<double> at400 = figures({"--power", "400"});
        QVERIFY(at100[0] > 0);
        QVERIFY(qFuzzyCompare(at400[0], 2 * at100[0]));
        QVERIFY(qFuzzyCompare(at400[1], 4 * at100[1]));
        QCOMPARE(run(exampleA() << "--power"
                                << "400")
                     .status,
                 CliUsage); // without --analysis
        QCOMPARE(run(exampleA() << "--analysis"
                                << "--power"
                                << "-1")
                     .status,
                 CliUsage);
    }

    void sweeps_data() {
        QTest::addColumn<QStringList>("sweeps");
        QTest::addColumn<QList<double>>("swept"); // the first sweep's values, as printed
        QTest::newRow("frequency 3.5 to 7.5") << QStringList{"frequency=3.5:7.5:0.5"}
                                              << QList<double>{3.5, 4, 4.5, 5, 5.5, 6, 6.5, 7, 7.5};
        QTest::newRow("drift does not drop the last value")
            << QStringList{"Frequency=0.1:0.3:0.1"} << QList<double>{0.1, 0.2, 0.3};
        QTest::newRow("decimal commas, downwards")
            << QStringList{"frequency=7,5:6,5:-0,5"} << QList<double>{7.5, 7, 6.5};
        QTest::newRow("off the grid stops before TO")
            << QStringList{"frequency=1:2:0.4"} << QList<double>{1, 1.4, 1.8};
        QTest::newRow("a grid of two")
            << QStringList{"frequency=7:8:1", "cylinder-diameter=40:60:10"}
            << QList<double>{7, 7, 7, 8, 8, 8};
    }

    void sweeps() {
        QFETCH(QStringList, sweeps);
        QFETCH(QList<double>, swept);
        QStringList arguments = without({"--frequency", "--cylinder-diameter"})
                                << "--cylinder-diameter"
                                << "50";
        for (const QString& sweep : sweeps) {
            if (sweep.startsWith("cylinder"))
                arguments = without({"--frequency", "--cylinder-diameter"});
        }
        for (const QString& sweep : sweeps)
            arguments << "--sweep" << sweep;
        const Run result = run(arguments);
        QCOMPARE(result.status, CliSuccess);
        const QStringList rows = result.lines().mid(1);
        QCOMPARE(rows.size(), swept.size());
        for (int i = 0; i < rows.size(); ++i)
            QCOMPARE(rows[i].section(',', 0, 0).toDouble(), swept[i]);
    }

    void sweepThroughAFault() {
        const Run result = run(without({"--frequency"}) << "--sweep"
                                                        << "frequency=-1:1:0.5"
                                                        << "--format"
                                                        << "json");
        QCOMPARE(result.status, CliSuccess);
        const QJsonArray rows =
            QJsonDocument::fromJson(QByteArray::fromStdString(result.out)).array();
        QCOMPARE(rows.size(), 5);
        QCOMPARE(rows[0].toObject()["error"].toString(),
                 QString("Invalid floating point operation: --frequency is -1: must be positive."));
        QCOMPARE(rows[2].toObject()["error"].toString(),
                 QString("Floating point division by zero: --frequency is 0: must be positive."));
        QVERIFY(rows[3].toObject()["error"].isNull());
        QVERIFY(rows[4].toObject()["Capacitance"].toDouble() > 0);
    }

    // Row by row, a batch gives exactly what single runs give.
    void batchMatchesSingleRuns() {
        const std::string table =
            "Frequency;CylinderDiameter;LengthRatio;WireDiameter;WindingPitch;TurnDiameter;"
            "CapacitiveFactor;MeasuredBandwidth\n"
            "7,1;50;3;1;2;50;3;0\r\n"
            "14.2;40;2,5;1.5;2;40;2;180\n"
            "\n"
            "0;50;3;1;2;50;3;0\n"
            "7,1;abc;3;1;2;50;3;0\n"
            "7,1;1e400;3;1;2;50;3;0\n"
            "7,1;50;3;1;2;50;3;-5\n"
            "7,1;50;3\n";
        const Run batch = run({"--batch", "-"}, table);
        QCOMPARE(batch.status, CliSuccess);
        const QStringList rows = batch.lines();
        QCOMPARE(rows.size(), 1 + 7);
        auto single = [](const DesignInputs& in) {
            return run(examples::calcOptions(in) << "--format"
                                                 << "csv")
                .lines()
                .value(1);
        };
        QCOMPARE(rows[1], single(examples::A));
        QCOMPARE(rows[2], single(examples::B));
        DesignInputs zero = examples::A;
        zero.Frequency = 0;
        QCOMPARE(rows[3], single(zero));
        QVERIFY(rows[4].endsWith(",\"CylinderDiameter: \"\"abc\"\" is not a number\""));
        QVERIFY(rows[5].endsWith("Floating point overflow.\""));
        QVERIFY2(rows[6].endsWith(",MeasuredBandwidth is -5: must not be negative"),
                 qPrintable(rows[6]));
        QVERIFY(rows[7].endsWith(",\"expected 8 cells, found 3\""));
    }

    // A column's value kept, changed only in the sign of zero, or not read, from row to row:
    // each row shows its own, the one not read as typed (json: a string).
    void valuesFromRowToRow() {
        const char* const bandwidths[][2] = {{"0", "0"},     {"-0", "-0"},     {"-0", "-0"},
                                             {"0,0", "0"},   {"180", "180"},   {"x", "\"x\""},
                                             {"180", "180"}, {"1.8e2", "180"}, {"0", "0"}};
        std::string table = "Frequency,CylinderDiameter,LengthRatio,WireDiameter,WindingPitch,"
                            "TurnDiameter,CapacitiveFactor,MeasuredBandwidth\n";
        for (const auto& bandwidth : bandwidths) {
            table += "14.2,40,2.5,1.5,2,40,2,\"";
            table += bandwidth[0];
            table += "\"\n";
        }
        for (const char* format : {"csv", "json"}) {
            const Run batch = run({"--batch", "-", "--format", format}, table);
            QCOMPARE(batch.status, CliSuccess);
            const QStringList rows = batch.lines();
            // After the csv header or the json "[", and before the json "]".
            const bool csv = QString(format) == "csv";
            QCOMPARE(rows.size(), static_cast<qsizetype>(std::size(bandwidths)) + (csv ? 1 : 2));
            for (std::size_t i = 0; i < std::size(bandwidths); ++i) {
                const QString row = rows[static_cast<qsizetype>(i + 1)];
                const QString shown =
                    csv ? row.split(',')[3]
                        : row.section("\"MeasuredBandwidth\": ", 1).section(',', 0, 0);
                const QString expected = bandwidths[i][1];
                QCOMPARE(shown, csv ? QString(expected).remove('"') : expected);
            }
        }
    }

    // Columns in any order, named by field or by option.
    void batchFromAFileWithoutBandwidth() {
        QFile file(program_.path("designs.csv"));
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write("\xEF\xBB\xBF"
                   "CapacitiveFactor,turn-diameter,WindingPitch,wire-diameter,"
                   "LengthRatio,CylinderDiameter,frequency\n"
                   "3,50,2,1,3,50,\"7,1\"\n");
        file.close();
        const Run batch = run({"--batch", file.fileName(), "--format", "json"});
        QCOMPARE(batch.status, CliSuccess);
        const QJsonArray rows =
            QJsonDocument::fromJson(QByteArray::fromStdString(batch.out)).array();
        QCOMPARE(rows.size(), 1);
        QCOMPARE(rows[0].toObject()["MeasuredBandwidth"].toDouble(), 0.0);
        QCOMPARE(rows[0].toObject()["Frequency"].toDouble(), 7.1);
    }

    // The analysis adds its figures after the results; without a measurement the measured
    // ones are absent, not 0.
    void analysisFields() {
        const QStringList measured = {"MeasuredQ", "TotalSeriesResistance", "EfficiencyUpperBound",
                                      "UnexplainedLossResistance"};
        const Run csv = run(exampleA() << "--analysis"
                                       << "--format"
                                       << "csv");
        QCOMPARE(csv.status, CliSuccess);
        const QStringList lines = csv.lines();
        const QStringList header = lines[0].split(',');
        const QStringList cells = lines[1].split(',');
        QCOMPARE(header.size(), 8 + 25 + 25 + 3 + 1 + 1);
        QCOMPARE(header.mid(33, 3), QStringList({"Wavelength", "ElectricalSize", "ChuMinimumQ"}));
        QCOMPARE(header.last(), QString("error"));
        for (const QString& name : measured)
            QCOMPARE(cells[header.indexOf(name)], QString());
        QCOMPARE(cells[header.indexOf("ResonanceCheck")].toDouble(), 7.1);

        const QJsonObject a =
            QJsonDocument::fromJson(QByteArray::fromStdString(run(exampleA() << "--analysis"
                                                                             << "--format"
                                                                             << "json")
                                                                  .out))
                .object();
        for (const QString& name : measured)
            QVERIFY2(a[name].isNull(), qPrintable(name));
        QVERIFY(a["ChuMinimumQ"].toDouble() > 1);
    }

    // Example B with its 180 kHz: the measured Q under each definition of the bandwidth
    // (worked by hand: 14 200 / 180, twice that, and that over the square root of two).
    void analysisBandwidthKinds_data() {
        QTest::addColumn<QString>("kind");
        QTest::addColumn<double>("measuredQ");
        QTest::newRow("default") << QString() << 78.889;
        QTest::newRow("circuit") << "circuit" << 78.889;
        QTest::newRow("matched") << "matched" << 157.778;
        QTest::newRow("vswr2") << "vswr2" << 55.783;
    }

    void analysisBandwidthKinds() {
        QFETCH(QString, kind);
        QFETCH(double, measuredQ);
        QStringList arguments = examples::calcOptions(examples::B) << "--analysis"
                                                                   << "--format"
                                                                   << "json";
        if (!kind.isEmpty())
            arguments << "--bandwidth-kind" << kind;
        const Run result = run(arguments);
        QCOMPARE(result.status, CliSuccess);
        const QJsonObject b =
            QJsonDocument::fromJson(QByteArray::fromStdString(result.out)).object();
        QVERIFY(qAbs(b["MeasuredQ"].toDouble() - measuredQ) < 1e-3);
    }

    // The report's 38 lines stay as they are; the analysis follows them after one blank line,
    // its figures in fixed notation.
    void analysisAfterTheReport() {
        const Run plain = run(examples::calcOptions(examples::B));
        const Run analysed = run(examples::calcOptions(examples::B) << "--analysis");
        QCOMPARE(analysed.status, CliSuccess);
        const QStringList lines = QString::fromStdString(analysed.out).split('\n');
        QCOMPARE(lines.mid(0, 38), QString::fromStdString(plain.out).split('\n').mid(0, 38));
        QCOMPARE(lines[38], QString());
        QCOMPARE(lines[39], QString("Анализ: физические пределы малой антенны"));
        QVERIFY(lines.contains("Нижний предел добротности (Чу) = 8818"));
        QVERIFY(lines.contains("Добротность по измеренной полосе = 78,89"));
        QVERIFY(lines.contains("Добротность модели / предел Чу = 0,001965"));

        // At 3.6 MHz the limit on Q runs into tens of thousands, still without an exponent.
        DesignInputs lower = examples::B;
        lower.Frequency = 3.6;
        const QStringList lowerLines =
            QString::fromStdString(run(examples::calcOptions(lower) << "--analysis").out)
                .split('\n');
        QVERIFY(lowerLines.contains("Нижний предел добротности (Чу) = 35710"));
        static const QRegularExpression exponent("\\de[-+]");
        for (const QString& line : lines.mid(40) + lowerLines.mid(40))
            QVERIFY2(!line.contains(exponent), qPrintable(line));
    }
};

DRIMVALE_GUI_TEST_MAIN(TestCalcCli)
#include "test_calc_cli.moc"
