// SPDX-License-Identifier: MIT
#include "antenna_window.h"
#include "application.h"
#include "design_document.h"
#include "examples.h"
#include "fake_engine.h"
#include "files.h"
#include "forms.h"
#include "main_window_driver.h"
#include "modal_dialogs.h"
#include "series_rlc.h"
#include "uInterface.h"

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QDoubleSpinBox>
#include <QFile>
#include <QFileInfo>
#include <QLineEdit>
#include <QMessageBox>
#include <QProcess>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>

#include <csignal>
#include <sys/resource.h>

using namespace drimvale;
using namespace drimvale::testing;

namespace {

QAction* action(const char* name) {
    return Form1->findChild<QAction*>(name);
}

// The PDF's text as a reader's viewer extracts it, spaces and line breaks dropped.
QString pdfText(const QString& path) {
    QProcess text;
    text.start("pdftotext", {"-enc", "UTF-8", path, "-"});
    if (!text.waitForFinished(60000))
        return {};
    return QString::fromUtf8(text.readAllStandardOutput()).simplified().remove(' ');
}

// The antenna window, opened from its menu.
AntennaWindow* openAntennaWindow() {
    action("antennaWindowAction")->trigger();
    return FoundAntennaWindow();
}

} // namespace

class TestSheetActions : public QObject {
    Q_OBJECT

    ProgramFixture program_;

    void calculate(const DesignInputs& in) {
        Fill(in);
        ClickCalculate();
    }

    QString path(const char* name) const { return program_.path(name); }

private slots:
    void initTestCase() { QVERIFY(program_.prepare()); }
    void init() { QVERIFY(program_.start()); }
    void cleanup() { program_.stop(); }

    // Enabled exactly while the pane holds a report.
    void enabledWithAReport() {
        auto enabled = [] {
            return action("exportPdfAction")->isEnabled() && action("printAction")->isEnabled();
        };
        auto disabled = [] {
            return !action("exportPdfAction")->isEnabled() && !action("printAction")->isEnabled();
        };
        QVERIFY(disabled());
        calculate(examples::A);
        QVERIFY(enabled());
        Field("EC17")->setText("x"); // unreadable: the pane is emptied
        ClickCalculate();
        QVERIFY(disabled());
        calculate(examples::B);
        QVERIFY(enabled());
        ModalDialogs dialogs;
        dialogs.expect("Floating point division by zero"); // a model fault
        Field("EC15")->setText("0");
        ClickCalculate();
        DRIMVALE_VERIFY_DIALOGS(dialogs);
        QVERIFY(disabled());
    }

    // The dialog says what it does and proposes a name that says which design it is; the
    // next export proposes the next design's name in the folder chosen before.
    void exportsTheSheet() {
        calculate(examples::B);
        ModalDialogs dialogs;
        QString proposed;
        dialogs.expect("", ModalDialogs::saveAs(path("sheet"), &proposed));
        action("exportPdfAction")->trigger();
        DRIMVALE_VERIFY_DIALOGS(dialogs);
        QCOMPARE(dialogs.seen().last().title, QStringLiteral("Экспорт в PDF"));
        QCOMPARE(QFileInfo(proposed).fileName(), QStringLiteral("ЕН антенна 14,20 МГц.pdf"));
        QVERIFY(FileContents(path("sheet.pdf")).startsWith("%PDF"));
        QVERIFY(pdfText(path("sheet.pdf")).contains("Общаядлинаантенны=325,54мм"));

        calculate(examples::A);
        dialogs.expect("", ModalDialogs::saveAs(path("sheet.pdf"), &proposed));
        action("exportPdfAction")->trigger();
        DRIMVALE_VERIFY_DIALOGS(dialogs);
        QCOMPARE(proposed, path("ЕН антенна 7,10 МГц.pdf"));
        QVERIFY(pdfText(path("sheet.pdf")).contains("Частота=7,10МГц"));
    }

    // The sheet holds the antenna window's full-wave check of the design it shows, and none
    // of an earlier design's.
    void exportedSheetHoldsTheWindowsCheck() {
        DRIMVALE_SKIP_WITHOUT_ENGINE();
        AntennaWindow* window = openAntennaWindow();
        QVERIFY(window);
        calculate(examples::B);
        QTRY_VERIFY_WITH_TIMEOUT(window->document().fullwaveCheck(), 60000);
        ModalDialogs dialogs;
        dialogs.expect("", ModalDialogs::saveAs(path("checked.pdf")));
        action("exportPdfAction")->trigger();
        DRIMVALE_VERIFY_DIALOGS(dialogs);
        QVERIFY(pdfText(path("checked.pdf")).contains("Полноволновыйрасчёт(NEC-2)"));

        // A closed window checks nothing: the next design's sheet has no section.
        window->close();
        calculate(examples::A);
        dialogs.expect("", ModalDialogs::saveAs(path("unchecked.pdf")));
        action("exportPdfAction")->trigger();
        DRIMVALE_VERIFY_DIALOGS(dialogs);
        const QString text = pdfText(path("unchecked.pdf"));
        QVERIFY(text.contains("Частота=7,10МГц"));
        QVERIFY(!text.contains("Полноволновыйрасчёт"));
    }

    // The sheet holds the measurement loaded in the antenna window and the turns really wound
    // typed there.
    void exportedSheetHoldsTheWindowsMeasurement() {
        calculate(examples::B);
        AntennaWindow* window = openAntennaWindow();
        QVERIFY(window);
        QVERIFY(WriteFile(path("built.s1p"), TouchstoneSweep({50, 14.1, 90}, 13.8, 0.001, 601)));
        QVERIFY(window->loadMeasurementFile(path("built.s1p")));
        window->findChild<QDoubleSpinBox*>("builtTurns")->setValue(23.5);
        ModalDialogs dialogs;
        dialogs.expect("", ModalDialogs::saveAs(path("measured.pdf")));
        action("exportPdfAction")->trigger();
        DRIMVALE_VERIFY_DIALOGS(dialogs);
        const QString text = pdfText(path("measured.pdf"));
        QVERIFY2(text.contains("Файл«built.s1p»,601точка."), qPrintable(text));
        QVERIFY(text.contains("накатушкеиз23,50витков"));
    }

    // Printing to a file is saving one: written whole, or an error box and the file that was
    // there left as it was.
    void printsToAFileSafely_data() {
        QTest::addColumn<QString>("file");
        QTest::addColumn<QByteArray>("before"); // the file's content before, when there is one
        QTest::addColumn<int>("sizeLimit");     // bytes; 0 for none
        QTest::addColumn<QString>("failure");
        QTest::newRow("a new file") << "new.pdf" << QByteArray() << 0 << QString();
        QTest::newRow("past the size limit")
            << "limited.pdf" << QByteArray("an earlier sheet\n") << 4096 << "Cannot write file";
        QTest::newRow("full device") << "/dev/full" << QByteArray() << 0 << "Cannot write file";
    }

    void printsToAFileSafely() {
        QFETCH(QString, file);
        QFETCH(QByteArray, before);
        QFETCH(int, sizeLimit);
        QFETCH(QString, failure);
        const QString target = file.startsWith('/') ? file : path(qPrintable(file));
        if (!before.isNull())
            QVERIFY(WriteFile(target, before));
        calculate(examples::B);
        ModalDialogs dialogs;
        dialogs.expect("", [&](QWidget* dialog) {
            auto* printers = dialog->findChild<QComboBox*>("printers");
            auto* name = dialog->findChild<QLineEdit*>("filename");
            QVERIFY(printers && name);
            printers->setCurrentIndex(printers->count() - 1); // printing to a file
            name->setText(target);
            // Accepted once this answer is over: the question it may bring must be answered too.
            QMetaObject::invokeMethod(
                dialog, [dialog] { QTest::keyClick(dialog, Qt::Key_Return); },
                Qt::QueuedConnection);
        });
        if (QFileInfo::exists(target))
            dialogs.expect("already exists", [](QWidget* question) {
                auto* box = qobject_cast<QMessageBox*>(question);
                QVERIFY(box && box->button(QMessageBox::Yes));
                box->button(QMessageBox::Yes)->click();
            });
        if (!failure.isEmpty())
            dialogs.expect(failure);
        // Past the limit a write fails, as in the program, which ignores the signal.
        const auto previousHandler = std::signal(SIGXFSZ, SIG_IGN);
        rlimit previousLimit{};
        QCOMPARE(::getrlimit(RLIMIT_FSIZE, &previousLimit), 0);
        const rlimit limit{sizeLimit > 0 ? rlim_t(sizeLimit) : previousLimit.rlim_cur,
                           previousLimit.rlim_max};
        QCOMPARE(::setrlimit(RLIMIT_FSIZE, &limit), 0);
        action("printAction")->trigger();
        ::setrlimit(RLIMIT_FSIZE, &previousLimit);
        std::signal(SIGXFSZ, previousHandler);
        DRIMVALE_VERIFY_DIALOGS(dialogs);
        if (file.startsWith('/'))
            return;
        if (failure.isEmpty())
            QVERIFY(pdfText(target).contains("Общаядлинаантенны=325,54мм"));
        else
            QCOMPARE(FileContents(target), before);
    }

    // The print dialog comes up for the sheet; cancelling it prints nothing.
    void printDialogCanBeCancelled() {
        calculate(examples::B);
        ModalDialogs dialogs;
        dialogs.expect("", ModalDialogs::pressKey(Qt::Key_Escape));
        action("printAction")->trigger();
        DRIMVALE_VERIFY_DIALOGS(dialogs);
        QCOMPARE(dialogs.seen().size(), 1);
    }
};

DRIMVALE_GUI_TEST_MAIN(TestSheetActions)
#include "test_sheet_actions.moc"
