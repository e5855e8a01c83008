#include "application.h"
#include "examples.h"
#include "forms.h"
#include "message_boxes.h"
#include "modal_dialogs.h"
#include "report_pane.h"
#include "uHelp.h"
#include "uHelp2.h"
#include "uInterface.h"

#include <QAction>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

#include <memory>

using namespace drimvale;
using testing::ModalDialogs;

namespace {

const char* const ReadOrder[] = {"EC15", "EC16", "EC17", "EC33",
                                 "EC34", "EC36", "EC27", "ECoefficent"};
const char* const PitchWarning = "Ошибка!!! Шаг намотки меньше диаметра провода!";

} // namespace

class TestMainWindow : public QObject {
    Q_OBJECT

private:
    QTemporaryDir folder_;
    std::unique_ptr<Forms> forms_;

    QLineEdit* field(const char* name) const { return Form1->findChild<QLineEdit*>(name); }
    ReportPane* pane() const { return Form1->findChild<ReportPane*>("RichEdit1"); }
    QPushButton* calculateButton() const { return Form1->findChild<QPushButton*>("BitBtn1"); }
    QStringList report() const { return pane()->lines(); }

    void fill(const DesignInputs& in) {
        const double values[] = {in.Frequency,         in.CylinderDiameter, in.LengthRatio,
                                 in.WireDiameter,      in.WindingPitch,     in.TurnDiameter,
                                 in.MeasuredBandwidth, in.CapacitiveFactor};
        for (std::size_t i = 0; i < std::size(ReadOrder); ++i)
            field(ReadOrder[i])->setText(QString::number(values[i]));
    }

    void clickCalculate() { QTest::mouseClick(calculateButton(), Qt::LeftButton); }

private slots:
    void initTestCase() {
        QVERIFY(folder_.isValid());
        // A help document where the program looks first, so start-up shows no message.
        QFile help(folder_.filePath("help_eh.rtf"));
        QVERIFY(help.open(QIODevice::WriteOnly));
        help.write("{\\rtf1 Help}");
        help.close();
        QVERIFY(QDir::setCurrent(folder_.path()));
        QLocale::setDefault(QLocale(QLocale::Russian, QLocale::Russia));
    }

    void init() {
        forms_ = std::make_unique<Forms>();
        Form1->show();
        QVERIFY(QTest::qWaitForWindowExposed(Form1));
    }

    void cleanup() { forms_.reset(); }

    void startsEmptyWithTheFocusOnTheFrequency() {
        for (const char* name : ReadOrder)
            QVERIFY(field(name)->text().isEmpty());
        QVERIFY(report().isEmpty());
        QTRY_COMPARE(QApplication::focusWidget(), field("EC15"));
    }

    void windowAndMenu() {
        QCOMPARE(Form1->windowTitle(), QString("Программа для расчета параметров ЕН Антенны"));
        QCOMPARE(Form1->minimumWidth(), 792);
        QCOMPARE(Form1->minimumHeight() - Form1->menuBar()->height(), 396);
        QCOMPARE(Form1->height() - Form1->menuBar()->height(), 474);
        QStringList menus;
        for (QAction* menu : Form1->menuBar()->actions()) {
            menus << menu->text();
            for (QAction* item : menu->menu()->actions()) {
                menus << "  " + item->text();
                QVERIFY(item->shortcut().isEmpty());
            }
        }
        QCOMPARE(menus, QStringList({"Файл", "  Сохранить", "  Выход", "Справка", "  Помощь",
                                     "  О Программе"}));
        QCOMPARE(calculateButton()->text(), QString("&Ра") + QChar(u'c') + QString("считать"));
    }

    void tabOrder() {
        QStringList visited;
        QWidget* w = field("EC15");
        for (int i = 0; i < 10; ++i) {
            visited << w->objectName();
            w = w->nextInFocusChain();
            while (!(w->focusPolicy() & Qt::TabFocus))
                w = w->nextInFocusChain();
        }
        QCOMPARE(visited, QStringList({"EC15", "EC16", "EC17", "EC33", "EC34", "EC36",
                                       "ECoefficent", "EC27", "BitBtn1", "RichEdit1"}));
        // And with the keyboard.
        field("EC15")->setFocus();
        QTest::keyClick(field("EC15"), Qt::Key_Tab);
        QTRY_COMPARE(QApplication::focusWidget(), field("EC16"));
    }

    void hints() {
        QCOMPARE(field("EC15")->toolTip(), QString("средняя частота резонанса антенны"));
        QCOMPARE(field("EC34")->toolTip(),
                 QString("шаг намотки катушки настройки (не может быть меньше диаметра провода)."));
        for (const char* name : ReadOrder)
            QCOMPARE(field(name)->toolTip().isEmpty(), QByteArray(name) == "EC27");
    }

    void emptyFieldsAreFilledOneByOne() {
        ModalDialogs dialogs;
        for (const char* name : ReadOrder) {
            clickCalculate();
            QCOMPARE(field(name)->text(), QString(QByteArray(name) == "EC27" ? "0" : "0.1"));
            QTRY_COMPARE(QApplication::focusWidget(), field(name));
            QVERIFY(report().isEmpty());
        }
        QVERIFY2(dialogs.problems().isEmpty(), qPrintable(dialogs.problems()));
    }

    void onlyTheFirstUnreadableFieldIsReset() {
        fill(examples::A);
        field("EC16")->setText("4O"); // a letter O
        field("EC33")->setText("abc");
        clickCalculate();
        QCOMPARE(field("EC16")->text(), QString("0.1"));
        QCOMPARE(field("EC33")->text(), QString("abc"));
        QCOMPARE(field("EC15")->text(), QString("7.1"));
        QTRY_COMPARE(QApplication::focusWidget(), field("EC16"));
        QVERIFY(report().isEmpty());
    }

    void pointAndCommaReadAlike() {
        for (const char* text : {"12.5", "12,5", " 12,50 "}) {
            fill(examples::A);
            field("EC15")->setText(text);
            clickCalculate();
            QCOMPARE(report().value(1), QString("Частота = 12,50 МГц"));
        }
    }

    void fullReportAfterTheButton() {
        fill(examples::B);
        clickCalculate();
        QCOMPARE(report(), examples::expectedReport("B"));
        // A second run replaces the first report.
        fill(examples::A);
        clickCalculate();
        QCOMPARE(report(), examples::expectedReport("A"));
    }

    void enterInAnyFieldCalculates_data() {
        QTest::addColumn<QString>("name");
        QTest::addColumn<int>("key");
        for (const char* name : ReadOrder) {
            QTest::addRow("Return in %s", name) << name << int(Qt::Key_Return);
            QTest::addRow("Enter in %s", name) << name << int(Qt::Key_Enter);
        }
    }

    void enterInAnyFieldCalculates() {
        QFETCH(QString, name);
        QFETCH(int, key);
        fill(examples::A);
        QLineEdit* edit = field(name.toLatin1());
        edit->setFocus();
        QTest::keyClick(edit, Qt::Key(key));
        QCOMPARE(report(), examples::expectedReport("A"));
    }

    void otherKeysLeaveTheReportAlone() {
        fill(examples::A);
        clickCalculate();
        QLineEdit* edit = field("EC17");
        edit->setFocus();
        QTest::keyClick(edit, Qt::Key_Home);
        QTest::keyClick(edit, Qt::Key_Return, Qt::ControlModifier);
        QTest::keyClicks(edit, "9");
        QCOMPARE(edit->text(), QString("93"));
        QCOMPARE(report(), examples::expectedReport("A"));
    }

    // The access key is the Cyrillic Р, not the Latin c or the Cyrillic с after it.
    void accessKey() {
        QCOMPARE(calculateButton()->shortcut(),
                 QKeySequence(QKeyCombination(Qt::AltModifier, Qt::Key(QChar(u'Р').unicode()))));
    }

    void pitchBelowWireWarnsAndGoesOn() {
        ModalDialogs dialogs;
        dialogs.expect(PitchWarning, ModalDialogs::pressKey(Qt::Key_Escape));
        fill(examples::A);
        field("EC33")->setText("0.8");
        field("EC34")->setText("0.5");
        clickCalculate();
        QVERIFY2(dialogs.problems().isEmpty(), qPrintable(dialogs.problems()));
        QCOMPARE(dialogs.seen().value(0).title, ApplicationTitle());
        QVERIFY(!dialogs.seen().value(0).hasIcon);
        QCOMPARE(report().size(), 38);
        QCOMPARE(report().value(13), QString("Шаг намотки = 0,50 мм"));
    }

    void equalPitchAndWireGiveNoWarning() {
        ModalDialogs dialogs;
        fill(examples::A);
        field("EC33")->setText("0.8");
        field("EC34")->setText("0,8");
        clickCalculate();
        QVERIFY2(dialogs.problems().isEmpty(), qPrintable(dialogs.problems()));
        QCOMPARE(report().size(), 38);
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
        QTest::newRow("1e400") << "EC16"
                               << "1e400"
                               << "Floating point overflow.";
    }

    void faultsReachTheErrorBox() {
        QFETCH(QString, name);
        QFETCH(QString, text);
        QFETCH(QString, message);
        fill(examples::B);
        clickCalculate();
        QCOMPARE(report().size(), 38);

        ModalDialogs dialogs;
        dialogs.expect(message);
        field(name.toLatin1())->setText(text);
        field("EC34")->setFocus();
        clickCalculate();
        QVERIFY2(dialogs.problems().isEmpty(), qPrintable(dialogs.problems()));
        const testing::SeenDialog box = dialogs.seen().value(0);
        QCOMPARE(box.text, message);
        QCOMPARE(box.title, ApplicationTitle());
        QVERIFY(box.hasIcon);
        QVERIFY(report().isEmpty());
        QCOMPARE(field(name.toLatin1())->text(), text); // not reset: it was read

        // The program goes on.
        fill(examples::B);
        clickCalculate();
        QCOMPARE(report(), examples::expectedReport("B"));
    }

    void localeChangeIsFollowed() {
        QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
        QEvent change(QEvent::LocaleChange);
        QApplication::sendEvent(Form1, &change);
        fill(examples::B);
        clickCalculate();
        QCOMPARE(report().value(1), QString("Частота = 14.20 МГц"));
        QLocale::setDefault(QLocale(QLocale::Russian, QLocale::Russia));
        QApplication::sendEvent(Form1, &change);
        clickCalculate();
        QCOMPARE(report().value(1), QString("Частота = 14,20 МГц"));
    }

    // The event loop ends with status 0 when the main window closes, even with the about and
    // help windows open.
    void exitEndsTheProgramWhateverIsOpen() {
        Form2->show();
        Form3->show();
        QTimer::singleShot(0, Form1, [] { Form1->findChild<QAction*>("N3")->trigger(); });
        QTimer failSafe;
        failSafe.callOnTimeout(qApp, [] { QCoreApplication::exit(99); });
        failSafe.start(5000);
        QCOMPARE(QApplication::exec(), 0);
        QVERIFY(!Form1->isVisible());
    }
};

DRIMVALE_GUI_TEST_MAIN(TestMainWindow)
#include "test_main_window.moc"
