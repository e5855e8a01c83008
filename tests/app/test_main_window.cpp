// SPDX-License-Identifier: MIT
#include "application.h"
#include "design_inputs.h"
#include "examples.h"
#include "forms.h"
#include "input_fields.h"
#include "main_window_driver.h"
#include "message_boxes.h"
#include "modal_dialogs.h"
#include "presented_inputs.h"
#include "rich_text_pane.h"
#include "uHelp.h"
#include "uHelp2.h"
#include "uInterface.h"

#include <QAction>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

#include <algorithm>
#include <memory>
#include <set>

using namespace drimvale;
using namespace drimvale::testing;

namespace {

// The test with a pitch of 0.5 under a wire of 0.8 expects this text in a message box; the test
// with equal values sets no expectation.
const char* const PitchWarning = "Ошибка!!! Шаг намотки меньше диаметра провода!";

// The eight fields in the order the calculate command must read them.
const char* const ReadOrder[] = {"EC15", "EC16", "EC17", "EC33",
                                 "EC34", "EC36", "EC27", "ECoefficent"};

} // namespace

// Runs the main window as a user would: a test fills the input fields, calculates by button or
// key, then compares the report text, the focus or the dialogs with what is expected. Qt Test
// calls initTestCase once, and init and cleanup around every test function and every data row, so
// the program is started and stopped for each of them. Tests reach the window through the global
// Form1 and through helpers such as Field, Fill and Report, which makes a successful start() the
// precondition for them all.
class TestMainWindow : public QObject {
    Q_OBJECT

private:
    ProgramFixture program_;

    // Looked up by object name on each call, so no pointer to the button is carried from one start
    // of the program to the next.
    QPushButton* calculateButton() const { return Form1->findChild<QPushButton*>("BitBtn1"); }

private slots:
    void initTestCase() { QVERIFY(program_.prepare()); }
    void init() { QVERIFY(program_.start()); }
    void cleanup() { program_.stop(); }

    // An input of the model without its field or caption would go unread, one with two
    // would be read twice: each has exactly one of each, and the fields' names differ.
    void everyInputHasOneFieldAndOneCaption() {
        for (const DesignInputDescription& input : DesignInputTable) {
            // Takes any row type that has a member field, so this one lambda searches both tables.
            const auto shows = [&](const auto& row) { return row.member == input.member; };
            QVERIFY2(std::count_if(InputFields.begin(), InputFields.end(), shows) == 1, input.name);
            QVERIFY2(std::count_if(PresentedInputs.begin(), PresentedInputs.end(), shows) == 1,
                     input.name);
        }
        // Holding std::string makes the set compare characters; a set of plain C strings would
        // compare addresses and could miss a duplicate. The insertion's second value is false when
        // the name is already there.
        std::set<std::string> names;
        for (const InputField& field : InputFields)
            QVERIFY2(names.insert(field.objectName).second, field.objectName);
    }

    void startsEmptyWithTheFocusOnTheFrequency() {
        for (const char* name : ReadOrder)
            QVERIFY(Field(name)->text().isEmpty());
        QVERIFY(Report().isEmpty());
        // Focus may arrive only after further events, so the check is retried until it holds or
        // times out.
        QTRY_COMPARE(QApplication::focusWidget(), Field("EC15"));
    }

    void windowAndMenu() {
        QCOMPARE(Form1->windowTitle(), QString("Программа для расчета параметров ЕН Антенны"));
        // The width is compared directly, while the heights below are first reduced by the menu
        // bar, which the window's own height includes.
        QCOMPARE(Form1->minimumWidth(), 792);
        // The designed minimum height, or more where the font needs it (see
        // test_main_window_layout); the designed height unless that is below the minimum.
        const int minimumClientHeight = Form1->minimumHeight() - Form1->menuBar()->height();
        QVERIFY(minimumClientHeight >= 396);
        // A client minimum of 396 gives an expected height of 474, while one of 500 gives 500.
        QCOMPARE(Form1->height() - Form1->menuBar()->height(), std::max(474, minimumClientHeight));
        // Only the project commands have keys; the specified menus keep none.
        QStringList menus;
        for (QAction* menu : Form1->menuBar()->actions()) {
            menus << menu->text();
            // Trimming happens before the indent is added, so an item without a key leaves no
            // trailing blank and "Ctrl+S" follows its text after one space. A separator would show
            // up as a bare indent and fail the comparison.
            for (QAction* item : menu->menu()->actions())
                menus << "  " + (item->text() + " " + item->shortcut().toString()).trimmed();
        }
        QCOMPARE(menus, QStringList({"Файл", "  Сохранить", "  Выход", "Справка", "  Помощь",
                                     "  О Программе", "Антенна", "  Чертёж и характеристика",
                                     "  Экспорт в PDF…", "  Печать…", "  Сохранить проект… Ctrl+S",
                                     "  Открыть проект… Ctrl+O"}));
        // The first of the two look-alike letters is a Latin c and the second a Cyrillic one.
        // Building it as a separate character keeps that difference visible; retyping the word in
        // one alphabet would break the comparison.
        QCOMPARE(calculateButton()->text(), QString("&Ра") + QChar(u'c') + QString("считать"));
    }

    void tabOrder() {
        QStringList visited;
        QWidget* w = Field("EC15");
        for (int i = 0; i < 10; ++i) {
            visited << w->objectName();
            w = w->nextInFocusChain();
            // The focus chain also holds widgets that Tab does not stop at, such as labels and
            // containers, so they are skipped here.
            while (!(w->focusPolicy() & Qt::TabFocus))
                w = w->nextInFocusChain();
        }
        // ECoefficent comes before EC27 here, the reverse of ReadOrder: the tab order and the
        // reading order are separate rules.
        QCOMPARE(visited, QStringList({"EC15", "EC16", "EC17", "EC33", "EC34", "EC36",
                                       "ECoefficent", "EC27", "BitBtn1", "RichEdit1"}));
        // And with the keyboard.
        Field("EC15")->setFocus();
        // The walk above only inspects the chain; this sends a real Tab key and checks that the
        // focus moves.
        QTest::keyClick(Field("EC15"), Qt::Key_Tab);
        QTRY_COMPARE(QApplication::focusWidget(), Field("EC16"));
    }

    void hints() {
        QCOMPARE(Field("EC15")->toolTip(), QString("средняя частота резонанса антенны"));
        QCOMPARE(Field("EC34")->toolTip(),
                 QString("шаг намотки катушки настройки (не может быть меньше диаметра провода)."));
        // The two sides must agree for each field, so EC27 must have no hint and the other seven
        // must have one.
        for (const char* name : ReadOrder)
            QCOMPARE(Field(name)->toolTip().isEmpty(), QByteArray(name) == "EC27");
    }

    void emptyFieldsAreFilledOneByOne() {
        ModalDialogs dialogs;
        // Each click stops at the first empty field, gives it a default and the focus, and writes
        // no report. The first click fills EC15, the second finds it readable and fills EC16, and
        // so on; even the eighth click only fills ECoefficent, so the report is still empty at the
        // end.
        for (const char* name : ReadOrder) {
            ClickCalculate();
            QCOMPARE(Field(name)->text(), QString(QByteArray(name) == "EC27" ? "0" : "0.1"));
            QTRY_COMPARE(QApplication::focusWidget(), Field(name));
            QVERIFY(Report().isEmpty());
        }
        DRIMVALE_VERIFY_DIALOGS(dialogs);
    }

    void onlyTheFirstUnreadableFieldIsReset() {
        Fill(examples::A);
        // EC16 is read before EC33, so the run ends here and "abc" stays untouched, as does the
        // readable 7.1 in EC15.
        Field("EC16")->setText("4O"); // a letter O
        Field("EC33")->setText("abc");
        ClickCalculate();
        QCOMPARE(Field("EC16")->text(), QString("0.1"));
        QCOMPARE(Field("EC33")->text(), QString("abc"));
        QCOMPARE(Field("EC15")->text(), QString("7.1"));
        QTRY_COMPARE(QApplication::focusWidget(), Field("EC16"));
        QVERIFY(Report().isEmpty());
    }

    void pointAndCommaReadAlike() {
        // All three texts read as 12.5, blanks and trailing zero included, and the report prints
        // each with a comma and two decimals.
        for (const char* text : {"12.5", "12,5", " 12,50 "}) {
            Fill(examples::A);
            Field("EC15")->setText(text);
            ClickCalculate();
            QCOMPARE(Report().value(1), QString("Частота = 12,50 МГц"));
        }
    }

    void fullReportAfterTheButton() {
        Fill(examples::B);
        ClickCalculate();
        QCOMPARE(Report(), examples::expectedReport("B"));
        // A second run replaces the first report.
        Fill(examples::A);
        ClickCalculate();
        QCOMPARE(Report(), examples::expectedReport("A"));
    }

    void enterInAnyFieldCalculates_data() {
        QTest::addColumn<QString>("name");
        QTest::addColumn<int>("key");
        // Return and the keypad's Enter are different key codes in Qt, so each of the eight fields
        // gets two rows, sixteen in all.
        for (const char* name : ReadOrder) {
            QTest::addRow("Return in %s", name) << name << int(Qt::Key_Return);
            QTest::addRow("Enter in %s", name) << name << int(Qt::Key_Enter);
        }
    }

    void enterInAnyFieldCalculates() {
        QFETCH(QString, name);
        QFETCH(int, key);
        Fill(examples::A);
        QLineEdit* edit = Field(name.toLatin1());
        edit->setFocus();
        QTest::keyClick(edit, Qt::Key(key));
        QCOMPARE(Report(), examples::expectedReport("A"));
    }

    // Enter on the focused button presses it, as Space does.
    void keysOnTheFocusedButtonCalculate_data() {
        QTest::addColumn<int>("key");
        QTest::newRow("Return") << int(Qt::Key_Return);
        QTest::newRow("keypad Enter") << int(Qt::Key_Enter);
        QTest::newRow("Space") << int(Qt::Key_Space);
    }

    void keysOnTheFocusedButtonCalculate() {
        QFETCH(int, key);
        // The report text alone could not reveal a double calculation, because a second run
        // replaces the first with the same lines. Counting the signal does.
        QSignalSpy reports(Form1, &TForm1::reportWritten);
        Fill(examples::A);
        calculateButton()->setFocus();
        QTest::keyClick(calculateButton(), Qt::Key(key));
        QCOMPARE(reports.size(), 1);
        QCOMPARE(Report(), examples::expectedReport("A"));
    }

    // The button is no default button: Enter in a field calculates once, not once more
    // through the button, and Enter in the report pane does nothing.
    void enterElsewhereDoesNotPressTheButton() {
        QSignalSpy reports(Form1, &TForm1::reportWritten);
        Fill(examples::A);
        Field("EC36")->setFocus();
        QTest::keyClick(Field("EC36"), Qt::Key_Return);
        QCOMPARE(reports.size(), 1);
        // The focus passes through the button first, so a button that stayed the default one after
        // losing the focus would be pressed by Return in the pane and raise the count to 2.
        calculateButton()->setFocus();
        Pane()->setFocus();
        QTest::keyClick(Pane(), Qt::Key_Return);
        QCOMPARE(reports.size(), 1);
    }

    void otherKeysLeaveTheReportAlone() {
        Fill(examples::A);
        ClickCalculate();
        QLineEdit* edit = Field("EC17");
        edit->setFocus();
        // Home puts the cursor before the existing "3", so typing 9 gives "93". The report still
        // shows example A, as editing a field neither clears nor recalculates it.
        QTest::keyClick(edit, Qt::Key_Home);
        QTest::keyClick(edit, Qt::Key_Return, Qt::ControlModifier);
        QTest::keyClicks(edit, "9");
        QCOMPARE(edit->text(), QString("93"));
        QCOMPARE(Report(), examples::expectedReport("A"));
    }

    // The access key is the Cyrillic Р, not the Latin c or the Cyrillic с after it.
    void accessKey() {
        // Qt's key codes for letters equal their upper-case Unicode values, which lets the
        // Cyrillic letter be cast to a Qt::Key.
        QCOMPARE(calculateButton()->shortcut(),
                 QKeySequence(QKeyCombination(Qt::AltModifier, Qt::Key(QChar(u'Р').unicode()))));
    }

    void pitchBelowWireWarnsAndGoesOn() {
        ModalDialogs dialogs;
        // The expectation must be set before the click: the box is modal, so the click does not
        // return until something closes it, here the Escape key.
        dialogs.expect(PitchWarning, ModalDialogs::pressKey(Qt::Key_Escape));
        Fill(examples::A);
        Field("EC33")->setText("0.8");
        Field("EC34")->setText("0.5");
        ClickCalculate();
        DRIMVALE_VERIFY_DIALOGS(dialogs);
        QCOMPARE(dialogs.seen().value(0).title, ApplicationTitle());
        QVERIFY(!dialogs.seen().value(0).hasIcon);
        // The warning does not end the run: all 38 lines are written, with the pitch as entered.
        QCOMPARE(Report().size(), 38);
        QCOMPARE(Report().value(13), QString("Шаг намотки = 0,50 мм"));
    }

    void equalPitchAndWireGiveNoWarning() {
        ModalDialogs dialogs;
        Fill(examples::A);
        Field("EC33")->setText("0.8");
        // The comma is deliberate: "0.8" and "0,8" are the same number, so the values are compared
        // and not the texts, and equality is not "less than".
        Field("EC34")->setText("0,8");
        ClickCalculate();
        DRIMVALE_VERIFY_DIALOGS(dialogs);
        QCOMPARE(Report().size(), 38);
    }

    void faultsReachTheErrorBox_data() {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("message");
        QTest::newRow("frequency 0") << "EC15"
                                     << "0"
                                     << "Floating point division by zero.";
        QTest::newRow("negative frequency") << "EC15"
                                            << "-7,1"
                                            << "Invalid floating point operation.";
        // This is a well-formed number beyond the range of a double, about 1.8e308, so it ends in
        // the error box instead of being reset to 0.1 like unreadable text.
        QTest::newRow("1e400") << "EC16"
                               << "1e400"
                               << "Floating point overflow.";
    }

    void faultsReachTheErrorBox() {
        QFETCH(QString, name);
        QFETCH(QString, text);
        QFETCH(QString, message);
        // A good report is written first, so that the empty report checked later shows that the
        // failing run removed it.
        Fill(examples::B);
        ClickCalculate();
        QCOMPARE(Report().size(), 38);

        ModalDialogs dialogs;
        dialogs.expect(message);
        Field(name.toLatin1())->setText(text);
        Field("EC34")->setFocus();
        ClickCalculate();
        DRIMVALE_VERIFY_DIALOGS(dialogs);
        const testing::SeenDialog box = dialogs.seen().value(0);
        QCOMPARE(box.text, message);
        QCOMPARE(box.title, ApplicationTitle());
        QVERIFY(box.hasIcon);
        QVERIFY(Report().isEmpty());
        QCOMPARE(Field(name.toLatin1())->text(), text); // not reset: it was read

        // The program goes on.
        Fill(examples::B);
        ClickCalculate();
        QCOMPARE(Report(), examples::expectedReport("B"));
    }

    void localeChangeIsFollowed() {
        QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
        QEvent change(QEvent::LocaleChange);
        // sendEvent delivers the event at once, so the form has handled it before the next
        // calculation.
        QApplication::sendEvent(Form1, &change);
        Fill(examples::B);
        ClickCalculate();
        QCOMPARE(Report().value(1), QString("Частота = 14.20 МГц"));
        // The default locale belongs to the whole process, so it is set back for the tests that
        // expect decimal commas. The fields are not refilled: the same input now prints 14,20
        // instead of 14.20.
        QLocale::setDefault(QLocale(QLocale::Russian, QLocale::Russia));
        QApplication::sendEvent(Form1, &change);
        ClickCalculate();
        QCOMPARE(Report().value(1), QString("Частота = 14,20 МГц"));
    }

    // The event loop ends with status 0 when the main window closes, even with the about and
    // help windows open.
    void exitEndsTheProgramWhateverIsOpen() {
        Form2->show();
        Form3->show();
        // The zero timer fires only once the event loop runs, so the exit command is triggered
        // inside exec() below and not before it.
        QTimer::singleShot(0, Form1, [] { Form1->findChild<QAction*>("N3")->trigger(); });
        QTimer failSafe;
        // If closing the window does not end the loop, this ends it after five seconds with 99, so
        // the comparison with 0 fails instead of the test hanging.
        failSafe.callOnTimeout(qApp, [] { QCoreApplication::exit(99); });
        failSafe.start(5000);
        QCOMPARE(QApplication::exec(), 0);
        QVERIFY(!Form1->isVisible());
    }
};

DRIMVALE_GUI_TEST_MAIN(TestMainWindow)
#include "test_main_window.moc"
