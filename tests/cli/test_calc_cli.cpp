// SPDX-License-Identifier: MIT
#include "application.h"
#include "calc_cli.h"
#include "csv.h"
#include "design_inputs.h"
#include "design_verdict.h"
#include "examples.h"
#include "files.h"
#include "forms.h"
#include "main_window_driver.h"
#include "message_quoting.h"
#include "modal_dialogs.h"
#include "painting_module.h"
#include "row_writers.h"
#include "uInterface.h"

#include <QAction>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QRegularExpression>
#include <QStringDecoder>
#include <QTemporaryDir>
#include <QTest>

#include <cerrno>
#include <csignal>
#include <cstring>
#include <memory>
#include <sstream>
#include <sys/stat.h>
#include <unistd.h>

using namespace drimvale;
using namespace drimvale::testing;

namespace {

// Where the painting module is loaded from, by the tool run here and by those it starts.
void chooseModuleFolder(const QString& folder) {
    qputenv("DRIMVALE_CALC_MODULE_DIR", folder.toLocal8Bit());
}

struct Run {
    int status = -1;
    std::string out, err;
    QStringList lines() const {
        return QString::fromStdString(out).split('\n', Qt::SkipEmptyParts);
    }
};

Run run(const QStringList& arguments, const std::string& input = {}) {
    std::ostringstream out, err;
    std::istringstream in(input);
    Run result;
    result.status = RunCalcCli(QStringList{"drimvale-calc"} + arguments, out, err, in);
    result.out = out.str();
    result.err = err.str();
    return result;
}

// Example A's options, without those named.
QStringList without(const QStringList& dropped) {
    QStringList options = examples::calcOptions(examples::A);
    for (const QString& option : dropped)
        options.remove(options.indexOf(option), 2);
    return options;
}

QStringList exampleA() {
    return without({});
}

// `bytes` read as a strict json reader reads them, apart from our writer: Qt's UTF-8 decoder
// refuses any byte that is not UTF-8, and a control character left raw inside a string, which
// QJsonDocument lets through, fails too. A null document where the text is not sound.
QJsonDocument strictJson(const std::string& bytes) {
    QStringDecoder utf8(QStringDecoder::Utf8);
    const QString text = utf8(QByteArrayView(bytes));
    if (utf8.hasError())
        return {};
    bool inString = false, escaped = false;
    for (const QChar c : text) {
        if (inString && c.unicode() < 0x20)
            return {};
        if (escaped)
            escaped = false;
        else if (inString && c == '\\')
            escaped = true;
        else if (c == '"')
            inString = !inString;
    }
    QJsonParseError error;
    const QJsonDocument document = QJsonDocument::fromJson(text.toUtf8(), &error);
    return error.error == QJsonParseError::NoError ? document : QJsonDocument();
}

} // namespace

Q_DECLARE_METATYPE(DesignInputs)

class TestCalcCli : public QObject {
    Q_OBJECT

    ProgramFixture program_;

private slots:
    void initTestCase() {
        chooseModuleFolder(DRIMVALE_MODULE_BUILD_DIR);
        QVERIFY(program_.prepare() && program_.start());
    }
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
        QCOMPARE(header.size(), 8 + 25 + 1);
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
        QCOMPARE(json.size(), 34);
        QCOMPARE(json["Frequency"].toDouble(), 14.2);
        QVERIFY(json["error"].isNull());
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
        QCOMPARE(header.size(), 8 + 25 + 25 + 1);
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

    // Rows that cannot be read say why in text that stays valid json and shows no control
    // character raw; a quote left open is named at the line where it opened.
    void hostileBatchRows() {
        const std::string table = "Frequency,CylinderDiameter,LengthRatio,WireDiameter,"
                                  "WindingPitch,TurnDiameter,CapacitiveFactor\r"
                                  "7.1,50,3,1,2,50,3\r"
                                  "\x1b[31m,50,3,1,2,50,3\r"
                                  "7\xff,50,3,1,2,50,3\r"
                                  "7,\xc0\xaf\xed\xa0\x80\xf4\x90\x80\x80\xe2\x82,3,1,2,50,3\r"
                                  "1,2,3,4,5,6,7,8,9,10\r" +
                                  std::string(300000, '\x01') + ",50,3,1,2,50,3\r" +
                                  std::string(2 * MaxCsvRowBytes, '7') +
                                  "\r"
                                  "7.1,\"50,3,1,2,50,3\r"
                                  "7.1,50,3,1,2,50,3\r";
        const Run batch = run({"--batch", "-", "--format", "json"}, table);
        QCOMPARE(batch.status, CliSuccess);
        const QJsonArray rows = strictJson(batch.out).array();
        QCOMPARE(rows.size(), 8);
        QVERIFY(rows[0].toObject()["error"].isNull());
        QCOMPARE(rows[1].toObject()["error"].toString(),
                 QString("Frequency: \"\\x1b[31m\" is not a number"));
        QCOMPARE(rows[2].toObject()["error"].toString(),
                 QString("Frequency: \"7\\xff\" is not a number"));
        // An overlong form, a surrogate, a code point past U+10FFFF and a sequence cut short.
        QCOMPARE(rows[3].toObject()["error"].toString(),
                 QString("CylinderDiameter: \"\\xc0\\xaf\\xed\\xa0\\x80\\xf4\\x90\\x80\\x80"
                         "\\xe2\\x82\" is not a number"));
        QCOMPARE(rows[4].toObject()["error"].toString(), QString("expected 7 cells, found 10"));
        // An echoed cell is cut short; a row past 1 MiB is named, not read.
        QCOMPARE(rows[5].toObject()["error"].toString(),
                 "Frequency: \"" + QString("\\x01").repeated(MaxEchoedBytes) +
                     "…\" is not a number");
        QCOMPARE(rows[6].toObject()["error"].toString(),
                 QString("the row on line 8 is longer than 1 MiB"));
        QCOMPARE(rows[7].toObject()["error"].toString(),
                 QString("the quote opened on line 9 is never closed"));
    }

    // Whatever text an error holds, the json writer writes valid UTF-8: each byte that is not
    // UTF-8 becomes U+FFFD, control characters are escaped, the rest reads back as it was.
    void jsonErrorTextIsStrictUtf8_data() {
        QTest::addColumn<QByteArray>("error");
        QTest::addColumn<QString>("readBack");
        const QString bad(QChar(0xFFFD));
        QTest::newRow("lone byte") << QByteArray("7\xff") << "7" + bad;
        QTest::newRow("overlong form") << QByteArray("\xc0\xaf") << bad + bad;
        QTest::newRow("surrogate") << QByteArray("\xed\xa0\x80") << bad + bad + bad;
        QTest::newRow("past U+10FFFF") << QByteArray("\xf4\x90\x80\x80") << bad + bad + bad + bad;
        QTest::newRow("cut short at the end") << QByteArray("a\xe2\x82") << "a" + bad + bad;
        QTest::newRow("controls, quote, backslash, UTF-8")
            << QByteArray("\x01\x1b\t\n\"\\\xce\xa9") << QString("\x01\x1b\t\n\"\\") + QChar(0x3A9);
    }

    void jsonErrorTextIsStrictUtf8() {
        QFETCH(QByteArray, error);
        QFETCH(QString, readBack);
        std::ostringstream out;
        {
            const std::unique_ptr<cli::RowWriter> writer = cli::MakeJsonWriter(out, {});
            cli::Outcome outcome;
            outcome.design.readable = false;
            outcome.design.error = error.toStdString();
            writer->begin(true);
            writer->row(outcome);
            writer->end();
        }
        const QJsonDocument document = strictJson(out.str());
        QVERIFY2(document.isArray(), out.str().c_str());
        QCOMPARE(document.array()[0].toObject()["error"].toString(), readBack);
    }

    // File names are passed to the system as the bytes given, UTF-8 or not.
    void fileNamesKeepTheirBytes() {
        QFile table(program_.path("designs.csv"));
        QVERIFY(table.open(QIODevice::WriteOnly));
        table.write("Frequency,CylinderDiameter,LengthRatio,WireDiameter,WindingPitch,"
                    "TurnDiameter,CapacitiveFactor\n7.1,50,3,1,2,50,3\n");
        table.close();
        QProcess tool;
        tool.setWorkingDirectory(program_.path(""));
        // The shell makes the names: a QString argument could not carry the byte 0xff.
        tool.start("sh", QStringList{"-c",
                                     "cp designs.csv \"$(printf 'b\\377.csv')\" && "
                                     "\"$0\" --batch \"$(printf 'b\\377.csv')\" > rows.csv && "
                                     "exec \"$0\" \"$@\" --output \"$(printf 'r\\377.txt')\"",
                                     DRIMVALE_CALC}
                             << exampleA());
        QVERIFY(tool.waitForFinished());
        QCOMPARE(tool.exitCode(), int(CliSuccess));
        QCOMPARE(FileContents(program_.path("rows.csv")).count('\n'), 2);
        struct stat saved {};
        QCOMPARE(::stat(QFile::encodeName(program_.path("")) + "/r\xff.txt", &saved), 0);
        QVERIFY(saved.st_size > 1000);
    }

    // The tool speaks the user's language: English, or Russian under a Russian locale, Qt's
    // own words included; what it calculates stays as it is.
    void messagesInTheUsersLanguage_data() {
        QTest::addColumn<QString>("locale");
        QTest::addColumn<QString>("unknownOption");
        QTest::addColumn<QString>("missing");
        QTest::addColumn<QString>("fault");
        QTest::addColumn<QString>("pitch");
        QTest::newRow("English") << "C"
                                 << "Unknown option 'frequncy'. Did you mean --frequency?"
                                 << "--turn-diameter is required"
                                 << "--frequency is 0: must be positive"
                                 << "--winding-pitch 0.5 mm is below --wire-diameter 1 mm";
        QTest::newRow("Russian") << "ru_RU.UTF-8"
                                 << "Неизвестный параметр «frequncy». Возможно, имелся в виду "
                                    "--frequency?"
                                 << "не задан --turn-diameter"
                                 << "--frequency равно 0: должно быть положительным"
                                 << "--winding-pitch 0.5 мм меньше --wire-diameter 1 мм";
    }

    void messagesInTheUsersLanguage() {
        QFETCH(QString, locale);
        QFETCH(QString, unknownOption);
        QFETCH(QString, missing);
        QProcess tool;
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.insert("LC_ALL", locale);
        environment.insert("LANGUAGE", "");
        tool.setProcessEnvironment(environment);
        auto errorOf = [&](const QStringList& arguments) {
            tool.start(DRIMVALE_CALC, arguments);
            tool.waitForFinished();
            return QString::fromUtf8(tool.readAllStandardError());
        };
        QVERIFY2(errorOf(exampleA() << "--frequncy"
                                    << "7")
                     .contains(unknownOption),
                 qPrintable(errorOf(exampleA() << "--frequncy"
                                               << "7")));
        QVERIFY(errorOf(without({"--turn-diameter"})).contains(missing));
        QFETCH(QString, fault);
        QFETCH(QString, pitch);
        // The model's own message stays as it is; what names the input is the user's language.
        QCOMPARE(errorOf(without({"--frequency"}) << "--frequency"
                                                  << "0"),
                 "Floating point division by zero: " + fault + ".\n");
        QVERIFY(errorOf(without({"--winding-pitch"}) << "--winding-pitch"
                                                     << "0.5")
                    .startsWith(pitch));
    }

    // A write that fails ends the run with status 1 and a message, never a cut-off output
    // passed off as complete.
    void outputThatCannotBeWritten_data() {
        QTest::addColumn<QString>("shell");
        QTest::addColumn<QString>("reason");
        QTest::newRow("full device")
            << "exec \"$0\" \"$@\" > /dev/full" << QString::fromLocal8Bit(std::strerror(ENOSPC));
        QTest::newRow("file-size limit") << "ulimit -f 4; exec \"$0\" \"$@\" > \"$TMPDIR/out.csv\""
                                         << QString::fromLocal8Bit(std::strerror(EFBIG));
        QTest::newRow("closed") << "exec \"$0\" \"$@\" >&-"
                                << "it is closed";
    }

    void outputThatCannotBeWritten() {
        QFETCH(QString, shell);
        QFETCH(QString, reason);
        QProcess tool;
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.insert("TMPDIR", program_.path(""));
        tool.setProcessEnvironment(environment);
        tool.start("sh", QStringList{"-c", shell, DRIMVALE_CALC} << without({"--frequency"})
                                                                 << "--sweep"
                                                                 << "frequency=1:100:0.01");
        QVERIFY(tool.waitForFinished(60000));
        QCOMPARE(tool.exitStatus(), QProcess::NormalExit);
        QCOMPARE(tool.exitCode(), int(CliFailure));
        const QString message = QString::fromLocal8Bit(tool.readAllStandardError());
        QVERIFY2(message.contains("cannot write to standard output: " + reason),
                 qPrintable(message));
    }

    // The sheet and the drawing come beside the usual output, which stays as it was.
    void sheetAndDrawing() {
        const QStringList b = examples::calcOptions(examples::B);
        const QString pdf = program_.path("b.pdf"), svg = program_.path("b.svg");
        const Run plain = run(b);
        const Run painted =
            run(b + QStringList{"--pdf", pdf, "--svg", svg, "--bandwidth-kind", "vswr2"});
        QCOMPARE(painted.status, CliSuccess);
        QCOMPARE(painted.out, plain.out);
        QCOMPARE(painted.err, std::string());
        QVERIFY(FileContents(pdf).startsWith("%PDF"));
        QVERIFY(FileContents(svg).contains("<svg"));
        // The chosen definition reaches the sheet's verdict.
        QProcess text;
        text.start("pdftotext", {"-enc", "UTF-8", pdf, "-"});
        QVERIFY(text.waitForFinished(60000));
        QVERIFY(QString::fromUtf8(text.readAllStandardOutput())
                    .simplified()
                    .contains(QString::fromUtf8(DefinitionOf(BandwidthKind::Vswr2).caption)));
    }

    // --templates-only: the templates' pages alone, the sheet's none.
    void templatesOnly() {
        const QString pdf = program_.path("templates.pdf");
        const Run painted =
            run(examples::calcOptions(examples::B) + QStringList{"--pdf", pdf, "--templates-only"});
        QCOMPARE(painted.status, CliSuccess);
        QProcess text;
        text.start("pdftotext", {"-enc", "UTF-8", pdf, "-"});
        QVERIFY(text.waitForFinished(60000));
        const QString written = QString::fromUtf8(text.readAllStandardOutput()).simplified();
        QVERIFY(written.contains(QStringLiteral("проверьте линейкой: 100 мм")));
        QVERIFY(written.contains(QStringLiteral("лист 5 из 5")));
        QVERIFY(!written.contains(QStringLiteral("Общая длина антенны")));
    }

    // A file that cannot be written: status 1, a message naming it and the reason, and a file
    // that was there left as it was.
    void pictureThatCannotBeWritten_data() {
        QTest::addColumn<QString>("option");
        QTest::addColumn<QString>("shell");
        QTest::addColumn<QString>("file");
        QTest::addColumn<int>("reason"); // errno
        for (const char* option : {"--pdf", "--svg"}) {
            QTest::addRow("%s missing folder", option) << option << ""
                                                       << "nosuchfolder/out" << ENOENT;
            QTest::addRow("%s full device", option) << option << ""
                                                    << "/dev/full" << ENOSPC;
            QTest::addRow("%s file-size limit", option) << option << "ulimit -f 1; "
                                                        << "existing" << EFBIG;
        }
    }

    void pictureThatCannotBeWritten() {
        QFETCH(QString, option);
        QFETCH(QString, shell);
        QFETCH(QString, file);
        QFETCH(int, reason);
        const QString path = file.startsWith('/') ? file : program_.path(file);
        const QByteArray before("an earlier sheet\n");
        if (file == "existing")
            QVERIFY(WriteFile(path, before));
        QProcess tool;
        tool.start("sh", QStringList{"-c", shell + "exec \"$0\" \"$@\"", DRIMVALE_CALC}
                             << examples::calcOptions(examples::B) << option << path);
        QVERIFY(tool.waitForFinished(60000));
        QCOMPARE(tool.exitStatus(), QProcess::NormalExit);
        QCOMPARE(tool.exitCode(), int(CliFailure));
        const QString message = QString::fromUtf8(tool.readAllStandardError());
        QVERIFY2(message.contains("\"" + path + "\"") &&
                     message.contains(QString::fromLocal8Bit(std::strerror(reason))),
                 qPrintable(message));
        if (file == "existing")
            QCOMPARE(FileContents(path), before);
        else if (!file.startsWith('/'))
            QVERIFY(!QFile::exists(path));
    }

    // Without a usable painting module: one line naming it and why, status 1, no picture, and
    // the report written all the same.
    void picturesWithoutThePaintingModule_data() {
        QTest::addColumn<QByteArray>("moduleFile"); // written in the module folder when not empty
        QTest::newRow("missing") << QByteArray();
        QTest::newRow("not a module") << QByteArray("not a module\n");
    }

    void picturesWithoutThePaintingModule() {
        QFETCH(QByteArray, moduleFile);
        QTemporaryDir folder;
        chooseModuleFolder(folder.path());
        const QString module = QDir(folder.path()).filePath(PaintingModule::ModuleFile);
        if (!moduleFile.isEmpty())
            QVERIFY(WriteFile(module, moduleFile));
        const QStringList b = examples::calcOptions(examples::B);
        const QString pdf = program_.path("nomodule.pdf"), svg = program_.path("nomodule.svg");
        const Run painted = run(b + QStringList{"--pdf", pdf, "--svg", svg});
        chooseModuleFolder(DRIMVALE_MODULE_BUILD_DIR);
        QCOMPARE(painted.status, CliFailure);
        QCOMPARE(painted.out, run(b).out);
        const QStringList message = QString::fromStdString(painted.err).split('\n');
        QCOMPARE(message.size(), 2); // one line
        QVERIFY2(message[0].startsWith("Cannot load the painting module " + module + ": ") &&
                     message[0].size() > module.size() + 40,
                 qPrintable(message[0]));
        QVERIFY(!QFile::exists(pdf) && !QFile::exists(svg));
    }

    // The tool itself, away from its module: it starts without the GUI application it would
    // paint with, and says why there is no picture.
    void toolAwayFromItsModule() {
        if (QFile::exists(QDir(DRIMVALE_MODULE_DIR).filePath(PaintingModule::ModuleFile)))
            QSKIP("a painting module is installed in the configured folder");
        QTemporaryDir folder;
        const QString tool = folder.filePath("bin/drimvale-calc");
        QVERIFY(QDir().mkpath(folder.filePath("bin")) && QFile::copy(DRIMVALE_CALC, tool));
        QProcess process;
        process.setWorkingDirectory(QFileInfo(DRIMVALE_CALC).path()); // never looked in
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.remove("DRIMVALE_CALC_MODULE_DIR");
        process.setProcessEnvironment(environment);
        process.start(tool, examples::calcOptions(examples::A)
                                << "--output" << folder.filePath("a.txt") << "--pdf"
                                << folder.filePath("a.pdf"));
        QVERIFY(process.waitForFinished(60000));
        QCOMPARE(process.exitStatus(), QProcess::NormalExit);
        QCOMPARE(process.exitCode(), int(CliFailure));
        QVERIFY(FileContents(folder.filePath("a.txt")).size() > 1000);
        QVERIFY(!QFile::exists(folder.filePath("a.pdf")));
        const QString message = QString::fromUtf8(process.readAllStandardError());
        QVERIFY2(message.contains("Cannot load the painting module " +
                                  QDir::cleanPath(folder.filePath("lib"))),
                 qPrintable(message));
    }

    // Qt Gui is loaded only where the tool's own parser finds a picture asked for: not for an
    // option's value that looks like --pdf, nor for a call whose options it refuses or answers
    // with its help. The command is read once, after: a call refused then has loaded it.
    void loadsQtGuiOnlyToPaint_data() {
        QTest::addColumn<QStringList>("options");
        QTest::addColumn<bool>("paints");
        const QStringList a = examples::calcOptions(examples::A);
        QTest::newRow("report") << a << false;
        QTest::newRow("--pdf=") << (a + QStringList{"--pdf=a.pdf"}) << true;
        QTest::newRow("--pdf as --output's value")
            << (a + QStringList{"--output", "--pdf"}) << false;
        QTest::newRow("refused") << (a + QStringList{"--svg", "a.svg", "--no-such-option"})
                                 << false;
        QTest::newRow("help") << QStringList{"--help", "--pdf", "a.pdf"} << false;
    }

    void loadsQtGuiOnlyToPaint() {
        QFETCH(QStringList, options);
        QFETCH(bool, paints);
        QTemporaryDir folder;
        QProcess tool;
        tool.setWorkingDirectory(folder.path());
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.insert("LD_DEBUG", "files");
        tool.setProcessEnvironment(environment);
        tool.start(DRIMVALE_CALC, options);
        QVERIFY(tool.waitForFinished(60000));
        const QString loaded = QString::fromLocal8Bit(tool.readAllStandardError());
        QCOMPARE(loaded.contains("libQt6Gui"), paints);
    }

    // A call that paints loads Qt Gui and Svg with the painting module, but neither Widgets nor
    // Print Support: only the window prints.
    void picturesLoadNoWidgets() {
        QProcess tool;
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.insert("LD_DEBUG", "files");
        tool.setProcessEnvironment(environment);
        tool.start(DRIMVALE_CALC, examples::calcOptions(examples::A)
                                      << "--pdf" << program_.path("libraries.pdf") << "--svg"
                                      << program_.path("libraries.svg"));
        QVERIFY(tool.waitForFinished(60000));
        QCOMPARE(tool.exitCode(), 0);
        const QString loaded = QString::fromLocal8Bit(tool.readAllStandardError());
        QVERIFY(loaded.contains("libQt6Svg"));
        QVERIFY(!loaded.contains("libQt6Widgets"));
        QVERIFY(!loaded.contains("libQt6PrintSupport"));
    }

    // A reader that goes away before the tool writes: "Broken pipe" for standard output,
    // status 1, and the files asked for written all the same.
    void readerGoneAway_data() {
        QTest::addColumn<QStringList>("arguments");
        QTest::addColumn<bool>("pictures");
        QTest::newRow("report with sheet and drawing")
            << examples::calcOptions(examples::A) << true;
        QTest::newRow("json rows of a long sweep")
            << (without({"--frequency"}) << "--sweep"
                                         << "frequency=1:30:0.001"
                                         << "--format"
                                         << "json")
            << false;
    }

    void readerGoneAway() {
        QFETCH(QStringList, arguments);
        QFETCH(bool, pictures);
        const QString pdf = program_.path("unread.pdf"), svg = program_.path("unread.svg");
        QFile::remove(pdf);
        QFile::remove(svg);
        if (pictures)
            arguments << "--pdf" << pdf << "--svg" << svg;
        int channel[2];
        QVERIFY(::pipe(channel) == 0);
        ::close(channel[0]);
        QProcess tool;
        // The signal as a shell leaves it, whatever this process was started with.
        tool.setChildProcessModifier([&] {
            ::dup2(channel[1], STDOUT_FILENO);
            std::signal(SIGPIPE, SIG_DFL);
        });
        tool.start(DRIMVALE_CALC, arguments);
        QVERIFY(tool.waitForFinished(60000));
        ::close(channel[1]);
        QCOMPARE(tool.exitStatus(), QProcess::NormalExit);
        QCOMPARE(tool.exitCode(), int(CliFailure));
        const QByteArray message = tool.readAllStandardError();
        QVERIFY2(message.endsWith("drimvale-calc: cannot write to standard output: Broken pipe\n"),
                 message.constData());
        QCOMPARE(FileContents(pdf).startsWith("%PDF"), pictures);
        QCOMPARE(FileContents(svg).contains("<svg"), pictures);
    }

    // The tool never needs a display: it paints offscreen whatever the environment names, and
    // says nothing of it on standard error (nor of a missing runtime folder, as under cron).
    void picturesWithoutADisplay_data() {
        QTest::addColumn<QStringList>("set"); // NAME=value, after removing every name below
        QTest::newRow("no display") << QStringList();
        QTest::newRow("unreachable X display") << QStringList{"DISPLAY=:99"};
        QTest::newRow("Wayland without a compositor") << QStringList{"WAYLAND_DISPLAY=wayland-99"};
        QTest::newRow("empty platform") << QStringList{"QT_QPA_PLATFORM="};
        QTest::newRow("unknown platform") << QStringList{"QT_QPA_PLATFORM=nosuchplatform"};
        QTest::newRow("X platform, no display") << QStringList{"QT_QPA_PLATFORM=xcb"};
    }

    void picturesWithoutADisplay() {
        QFETCH(QStringList, set);
        QProcess tool;
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        for (const char* name : {"DISPLAY", "WAYLAND_DISPLAY", "QT_QPA_PLATFORM", "XDG_RUNTIME_DIR",
                                 "QT_DEBUG_PLUGINS"})
            environment.remove(name);
        for (const QString& variable : set)
            environment.insert(variable.section('=', 0, 0), variable.section('=', 1));
        tool.setProcessEnvironment(environment);
        const QString pdf = program_.path("headless.pdf"), svg = program_.path("headless.svg");
        QFile::remove(pdf);
        QFile::remove(svg);
        tool.start(DRIMVALE_CALC, examples::calcOptions(examples::A)
                                      << "--pdf" << pdf << "--svg" << svg);
        QVERIFY(tool.waitForFinished(60000));
        QCOMPARE(tool.exitStatus(), QProcess::NormalExit);
        QCOMPARE(tool.readAllStandardError(), QByteArray());
        QCOMPARE(tool.exitCode(), 0);
        QVERIFY(FileContents(pdf).startsWith("%PDF"));
        QVERIFY(FileContents(svg).contains("<svg"));
    }

    void usageErrors_data() {
        QTest::addColumn<QStringList>("arguments");
        QTest::addColumn<QString>("input"); // standard input, for batches read from "-"
        QTest::addColumn<QString>("message");
        QTest::newRow("nothing")
            << QStringList() << QString()
            << "--frequency, --cylinder-diameter, --length-ratio, --wire-diameter, "
               "--winding-pitch, --turn-diameter and --capacitive-factor are required";
        QTest::newRow("missing input")
            << without({"--turn-diameter"}) << QString() << "--turn-diameter is required";
        QTest::newRow("several missing")
            << without({"--frequency", "--turn-diameter", "--length-ratio"}) << QString()
            << "--frequency, --length-ratio and --turn-diameter are required";
        QTest::newRow("a slip of the keyboard") << (exampleA() << "--frequncy"
                                                               << "7")
                                                << QString() << "Did you mean --frequency?";
        QTest::newRow("unknown option")
            << (exampleA() << "--colour") << QString() << "Unknown option";
        QTest::newRow("unreadable value") << (without({"--length-ratio"}) << "--length-ratio"
                                                                          << "3 1")
                                          << QString() << "--length-ratio: \"3 1\" is not a number";
        QTest::newRow("1e400") << (without({"--frequency"}) << "--frequency"
                                                            << "1e400")
                               << QString() << "--frequency: \"1e400\": Floating point overflow.";
        QTest::newRow("format") << (exampleA() << "--format"
                                               << "xml")
                                << QString() << "--format";
        QTest::newRow("report of a sweep") << (without({"--frequency"}) << "--sweep"
                                                                        << "frequency=1:2:1"
                                                                        << "--format"
                                                                        << "report")
                                           << QString() << "--sweep and --batch";
        QTest::newRow("output of csv") << (exampleA() << "--format"
                                                      << "csv"
                                                      << "--output"
                                                      << "x")
                                       << QString() << "--output";
        QTest::newRow("sweep without a name") << (exampleA() << "--sweep"
                                                             << "=1:2:1")
                                              << QString() << "--sweep";
        QTest::newRow("sweep of nothing") << (exampleA() << "--sweep"
                                                         << "colour=1:2:1")
                                          << QString() << "no input is called colour";
        QTest::newRow("zero step") << (exampleA() << "--sweep"
                                                  << "frequency=1:2:0")
                                   << QString() << "STEP";
        QTest::newRow("step the wrong way") << (exampleA() << "--sweep"
                                                           << "frequency=1:2:-1")
                                            << QString() << "STEP";
        QTest::newRow("endless sweep") << (exampleA() << "--sweep"
                                                      << "frequency=0:1e300:1")
                                       << QString() << "ten million";
        QTest::newRow("batch with options") << QStringList{"--batch", "-", "--frequency", "7"}
                                            << QString() << "--batch takes every input";
        QTest::newRow("missing batch file")
            << QStringList{"--batch", "/no/such.csv"} << QString() << "cannot read";
        QTest::newRow("positional argument")
            << (exampleA() << "extra") << QString() << "unexpected argument";
        QTest::newRow("option given twice") << (exampleA() << "--frequency"
                                                           << "14")
                                            << QString() << "--frequency is given more than once";
        QTest::newRow("two outputs") << (exampleA() << "--output"
                                                    << "a.txt"
                                                    << "--output"
                                                    << "b.txt")
                                     << QString() << "--output is given more than once";
        QTest::newRow("swept twice") << (without({"--frequency"}) << "--sweep"
                                                                  << "frequency=1:2:1"
                                                                  << "--sweep"
                                                                  << "Frequency=3:4:1")
                                     << QString() << "frequency is swept twice";
        QTest::newRow("given and swept") << (exampleA() << "--sweep"
                                                        << "frequency=1:2:1")
                                         << QString() << "--frequency is given and swept too";
        QTest::newRow("a grid beyond reach")
            << (without({"--frequency", "--length-ratio", "--winding-pitch"})
                << "--sweep"
                << "frequency=1:1e7:1"
                << "--sweep"
                << "length-ratio=1:1e7:1"
                << "--sweep"
                << "winding-pitch=1:1e7:1")
            << QString() << "more than a hundred million designs";
        QTest::newRow("control characters shown escaped")
            << (without({"--length-ratio"})
                << "--length-ratio" << QString("3\x1b[2J") + QChar(0) + "x")
            << QString() << "--length-ratio: \"3\\x1b[2J\\x00x\" is not a number";
        QTest::newRow("C1, bidirectional and zero-width characters shown escaped")
            << (without({"--length-ratio"}) << "--length-ratio"
                                            << QString("3") + QChar(0x9B) + "2J" + QChar(0x202E) +
                                                   QChar(0x200B) + QChar(0x2066) + "x")
            << QString()
            << "--length-ratio: \"3\\xc2\\x9b2J\\xe2\\x80\\xae\\xe2\\x80\\x8b\\xe2\\x81\\xa6x\" "
               "is not a number";
        QTest::newRow("long value cut short")
            << (without({"--length-ratio"}) << "--length-ratio" << QString(100000, 'x'))
            << QString()
            << "--length-ratio: \"" + QString(MaxEchoedBytes, 'x') + "…\" is not a number";
        QTest::newRow("unknown bandwidth kind") << (exampleA() << "--analysis"
                                                               << "--bandwidth-kind"
                                                               << "loose")
                                                << QString() << "circuit, matched or vswr2";
        QTest::newRow("bandwidth kind alone") << (exampleA() << "--bandwidth-kind"
                                                             << "matched")
                                              << QString() << "goes with --analysis or --pdf";
        QTest::newRow("bandwidth kind with the drawing alone")
            << (exampleA() << "--bandwidth-kind"
                           << "matched"
                           << "--svg"
                           << "a.svg")
            << QString() << "goes with --analysis or --pdf";
        QTest::newRow("templates without the sheet")
            << (exampleA() << "--templates-only"
                           << "--svg"
                           << "a.svg")
            << QString() << "--templates-only goes with --pdf";
        QTest::newRow("sheet of a sweep") << (without({"--frequency"}) << "--sweep"
                                                                       << "frequency=1:2:1"
                                                                       << "--pdf"
                                                                       << "a.pdf")
                                          << QString() << "--pdf and --svg draw one design";
        QTest::newRow("sheet of a batch") << QStringList{"--batch", "-", "--pdf", "a.pdf"}
                                          << QString() << "--pdf and --svg draw one design";
        QTest::newRow("drawing of a sweep") << (without({"--frequency"}) << "--sweep"
                                                                         << "frequency=1:2:1"
                                                                         << "--svg"
                                                                         << "a.svg")
                                            << QString() << "--pdf and --svg draw one design";
        // Two outputs into one file would leave only one of them.
        const QString one = program_.path("one.pdf"), other = program_.path("other.pdf");
        QFile::remove(other);
        QVERIFY(WriteFile(one, "an earlier sheet\n") && QFile::link(one, other));
        QTest::newRow("sheet and drawing into one name")
            << (exampleA() << "--pdf"
                           << "same"
                           << "--svg"
                           << "same")
            << QString() << "--pdf and --svg name the same file";
        QTest::newRow("report and sheet into one name")
            << (exampleA() << "--output" << program_.path("new") << "--pdf"
                           << program_.path("x/../new"))
            << QString() << "--output and --pdf name the same file";
        QTest::newRow("two names of one file") << (exampleA() << "--svg" << one << "--pdf" << other)
                                               << QString() << "--pdf and --svg name the same file";
        QTest::newRow("sheet into no file") << (exampleA() << "--pdf"
                                                           << "")
                                            << QString() << "--pdf needs a file name";
        QTest::newRow("drawing into no file")
            << (exampleA() << "--svg=") << QString() << "--svg needs a file name";
        QTest::newRow("batch from a folder")
            << QStringList{"--batch", "/"} << QString() << "cannot read \"/\": Is a directory";
        QTest::newRow("duplicate column")
            << QStringList{"--batch", "-"} << "Frequency,LengthRatio,Frequency\n"
            << "column \"Frequency\" appears twice";
        QTest::newRow("header with an escape")
            << QStringList{"--batch", "-"} << "Frequency,\x1b]0;x\x07\n"
            << "unknown column \"\\x1b]0;x\\x07\"";
        QTest::newRow("header past 1 MiB")
            << QStringList{"--batch", "-"} << QString(MaxCsvRowBytes + 1, 'F')
            << "the header is longer than 1 MiB";
        QTest::newRow("empty table") << QStringList{"--batch", "-"} << ""
                                     << "no header";
        QTest::newRow("unknown column") << QStringList{"--batch", "-"} << "Frequency,Colour\n"
                                        << "unknown column \"Colour\"";
        QTest::newRow("missing column")
            << QStringList{"--batch", "-"} << "Frequency,CylinderDiameter\n"
            << "no column LengthRatio";
    }

    void usageErrors() {
        QFETCH(QStringList, arguments);
        QFETCH(QString, input);
        QFETCH(QString, message);
        const Run result = run(arguments, input.toStdString());
        QCOMPARE(result.status, CliUsage);
        QCOMPARE(result.out, std::string());
        QVERIFY2(QString::fromStdString(result.err).contains(message), result.err.c_str());
    }

    void helpAndVersion() {
        const Run help = run({"--help"});
        QCOMPARE(help.status, CliSuccess);
        // The tool as a user calls it, not the path this process was started by.
        QVERIFY2(help.out.starts_with("Usage: drimvale-calc [options]\n"), help.out.c_str());
        const QStringList lines = QString::fromStdString(help.out).split('\n');
        for (const QString& line : lines)
            if (!line.startsWith("Usage:"))
                QVERIFY2(line.size() <= 80, qPrintable(line));
        for (const char* text : {"--capacitive-factor <value>", "TotalLength cm", "ChuMinimumQ",
                                 "Examples:", "Exit status:"})
            QVERIFY2(help.out.find(text) != std::string::npos, text);
        const Run version = run({"--version"});
        QCOMPARE(version.out, std::string("drimvale-calc 1.2\n"));
    }

    // The installed program itself: exit statuses and the streams they go to.
    void theExecutable() {
        QProcess tool;
        tool.start(DRIMVALE_CALC, examples::calcOptions(examples::A));
        QVERIFY(tool.waitForFinished());
        QCOMPARE(tool.exitCode(), 0);
        QCOMPARE(QString::fromUtf8(tool.readAllStandardOutput()).split('\n').size(), 39);

        tool.start(DRIMVALE_CALC, without({"--frequency"}) << "--frequency"
                                                           << "0");
        QVERIFY(tool.waitForFinished());
        QCOMPARE(tool.exitCode(), 1);
        QCOMPARE(
            tool.readAllStandardError(),
            QByteArray("Floating point division by zero: --frequency is 0: must be positive.\n"));

        tool.start(DRIMVALE_CALC, {"--frequency", "abc"});
        QVERIFY(tool.waitForFinished());
        QCOMPARE(tool.exitCode(), 2);
    }
};

DRIMVALE_GUI_TEST_MAIN(TestCalcCli)
#include "test_calc_cli.moc"
