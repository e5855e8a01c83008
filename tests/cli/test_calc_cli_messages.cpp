// SPDX-License-Identifier: MIT
#include "application.h"
#include "calc_cli_test.h"
#include "csv.h"
#include "files.h"
#include "message_quoting.h"
#include "modal_dialogs.h"
#include "row_writers.h"

#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QRegularExpression>
#include <QStringDecoder>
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

class TestCalcCliMessages : public CalcCliTest {
    Q_OBJECT

private slots:
    void initTestCase() { QVERIFY(startProgram()); }
    void cleanupTestCase() { program_.stop(); }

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

    // A reader that goes away before the tool writes: "Broken pipe" for standard output,
    // status 1, and the files asked for written all the same; a sweep's warnings of the
    // designs made until then before it.
    void readerGoneAway_data() {
        QTest::addColumn<QStringList>("arguments");
        QTest::addColumn<bool>("pictures");
        QTest::addColumn<QString>("warnings");
        QTest::newRow("report with sheet and drawing")
            << examples::calcOptions(examples::A) << true << QString();
        QTest::newRow("json rows of a long sweep")
            << (without({"--frequency"}) << "--sweep"
                                         << "frequency=1:30:0.001"
                                         << "--format"
                                         << "json")
            << false
            << "(\\d+) designs \\(1, 2, 3, 4, 5, …\\): --frequency is outside the 1.8 to 54 MHz "
               "the model is meant for\n"
               "\\1 designs \\(1, 2, 3, 4, 5, …\\): the tuning coil is longer than a cylinder: "
               "the model is not meant for it\n";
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
        QFETCH(QString, warnings);
        if (!warnings.isEmpty())
            QVERIFY2(QRegularExpression("^" + warnings + "drimvale-calc: ")
                         .match(QString::fromUtf8(message))
                         .hasMatch(),
                     message.constData());
        QCOMPARE(FileContents(pdf).startsWith("%PDF"), pictures);
        QCOMPARE(FileContents(svg).contains("<svg"), pictures);
    }
};

DRIMVALE_GUI_TEST_MAIN(TestCalcCliMessages)
#include "test_calc_cli_messages.moc"
