// SPDX-License-Identifier: MIT
#include "application.h"
#include "examples.h"
#include "files.h"
#include "forms.h"
#include "main_window_driver.h"
#include "modal_dialogs.h"
#include "report_encoding.h"
#include "uInterface.h"

#include <QAction>
#include <QFile>
#include <QLineEdit>
#include <QTest>

#include <cerrno>
#include <cstring>
#include <memory>

using namespace drimvale;
using namespace drimvale::testing;

// Drives the main window through saving the report and exporting the sheet as PDF, then checks the
// files written and the dialogs shown. Answers to dialogs are queued on a ModalDialogs object
// before the action is triggered, since the dialogs come up while the trigger runs, and
// DRIMVALE_VERIFY_DIALOGS afterwards compares what was expected with what appeared. The program is
// prepared once and started and stopped around each test and data row, so no row sees another's
// report. Three data-driven tests share writingActions_data, which makes them run once for the
// report and once for the sheet.
class TestSaving : public QObject {
    Q_OBJECT

    ProgramFixture program_;

    void calculate(const DesignInputs& in) {
        Fill(in);
        ClickCalculate();
    }

    void save() { trigger("N2"); }
    // `action` has to be the object name of a QAction below Form1: findChild gives null for an
    // unknown name.
    void trigger(const QString& action) { Form1->findChild<QAction*>(action)->trigger(); }

    QString path(const char* name) const { return program_.path(name); }

private slots:
    void initTestCase() { QVERIFY(program_.prepare()); }
    void init() { QVERIFY(program_.start()); }
    void cleanup() { program_.stop(); }

    void savesTheReportInWindows1251() {
        calculate(examples::B);
        ModalDialogs dialogs;
        dialogs.expect("", ModalDialogs::saveAs(path("b.txt")));
        save();
        DRIMVALE_VERIFY_DIALOGS(dialogs);
        const QByteArray bytes = FileContents(path("b.txt"));
        QCOMPARE(bytes, examples::expectedSavedReport("B"));
        // "Расчет параметров ЕН Антенны"
        QCOMPARE(bytes.left(bytes.indexOf("\r\n")),
                 QByteArray("\xD0\xE0\xF1\xF7\xE5\xF2 \xEF\xE0\xF0\xE0\xEC\xE5\xF2\xF0\xEE\xE2 "
                            "\xC5\xCD \xC0\xED\xF2\xE5\xED\xED\xFB"));
    }

    void nothingToSaveWritesAnEmptyFile() {
        ModalDialogs dialogs;
        dialogs.expect("", ModalDialogs::saveAs(path("before.txt")));
        save();
        QCOMPARE(FileContents(path("before.txt")), QByteArray());

        // A run that stops at an unreadable field empties the pane first.
        calculate(examples::A);
        Field("EC17")->setText("x");
        ClickCalculate();
        dialogs.expect("", ModalDialogs::saveAs(path("stopped.txt")));
        save();
        DRIMVALE_VERIFY_DIALOGS(dialogs);
        QCOMPARE(FileContents(path("stopped.txt")), QByteArray());
    }

    // The name typed first has no suffix, yet the file is looked for under first.txt.
    void typedNameGetsTheSuffixAndIsProposedAgain() {
        calculate(examples::A);
        ModalDialogs dialogs;
        QString proposed;
        dialogs.expect("", ModalDialogs::saveAs(path("first")));
        save();
        QCOMPARE(FileContents(path("first.txt")), ReportFileBytes(examples::expectedReport("A")));
        // The second save proposes the first name and replaces the file without a question.
        calculate(examples::B);
        // No answer to an overwrite question is queued here, so a question would come up as an
        // unexpected dialog.
        dialogs.expect("", ModalDialogs::saveAs(path("first.txt"), &proposed));
        save();
        DRIMVALE_VERIFY_DIALOGS(dialogs);
        QCOMPARE(proposed, path("first.txt"));
        QCOMPARE(FileContents(path("first.txt")), ReportFileBytes(examples::expectedReport("B")));
    }

    // The two actions that write a file through the save dialog: saving the report and
    // exporting the sheet as PDF.
    void writingActions_data() {
        QTest::addColumn<QString>("action");
        QTest::addColumn<QString>("suffix");
        // The report row holds the complete bytes for example B, so a test that uses this column
        // must calculate B first; the sheet row holds just the PDF signature.
        QTest::addColumn<QByteArray>("written"); // how the file written begins
        QTest::newRow("report") << "N2"
                                << ".txt" << ReportFileBytes(examples::expectedReport("B"));
        QTest::newRow("sheet") << "exportPdfAction"
                               << ".pdf" << QByteArray("%PDF");
    }

    void cancelWritesNothing_data() { writingActions_data(); }
    void cancelWritesNothing() {
        QFETCH(QString, action);
        QFETCH(QString, suffix);
        calculate(examples::B);
        ModalDialogs dialogs;
        dialogs.expect("", [&](QWidget* dialog) {
            // A complete, writable name is entered before Escape, so the file is missing because
            // of the cancel and not for want of a name.
            dialog->findChild<QLineEdit*>("fileNameEdit")->setText(path("cancelled") + suffix);
            QTest::keyClick(dialog, Qt::Key_Escape);
        });
        trigger(action);
        DRIMVALE_VERIFY_DIALOGS(dialogs);
        QVERIFY(!QFile::exists(path("cancelled") + suffix));
    }

    // A pipe nobody reads: an error box at once, never a window frozen waiting for a reader.
    void pipeWithoutAReader_data() { writingActions_data(); }
    void pipeWithoutAReader() {
        QFETCH(QString, action);
        QFETCH(QString, suffix);
        calculate(examples::B);
        const QString pipe = path("pipe") + suffix;
        ModalDialogs dialogs;
        dialogs.expect("", ModalDialogs::saveAs(pipe));
        dialogs.expect("Nobody reads this pipe");
        {
            // The block keeps the pipe object alive exactly while the action runs; the pipe's path
            // is removed once the object is gone.
            const PipeWithoutReader unread(pipe);
            QVERIFY(unread.made());
            trigger(action);
        }
        QFile::remove(pipe);
        DRIMVALE_VERIFY_DIALOGS(dialogs);
    }

    // The error box names the file and the reason; the report stays and can be written.
    void aFailureReachesTheErrorBoxAndKeepsTheReport_data() { writingActions_data(); }
    void aFailureReachesTheErrorBoxAndKeepsTheReport() {
        QFETCH(QString, action);
        QFETCH(QString, suffix);
        QFETCH(QByteArray, written);
        calculate(examples::B);
        ModalDialogs dialogs;
        // The parent folder does not exist, so creating the file fails with ENOENT, whose system
        // text is looked for in the message below.
        const QString unreachable = path("nosuchfolder/file") + suffix;
        dialogs.expect("", ModalDialogs::saveAs(unreachable));
        dialogs.expect("Cannot create file");
        trigger(action);
        DRIMVALE_VERIFY_DIALOGS(dialogs);
        // Entry 0 is the save dialog and entry 1 the error box. value() gives an empty entry when
        // no box came up, so the checks fail instead of reading past the end.
        const QString message = dialogs.seen().value(1).text;
        QVERIFY2(message.contains("\"" + unreachable + "\"") &&
                     message.contains(QString::fromLocal8Bit(std::strerror(ENOENT))),
                 qPrintable(message));
        QVERIFY(dialogs.seen().value(1).hasIcon);
        QCOMPARE(Report().size(), 38);

        // Nothing is calculated again: this second save writes the report that outlived the
        // failure.
        dialogs.expect("", ModalDialogs::saveAs(path("after") + suffix));
        trigger(action);
        DRIMVALE_VERIFY_DIALOGS(dialogs);
        QVERIFY(FileContents(path("after") + suffix).startsWith(written));
    }
};

DRIMVALE_GUI_TEST_MAIN(TestSaving)
#include "test_saving.moc"
