// SPDX-License-Identifier: MIT
#include "message_text.h"

#include <QTest>

using namespace drimvale;

class TestMessageText : public QObject {
    Q_OBJECT

private slots:
    void fullStop_data() {
        QTest::addColumn<QString>("message");
        QTest::addColumn<QString>("shown");
        QTest::newRow("letter") << "Floating point overflow"
                                << "Floating point overflow.";
        QTest::newRow("Cyrillic letter") << "Ошибка"
                                         << "Ошибка.";
        QTest::newRow("digit") << "code 7"
                               << "code 7.";
        QTest::newRow("full stop") << "Done."
                                   << "Done.";
        QTest::newRow("exclamation") << "Stop!"
                                     << "Stop!";
        QTest::newRow("bracket") << "(none)"
                                 << "(none)";
        QTest::newRow("hyphen") << "a -"
                                << "a -";
        QTest::newRow("slash sorts after the full stop") << "a/"
                                                         << "a/.";
        QTest::newRow("empty") << ""
                               << "";
    }

    void fullStop() {
        QFETCH(QString, message);
        QFETCH(QString, shown);
        QCOMPARE(QString::fromStdString(WithFullStop(message.toStdString())), shown);
    }
};

QTEST_APPLESS_MAIN(TestMessageText)
#include "test_message_text.moc"
