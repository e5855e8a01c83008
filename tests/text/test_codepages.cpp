// SPDX-License-Identifier: MIT
#include "codepages.h"

#include <QTest>

using namespace drimvale;

class TestCodePages : public QObject {
    Q_OBJECT

private slots:
    void decoding_data() {
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<int>("codePage");
        QTest::addColumn<QString>("text");
        QTest::newRow("Cyrillic") << QByteArray("\xcf\xf0\xe8\xe2\xe5\xf2, \xb8\xa8") << 1251
                                  << "Привет, ёЁ";
        QTest::newRow("Western") << QByteArray("\x85\xe9\x80") << 1252 << "…é€";
        QTest::newRow("Central European") << QByteArray("\x8a\xe8") << 1250 << "Šč";
        QTest::newRow("Japanese, double-byte") << QByteArray("\x83\x6f\x81\x5b") << 932 << "バー";
        QTest::newRow("a lead byte cut off") << QByteArray("a\x83") << 932 << "a\uFFFD";
        QTest::newRow("undefined byte") << QByteArray("a\x98z") << 1251 << "a\uFFFDz";
        QTest::newRow("unknown code page reads as 1252") << QByteArray("\xe9") << 4242 << "é";
        QTest::newRow("long text") << QByteArray(10000, '\xe0') << 1251 << QString(10000, u'а');
    }

    void decoding() {
        QFETCH(QByteArray, bytes);
        QFETCH(int, codePage);
        QFETCH(QString, text);
        const std::u16string decoded = DecodeCodePage(
            std::string_view(bytes.constData(), std::size_t(bytes.size())), codePage);
        QCOMPARE(QString::fromStdU16String(decoded), text);
    }

    void encoding_data() {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QByteArray>("bytes");
        QTest::newRow("Cyrillic") << "Ом, мм" << QByteArray("\xce\xec, \xec\xec");
        QTest::newRow("outside the code page") << "a٫b" << QByteArray("a?b");
        QTest::newRow("outside the 16-bit range is one ?")
            << QString::fromUtf8("x😀y") << QByteArray("x?y");
        QTest::newRow("empty") << "" << QByteArray();
    }

    void encoding() {
        QFETCH(QString, text);
        QFETCH(QByteArray, bytes);
        const std::string encoded = EncodeCodePage(text.toStdU16String(), CyrillicCodePage);
        QCOMPARE(QByteArray(encoded.data(), qsizetype(encoded.size())), bytes);
    }
};

QTEST_APPLESS_MAIN(TestCodePages)
#include "test_codepages.moc"
