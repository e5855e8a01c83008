// SPDX-License-Identifier: MIT
#include "antenna_window.h"
#include "application.h"
#include "examples.h"
#include "fake_engine.h"
#include "files.h"
#include "forms.h"
#include "main_window_driver.h"
#include "modal_dialogs.h"
#include "uInterface.h"

#include <QAction>
#include <QApplication>
#include <QFile>
#include <QLineEdit>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>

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

    void exportsTheSheet() {
        calculate(examples::B);
        ModalDialogs dialogs;
        dialogs.expect("", ModalDialogs::saveAs(path("sheet")));
        action("exportPdfAction")->trigger();
        DRIMVALE_VERIFY_DIALOGS(dialogs);
        QVERIFY(FileContents(path("sheet.pdf")).startsWith("%PDF"));
        QVERIFY(pdfText(path("sheet.pdf")).contains("Общаядлинаантенны=325,54мм"));

        // The next export proposes the same name and replaces the file.
        calculate(examples::A);
        QString proposed;
        dialogs.expect("", ModalDialogs::saveAs(path("sheet.pdf"), &proposed));
        action("exportPdfAction")->trigger();
        DRIMVALE_VERIFY_DIALOGS(dialogs);
        QCOMPARE(proposed, path("sheet.pdf"));
        QVERIFY(pdfText(path("sheet.pdf")).contains("Частота=7,10МГц"));
    }

    // The sheet holds the antenna window's full-wave check of the design it shows, and none
    // of an earlier design's.
    void exportedSheetHoldsTheWindowsCheck() {
        DRIMVALE_SKIP_WITHOUT_ENGINE();
        action("antennaWindowAction")->trigger();
        AntennaWindow* window = nullptr;
        for (QWidget* widget : QApplication::topLevelWidgets())
            if (auto* found = qobject_cast<AntennaWindow*>(widget))
                window = found;
        QVERIFY(window);
        calculate(examples::B);
        QTRY_VERIFY_WITH_TIMEOUT(window->fullwaveCheck(), 60000);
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
