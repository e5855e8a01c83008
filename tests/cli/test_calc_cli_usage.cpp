// SPDX-License-Identifier: MIT
#include "application.h"
#include "calc_cli_test.h"
#include "csv.h"
#include "files.h"
#include "message_quoting.h"
#include "modal_dialogs.h"

#include <QFile>
#include <QProcess>
#include <QTest>

using namespace drimvale;
using namespace drimvale::testing;

// Gives the command line wrong, missing or contradictory arguments and checks how it refuses them,
// then checks its help, its version and the installed program. Each row of usageErrors_data is one
// whole call, and usageErrors runs it through run() and compares the status, the silent standard
// output and a part of the error text. The rows build on exampleA(), a full set of options, or on
// without(), the same set less the options named. The program is started once before all tests and
// stopped after the last, while theExecutable starts processes of its own.
class TestCalcCliUsage : public CalcCliTest {
    Q_OBJECT

private slots:
    // Qt Test calls this before any other slot, and when the check fails it runs none of the
    // tests.
    void initTestCase() { QVERIFY(startProgram()); }
    void cleanupTestCase() { program_.stop(); }

    // Filled once, before the first run of usageErrors. The message column holds only the part of
    // the error text that has to appear, so a row can name just the option at fault where the full
    // wording does not matter.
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
        // The options are left out in another order than the message names them: the expected text
        // keeps the order of the full list in the row "nothing", with --length-ratio before
        // --turn-diameter.
        QTest::newRow("several missing")
            << without({"--frequency", "--turn-diameter", "--length-ratio"}) << QString()
            << "--frequency, --length-ratio and --turn-diameter are required";
        // One letter short of --frequency, near enough for a suggestion. The next row, --colour,
        // asks only for the plain refusal.
        QTest::newRow("a slip of the keyboard") << (exampleA() << "--frequncy"
                                                               << "7")
                                                << QString() << "Did you mean --frequency?";
        QTest::newRow("unknown option")
            << (exampleA() << "--colour") << QString() << "Unknown option";
        // A single argument with a space inside. The whole text must read as a number, so a parser
        // that stopped after the 3 would fail here.
        QTest::newRow("unreadable value") << (without({"--length-ratio"}) << "--length-ratio"
                                                                          << "3 1")
                                          << QString() << "--length-ratio: \"3 1\" is not a number";
        // Well formed, but past the largest double, about 1.8e308. It must be refused as an
        // overflow, with a message of its own, and not go on as infinity.
        QTest::newRow("1e400") << (without({"--frequency"}) << "--frequency"
                                                            << "1e400")
                               << QString() << "--frequency: \"1e400\": Floating point overflow.";
        QTest::newRow("format") << (exampleA() << "--format"
                                               << "xml")
                                << QString() << "--format";
        // --frequency is taken out before it is swept, as giving and sweeping one input is an
        // error in itself and would hide the one meant here. The other rows with a sweep of
        // frequency do the same.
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
        QTest::newRow("no header of a report")
            << (exampleA() << "--no-header") << QString() << "--no-header goes with --format csv";
        // This table has a Frequency column only, which is also an error, as "missing column"
        // shows. The message expected is the one about the options.
        QTest::newRow("no header of json")
            << QStringList{"--batch", "-", "--format", "json", "--no-header"} << "Frequency\n7\n"
            << "--no-header goes with --format csv";
        QTest::newRow("warnings of one design")
            << (exampleA() << "--warnings"
                           << "all")
            << QString() << "--warnings goes with --sweep or --batch";
        QTest::newRow("warnings of an unknown detail")
            << QStringList{"--batch", "-", "--warnings", "each"} << "Frequency\n7\n"
            << "--warnings must be summary or all";
        QTest::newRow("sweep without a name") << (exampleA() << "--sweep"
                                                             << "=1:2:1")
                                              << QString() << "--sweep";
        QTest::newRow("sweep of nothing") << (exampleA() << "--sweep"
                                                         << "colour=1:2:1")
                                          << QString() << "no input is called colour";
        // With a step of 0 the sweep would stay at 1 and never reach 2. The next row steps by -1,
        // away from its end. Both have to be refused before any value is made.
        QTest::newRow("zero step") << (exampleA() << "--sweep"
                                                  << "frequency=1:2:0")
                                   << QString() << "STEP";
        QTest::newRow("step the wrong way") << (exampleA() << "--sweep"
                                                           << "frequency=1:2:-1")
                                            << QString() << "STEP";
        // A step of 1 up to 1e300 gives more values than an integer can count, and in doubles
        // adding 1 changes nothing above 2^53. The limit therefore has to be checked before the
        // values are walked through.
        QTest::newRow("endless sweep") << (exampleA() << "--sweep"
                                                      << "frequency=0:1e300:1")
                                       << QString() << "ten million";
        QTest::newRow("batch with options") << QStringList{"--batch", "-", "--frequency", "7"}
                                            << QString() << "--batch takes every input";
        QTest::newRow("missing batch file")
            << QStringList{"--batch", "/no/such.csv"} << QString() << "cannot read";
        QTest::newRow("positional argument")
            << (exampleA() << "extra") << QString() << "unexpected argument";
        // exampleA() already holds a --frequency, so this one is the second. A repeated option is
        // an error; neither value wins.
        QTest::newRow("option given twice") << (exampleA() << "--frequency"
                                                           << "14")
                                            << QString() << "--frequency is given more than once";
        QTest::newRow("two outputs") << (exampleA() << "--output"
                                                    << "a.txt"
                                                    << "--output"
                                                    << "b.txt")
                                     << QString() << "--output is given more than once";
        // The second name has a capital F, as the table's column has, and still counts as the same
        // input.
        QTest::newRow("swept twice") << (without({"--frequency"}) << "--sweep"
                                                                  << "frequency=1:2:1"
                                                                  << "--sweep"
                                                                  << "Frequency=3:4:1")
                                     << QString() << "frequency is swept twice";
        QTest::newRow("given and swept") << (exampleA() << "--sweep"
                                                        << "frequency=1:2:1")
                                         << QString() << "--frequency is given and swept too";
        // Each sweep has 1e7 values, which is expected to pass the limit on a single sweep, but
        // together they make 1e21 designs. That is past a 64-bit integer, about 1.8e19, so the
        // product must not wrap round to a small number before it is compared with the limit.
        QTest::newRow("a grid beyond reach")
            << (without({"--frequency", "--length-ratio", "--winding-pitch"})
                << "--sweep"
                << "frequency=1:1e7:1"
                << "--sweep"
                << "length-ratio=1:1e7:1"
                << "--sweep"
                << "winding-pitch=1:1e7:1")
            << QString() << "more than a hundred million designs";
        // Printed raw, ESC [2J would clear the user's terminal, so the message has to show it as
        // text. The zero character is added as a QChar because inside the literal it would end the
        // string.
        QTest::newRow("control characters shown escaped")
            << (without({"--length-ratio"})
                << "--length-ratio" << QString("3\x1b[2J") + QChar(0) + "x")
            << QString() << "--length-ratio: \"3\\x1b[2J\\x00x\" is not a number";
        // The escapes are the UTF-8 bytes of each character: U+009B, the one-character form of ESC
        // [, becomes \xc2\x9b, and U+202E, which turns the text right to left, becomes
        // \xe2\x80\xae. The plain "2J" between them stays as it is.
        QTest::newRow("C1, bidirectional and zero-width characters shown escaped")
            << (without({"--length-ratio"}) << "--length-ratio"
                                            << QString("3") + QChar(0x9B) + "2J" + QChar(0x202E) +
                                                   QChar(0x200B) + QChar(0x2066) + "x")
            << QString()
            << "--length-ratio: \"3\\xc2\\x9b2J\\xe2\\x80\\xae\\xe2\\x80\\x8b\\xe2\\x81\\xa6x\" "
               "is not a number";
        // An x is one byte, so the byte limit and the number of letters agree here. The ellipsis
        // comes on top of MaxEchoedBytes, and the closing quote still follows it.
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
        // --svg alone is not enough for a bandwidth kind: the message asks for --analysis or --pdf
        // even though a drawing is requested.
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
        QTest::newRow("picture without the drawing's file")
            << (exampleA() << "--svg-view"
                           << "smith")
            << QString() << "--svg-view goes with --svg";
        QTest::newRow("unknown picture") << (exampleA() << "--svg"
                                                        << "a.svg"
                                                        << "--svg-view"
                                                        << "polar")
                                         << QString()
                                         << "--svg-view must be drawing, vswr, smith, rx or "
                                            "return-loss";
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
        // QFile::link does not replace an existing name, so a link left from before has to go
        // first.
        QFile::remove(other);
        // The file is written before the link is made, so both names lead to a file that exists.
        // If either step fails, QVERIFY returns from here and the rows below are not added.
        QVERIFY(WriteFile(one, "an earlier sheet\n") && QFile::link(one, other));
        QTest::newRow("sheet and drawing into one name")
            << (exampleA() << "--pdf"
                           << "same"
                           << "--svg"
                           << "same")
            << QString() << "--pdf and --svg name the same file";
        // The two names differ as text and meet only once "x/.." is resolved. Nothing here creates
        // "x" or "new", so the comparison has to work for paths that do not exist yet.
        QTest::newRow("report and sheet into one name")
            << (exampleA() << "--output" << program_.path("new") << "--pdf"
                           << program_.path("x/../new"))
            << QString() << "--output and --pdf name the same file";
        // Here the names stay different even when tidied up, and only following the link shows
        // that they are one file. --svg comes first in the call, yet the message names --pdf
        // first, as it does in the row with "same".
        QTest::newRow("two names of one file") << (exampleA() << "--svg" << one << "--pdf" << other)
                                               << QString() << "--pdf and --svg name the same file";
        QTest::newRow("sheet into no file") << (exampleA() << "--pdf"
                                                           << "")
                                            << QString() << "--pdf needs a file name";
        // The form with "=" gives an empty value within one argument, where the row above passes
        // an empty argument of its own. Both must be refused.
        QTest::newRow("drawing into no file")
            << (exampleA() << "--svg=") << QString() << "--svg needs a file name";
        // The path exists, unlike in "missing batch file", so the reason after the colon is
        // checked too. It is the system's own text for reading a folder.
        QTest::newRow("batch from a folder")
            << QStringList{"--batch", "/"} << QString() << "cannot read \"/\": Is a directory";
        QTest::newRow("duplicate column")
            << QStringList{"--batch", "-"} << "Frequency,LengthRatio,Frequency\n"
            << "column \"Frequency\" appears twice";
        // The header has a comma, so the comma is the separator and the semicolon stays inside the
        // cell. ESC ]0; up to the BEL would set the terminal's window title, hence the escaped
        // form in the message.
        QTest::newRow("header with an escape")
            << QStringList{"--batch", "-"} << "Frequency,\x1b]0;x\x07\n"
            << "unknown column \"\\x1b]0;x\\x07\"";
        // One byte past the limit and without a line end, so the length alone must stop the header
        // from being read as a column name.
        QTest::newRow("header past 1 MiB")
            << QStringList{"--batch", "-"} << QString(MaxCsvRowBytes + 1, 'F')
            << "the header is longer than 1 MiB";
        QTest::newRow("empty table") << QStringList{"--batch", "-"} << ""
                                     << "no header";
        QTest::newRow("unknown column") << QStringList{"--batch", "-"} << "Frequency,Colour\n"
                                        << "unknown column \"Colour\"";
        // Several columns are lacking, and the one named is the first of them in the order of the
        // required inputs: LengthRatio follows the two that are present.
        QTest::newRow("missing column")
            << QStringList{"--batch", "-"} << "Frequency,CylinderDiameter\n"
            << "no column LengthRatio";
    }

    // Runs once for each row. Standard output must stay empty, so that a script reading it never
    // takes an error for a result; the message goes to standard error, which is also printed when
    // the text is not found there.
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
        // Help has to fit a terminal 80 columns wide. The usage line is exempt.
        for (const QString& line : lines)
            if (!line.startsWith("Usage:"))
                QVERIFY2(line.size() <= 80, qPrintable(line));
        // One sample from each part of the help: an option with its value, names of results, and
        // the headings near the end. A missing one is named in the failure.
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
        // split() also returns the empty piece after a final line end, so 39 pieces mean 38 line
        // ends in the report.
        QCOMPARE(QString::fromUtf8(tool.readAllStandardOutput()).split('\n').size(), 39);

        // 0 reads well as a number and fails only as a value for the design, so the status is 1.
        // The whole of standard error is compared, which also rules out any further message.
        tool.start(DRIMVALE_CALC, without({"--frequency"}) << "--frequency"
                                                           << "0");
        QVERIFY(tool.waitForFinished());
        QCOMPARE(tool.exitCode(), 1);
        QCOMPARE(
            tool.readAllStandardError(),
            QByteArray("Floating point division by zero: --frequency is 0: must be positive.\n"));

        // "abc" is no number at all, and the other inputs are missing too: a mistake in the call,
        // told apart from a failed calculation by status 2.
        tool.start(DRIMVALE_CALC, {"--frequency", "abc"});
        QVERIFY(tool.waitForFinished());
        QCOMPARE(tool.exitCode(), 2);
    }
};

DRIMVALE_GUI_TEST_MAIN(TestCalcCliUsage)
#include "test_calc_cli_usage.moc"
