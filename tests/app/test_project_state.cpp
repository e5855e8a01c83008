// SPDX-License-Identifier: MIT
// The open project as the user sees it: the antenna window's title, the note, the question
// closing asks with something unsaved, the folder each kind of file dialog starts in and the
// project commands' keys, through the real windows.
#include "antenna_window.h"
#include "application.h"
#include "design_document.h"
#include "examples.h"
#include "files.h"
#include "forms.h"
#include "main_window_driver.h"
#include "message_boxes.h"
#include "modal_dialogs.h"
#include "project_file.h"
#include "series_rlc.h"
#include "uInterface.h"

#include <QAction>
#include <QApplication>
#include <QDir>
#include <QDoubleSpinBox>
#include <QFileDialog>
#include <QLineEdit>
#include <QMessageBox>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTest>
#include <QWindow>

using namespace drimvale;
using namespace drimvale::testing;

namespace {

void trigger(const char* action) {
    Form1->findChild<QAction*>(action)->trigger();
}

AntennaWindow* openAntennaWindow() {
    trigger("antennaWindowAction");
    AntennaWindow* window = FoundAntennaWindow();
    return QTest::qWaitForWindowExposed(window) ? window : nullptr;
}

// The title the window manager shows, the mark of unsaved changes put in.
QString shownTitle() {
    return FoundAntennaWindow()->windowHandle()->title();
}

QPlainTextEdit* noteField() {
    return FoundAntennaWindow()->findChild<QPlainTextEdit*>("projectNote");
}

// Types `text` as a keyboard with its letters does: QTest's own typing knows only ASCII.
void type(QWidget* widget, const QString& text) {
    for (const QChar letter : text)
        QTest::sendKeyEvent(QTest::Click, widget, Qt::Key_unknown, QString(letter), Qt::NoModifier);
}

QByteArray measurementFile() {
    return TouchstoneSweep({50, 14.2, 60}, 13.9, 0.01, 61);
}

// Clicks the question's button captioned `caption`; notes the folder a file dialog opened in.
ModalDialogs::Answer click(const QString& caption) {
    return [=](QWidget* dialog) {
        for (QPushButton* button : dialog->findChildren<QPushButton*>())
            if (button->text() == caption)
                return QTest::mouseClick(button, Qt::LeftButton);
        QFAIL(qPrintable("no button " + caption));
    };
}

ModalDialogs::Answer inFolder(QString* folder, const ModalDialogs::Answer& answer) {
    return [=](QWidget* dialog) {
        *folder = static_cast<QFileDialog*>(dialog)->directory().absolutePath();
        answer(dialog);
    };
}

} // namespace

class TestProjectState : public QObject {
    Q_OBJECT

    ProgramFixture program_;

    QString path(const QString& name) const { return program_.path(name); }

    // Example B calculated and saved as `name` through the menu.
    void saveExampleB(const QString& name) {
        Fill(examples::B);
        ClickCalculate();
        ModalDialogs dialogs;
        dialogs.expect("", ModalDialogs::saveAs(path(name)));
        trigger("saveProjectAction");
        DRIMVALE_VERIFY_DIALOGS(dialogs);
    }

    void openProject(const QString& file) {
        ModalDialogs dialogs;
        dialogs.expect("", ModalDialogs::open(file));
        trigger("openProjectAction");
        DRIMVALE_VERIFY_DIALOGS(dialogs);
    }

    // One change of each kind a project keeps, made as a user makes it.
    void change(const QString& kind) {
        AntennaWindow* window = FoundAntennaWindow();
        if (kind == "field typed") {
            QTest::keyClicks(Field("EC15"), "5");
        } else if (kind == "choice changed") {
            window->findChild<QDoubleSpinBox*>("transmitPower")->setFocus();
            QTest::keyClick(window->findChild<QDoubleSpinBox*>("transmitPower"), Qt::Key_Up);
        } else if (kind == "measurement loaded") {
            QVERIFY(WriteFile(path("built.s1p"), measurementFile()));
            ModalDialogs dialogs;
            dialogs.expect("", ModalDialogs::open(path("built.s1p")));
            QTest::mouseClick(window->findChild<QPushButton*>("loadMeasurement"), Qt::LeftButton);
            DRIMVALE_VERIFY_DIALOGS(dialogs);
        } else if (kind == "note edited") {
            QTest::keyClicks(noteField(), "ok");
        }
    }

private slots:
    void initTestCase() { QVERIFY(program_.prepare()); }
    void init() { QVERIFY(program_.start()); }
    void cleanup() { program_.stop(); }

    // The window names the project saved or opened and marks whatever changed since.
    void titleNamesTheProject_data() {
        QTest::addColumn<QString>("kind");
        for (const char* kind :
             {"field typed", "choice changed", "measurement loaded", "note edited"})
            QTest::newRow(kind) << QString(kind);
    }
    void titleNamesTheProject() {
        QFETCH(QString, kind);
        QVERIFY(openAntennaWindow());
        QCOMPARE(shownTitle(), QString("Чертёж и характеристика антенны"));
        saveExampleB("eh20.drimvale");
        QCOMPARE(shownTitle(), QString("eh20.drimvale — Чертёж и характеристика антенны"));
        change(kind);
        QCOMPARE(shownTitle(), QString("eh20.drimvale* — Чертёж и характеристика антенны"));
        QVERIFY(WriteFile(path("other.drimvale"), FileContents(path("eh20.drimvale"))));
        openProject(path("other.drimvale"));
        QCOMPARE(shownTitle(), QString("other.drimvale — Чертёж и характеристика антенны"));
    }

    // Typed in the window, the note is saved, comes back with the project and is printed on
    // the sheet, each of its lines.
    void noteRoundTrips() {
        QVERIFY(openAntennaWindow());
        type(noteField(), "катушка на трубе 40 мм");
        QTest::keyClick(noteField(), Qt::Key_Return);
        type(noteField(), "вторая строка");
        saveExampleB("noted.drimvale");
        const ProjectReading reading = ReadProjectFile(path("noted.drimvale"));
        QVERIFY(std::holds_alternative<Project>(reading));
        QCOMPARE(std::get<Project>(reading).note, QString("катушка на трубе 40 мм\nвторая строка"));

        program_.stop();
        QVERIFY(program_.start());
        QVERIFY(openAntennaWindow());
        QVERIFY(noteField()->toPlainText().isEmpty());
        openProject(path("noted.drimvale"));
        QCOMPARE(noteField()->toPlainText(), QString("катушка на трубе 40 мм\nвторая строка"));
        ModalDialogs dialogs;
        dialogs.expect("", ModalDialogs::saveAs(path("noted.pdf")));
        trigger("exportPdfAction");
        DRIMVALE_VERIFY_DIALOGS(dialogs);
        const QString text = PdfText(path("noted.pdf"));
        QVERIFY2(text.contains("катушканатрубе40ммвтораястрока"), qPrintable(text));
    }

    // With something unsaved, closing asks; Save saves (asking for a file where the project
    // has none) and closes, Discard closes, Cancel and a cancelled file dialog keep the
    // program open with what it holds.
    void closingAsksAboutUnsavedChanges_data() {
        QTest::addColumn<bool>("opened");
        QTest::addColumn<QString>("answer");
        QTest::addColumn<bool>("closes");
        QTest::addColumn<bool>("saved");
        QTest::newRow("save new") << false << "Сохранить" << true << true;
        QTest::newRow("save new, dialog cancelled") << false << "Сохранить" << false << false;
        QTest::newRow("save opened") << true << "Сохранить" << true << true;
        QTest::newRow("discard") << true << "Не сохранять" << true << false;
        QTest::newRow("cancel") << true << "Отмена" << false << false;
    }
    void closingAsksAboutUnsavedChanges() {
        QFETCH(bool, opened);
        QFETCH(QString, answer);
        QFETCH(bool, closes);
        QFETCH(bool, saved);
        const QString file = path("unsaved.drimvale");
        QFile::remove(file);
        if (opened) {
            saveExampleB("unsaved.drimvale");
            openProject(file);
        }
        const QByteArray before = FileContents(file);
        QTest::keyClicks(Field("EC15"), "7");
        ModalDialogs dialogs;
        dialogs.expect(opened ? "Сохранить изменения в проекте «unsaved.drimvale» перед выходом?"
                              : "Сохранить проект перед выходом?",
                       click(answer));
        if (!opened && answer == "Сохранить")
            dialogs.expect("", saved ? ModalDialogs::saveAs(file)
                                     : ModalDialogs::pressKey(Qt::Key_Escape));
        QCOMPARE(Form1->close(), closes);
        DRIMVALE_VERIFY_DIALOGS(dialogs);
        QCOMPARE(dialogs.seen().first().title, ApplicationTitle());
        QCOMPARE(Form1->isVisible(), !closes);
        if (saved) {
            const ProjectReading reading = ReadProjectFile(file);
            QVERIFY(std::holds_alternative<Project>(reading));
            QCOMPARE(std::get<Project>(reading).inputText(DesignInputTable[0]),
                     Field("EC15")->text());
        } else {
            QCOMPARE(FileContents(file), before);
        }
    }

    // A save that fails says why and keeps the program open, the changes still unsaved: the
    // next close asks again.
    void aFailedSaveKeepsTheProgramOpen() {
        const QString file = path("vanishing.drimvale");
        saveExampleB("vanishing.drimvale");
        QTest::keyClicks(Field("EC15"), "7");
        // A folder where the file was: nothing can replace it.
        QVERIFY(QFile::remove(file) && QDir().mkdir(file));
        ModalDialogs dialogs;
        dialogs.expect("«vanishing.drimvale» перед выходом?", click("Сохранить"));
        dialogs.expect("vanishing.drimvale");
        QVERIFY(!Form1->close());
        dialogs.expect("«vanishing.drimvale» перед выходом?", click("Не сохранять"));
        QVERIFY(Form1->close());
        DRIMVALE_VERIFY_DIALOGS(dialogs);
        QVERIFY(QDir(file).removeRecursively());
    }

    // Nothing typed (the fields filled as an opened project fills them), or all of it saved:
    // closing asks nothing.
    void closingWithNothingUnsavedAsksNothing_data() {
        QTest::addColumn<bool>("typedAndSaved");
        QTest::newRow("nothing typed") << false;
        QTest::newRow("all saved") << true;
    }
    void closingWithNothingUnsavedAsksNothing() {
        QFETCH(bool, typedAndSaved);
        Fill(examples::A);
        if (typedAndSaved) {
            QTest::keyClicks(Field("EC15"), "5");
            saveExampleB("kept.drimvale");
        }
        ModalDialogs none;
        QVERIFY(Form1->close());
        DRIMVALE_VERIFY_DIALOGS(none);
    }

    // Each kind of file dialog starts in the folder the last file of its kind was in, whatever
    // the other kinds chose since.
    void dialogsStartInTheLastFolderOfTheirKind() {
        for (const char* folder : {"projects", "measurements", "sheets"})
            QVERIFY(QDir(path({})).mkpath(folder));
        QVERIFY(WriteFile(path("measurements/built.s1p"), measurementFile()));
        saveExampleB("projects/first.drimvale");
        AntennaWindow* window = openAntennaWindow();
        QVERIFY(window);
        QString projects, measurements, sheets, projectSave;
        ModalDialogs dialogs;
        dialogs.expect("", ModalDialogs::open(path("measurements/built.s1p")));
        QTest::mouseClick(window->findChild<QPushButton*>("loadMeasurement"), Qt::LeftButton);
        dialogs.expect("", ModalDialogs::saveAs(path("sheets/sheet.pdf")));
        trigger("exportPdfAction");
        dialogs.expect("",
                       inFolder(&projects, ModalDialogs::open(path("projects/first.drimvale"))));
        trigger("openProjectAction");
        dialogs.expect("", inFolder(&measurements, ModalDialogs::pressKey(Qt::Key_Escape)));
        QTest::mouseClick(window->findChild<QPushButton*>("loadMeasurement"), Qt::LeftButton);
        dialogs.expect("", inFolder(&sheets, ModalDialogs::pressKey(Qt::Key_Escape)));
        trigger("exportPdfAction");
        dialogs.expect("", inFolder(&projectSave, ModalDialogs::pressKey(Qt::Key_Escape)));
        trigger("saveProjectAction");
        DRIMVALE_VERIFY_DIALOGS(dialogs);
        QCOMPARE(QStringList({projects, measurements, sheets, projectSave}),
                 QStringList(
                     {path("projects"), path("measurements"), path("sheets"), path("projects")}));
    }

    // Ctrl+S and Ctrl+O save and open the project from the main window and from the antenna
    // window.
    void projectKeys_data() {
        QTest::addColumn<bool>("inAntennaWindow");
        QTest::newRow("main window") << false;
        QTest::newRow("antenna window") << true;
    }
    void projectKeys() {
        QFETCH(bool, inAntennaWindow);
        Fill(examples::B);
        ClickCalculate();
        QWidget* window = inAntennaWindow ? static_cast<QWidget*>(openAntennaWindow()) : Form1;
        QVERIFY(window);
        // In the active window, as the window manager leaves it after each dialog.
        auto press = [window](Qt::Key key) {
            QApplication::setActiveWindow(window);
            QTRY_COMPARE(QApplication::activeWindow(), window);
            QTest::keyClick(window, key, Qt::ControlModifier);
        };

        // A name of its own: the name field's completer would pop up over one already there.
        const QString file = path(QTest::currentDataTag() + QString(".drimvale"));
        ModalDialogs dialogs;
        dialogs.expect("", ModalDialogs::saveAs(file));
        press(Qt::Key_S);
        DRIMVALE_VERIFY_DIALOGS(dialogs);
        QVERIFY(std::holds_alternative<Project>(ReadProjectFile(file)));
        Field("EC15")->clear();
        dialogs.expect("", ModalDialogs::open(file));
        press(Qt::Key_O);
        DRIMVALE_VERIFY_DIALOGS(dialogs);
        QCOMPARE(Field("EC15")->text(), QString("14.2"));
    }
};

DRIMVALE_GUI_TEST_MAIN(TestProjectState)
#include "test_project_state.moc"
