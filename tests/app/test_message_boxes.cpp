// SPDX-License-Identifier: MIT
#include "application.h"
#include "message_boxes.h"
#include "modal_dialogs.h"

#include <QTest>

using namespace drimvale;
using testing::ModalDialogs;

// Checks how the program's title is derived and how message boxes present errors and plain texts.
// The box tests share one order of steps: the expected texts and answers are queued in a
// ModalDialogs, the call that opens the box runs, and the verification comes last. The queue has
// to come first, because a modal box holds up the code that opened it until it is answered.
class TestMessageBoxes : public QObject {
    Q_OBJECT

private slots:
    void applicationTitle_data() {
        QTest::addColumn<QString>("path");
        QTest::addColumn<QString>("title");
        QTest::newRow("installed") << "/usr/bin/drimvale"
                                   << "drimvale";
        QTest::newRow("upper case, extension") << "/opt/x/DRIMVALE.EXE"
                                               << "Drimvale";
        // The dot in the folder name must not count: cutting before the folders are dropped would
        // leave "/a" instead of "ABC", which then becomes "Abc".
        QTest::newRow("cut at the first dot") << "/a.b/ABC.def.ghi"
                                              << "Abc";
        QTest::newRow("first character kept") << "dRIM-Vale"
                                              << "drim-vale";
        QTest::newRow("Cyrillic") << "/bin/ПРОГРАММА"
                                  << "Программа";
    }

    void applicationTitle() {
        QFETCH(QString, path);
        QFETCH(QString, title);
        QCOMPARE(ApplicationTitleFor(path), title);
    }

    void guardedHandlersReportAndGoOn() {
        ModalDialogs dialogs;
        // The box adds the full stop; the exception's own text has none.
        dialogs.expect("bad thing.");
        dialogs.expect("Unknown error.");
        bool after = false;
        Guarded([] { throw std::runtime_error("bad thing"); })();
        // An int is no std::exception, so it has no text to show and gets the general message.
        Guarded([] { throw 42; })();
        Guarded([&] { after = true; })();
        DRIMVALE_VERIFY_DIALOGS(dialogs);
        QVERIFY(after);
        QCOMPARE(dialogs.seen().value(0).title, ApplicationTitle());
    }

    // Exceptions from an event handler outside Guarded() reach the box through the
    // application object.
    void exceptionsFromEventsReachTheBox() {
        struct Throwing : QObject {
            bool event(QEvent* e) override {
                if (e->type() == QEvent::User)
                    throw std::runtime_error("from an event");
                return QObject::event(e);
            }
        } receiver;
        ModalDialogs dialogs;
        dialogs.expect("from an event.");
        QEvent event(QEvent::User);
        // sendEvent() delivers through the application object's notify() before it returns, so the
        // box has been answered by the time the dialogs are verified.
        QCoreApplication::sendEvent(&receiver, &event);
        DRIMVALE_VERIFY_DIALOGS(dialogs);
    }

    void simpleMessageAnswersEnterAndEsc_data() {
        QTest::addColumn<int>("key");
        QTest::newRow("Enter") << int(Qt::Key_Return);
        QTest::newRow("Esc") << int(Qt::Key_Escape);
    }

    void simpleMessageAnswersEnterAndEsc() {
        QFETCH(int, key);
        ModalDialogs dialogs;
        dialogs.expect("Не найден файл справки", ModalDialogs::pressKey(key));
        ShowSimpleMessage("Не найден файл справки");
        DRIMVALE_VERIFY_DIALOGS(dialogs);
        QCOMPARE(dialogs.seen().value(0).title, ApplicationTitle());
        QVERIFY(!dialogs.seen().value(0).hasIcon);
    }

    void longMessagesWrapAtHalfTheScreen() {
        ModalDialogs dialogs;
        int width = 0;
        dialogs.expect("слово", [&](QWidget* dialog) {
            // Taken while the box is still open, since closing it ends the call under test.
            width = dialog->width();
            dialog->close();
        });
        ShowSimpleMessage(QString("слово ").repeated(400));
        DRIMVALE_VERIFY_DIALOGS(dialogs);
        const int half = QGuiApplication::primaryScreen()->geometry().width() / 2;
        // On a screen 1920 wide, half is 960 and widths from 481 to 1000 pass.
        QVERIFY2(width > half / 2 && width <= half + 40, qPrintable(QString::number(width)));
    }
};

DRIMVALE_GUI_TEST_MAIN(TestMessageBoxes)
#include "test_message_boxes.moc"
