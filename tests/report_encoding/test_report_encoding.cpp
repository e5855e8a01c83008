// SPDX-License-Identifier: MIT
#include "examples.h"
#include "report_encoding.h"

#include <QTest>

using namespace drimvale;

// Exercises only the conversion from lines to bytes, with no disk access, so it runs without an
// application object. The sample report covers the ordinary case and the table covers the edges.
class TestReportEncoding : public QObject {
    Q_OBJECT

private slots:
    void windows1251WithCrLf() {
        QCOMPARE(ReportFileBytes(examples::expectedReport("B")),
                 examples::expectedSavedReport("B"));
    }

    void linesAndCharacters_data() {
        QTest::addColumn<QStringList>("lines");
        QTest::addColumn<QByteArray>("bytes");
        QTest::newRow("nothing") << QStringList() << QByteArray();
        // The last line gets its CR LF too, while an empty list gives no bytes at all.
        QTest::newRow("empty lines stay")
            << QStringList{"a", "", "b"} << QByteArray("a\r\n\r\nb\r\n");
        QTest::newRow("Cyrillic") << QStringList{"Ом"} << QByteArray("\xce\xec\r\n");
        QTest::newRow("outside the code page") << QStringList{"1٫50 😀"} << QByteArray("1?50 ?\r\n");
    }

    void linesAndCharacters() {
        QFETCH(QStringList, lines);
        QFETCH(QByteArray, bytes);
        QCOMPARE(ReportFileBytes(lines), bytes);
    }
};

QTEST_APPLESS_MAIN(TestReportEncoding)
#include "test_report_encoding.moc"
