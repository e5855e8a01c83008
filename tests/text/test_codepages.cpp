// SPDX-License-Identifier: MIT
#include "codepages.h"

#include <QTest>

#include <iconv.h>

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

    // The code pages decoded from built-in tables agree with iconv on every byte.
    void builtInCodePagesAgreeWithIconv_data() {
        QTest::addColumn<int>("codePage");
        QTest::newRow("Cyrillic") << CyrillicCodePage;
        QTest::newRow("Western") << WesternCodePage;
    }

    void builtInCodePagesAgreeWithIconv() {
        QFETCH(int, codePage);
        const QByteArray name = "CP" + QByteArray::number(codePage);
        const iconv_t cd = iconv_open("UTF-16LE", name.constData());
        QVERIFY(cd != reinterpret_cast<iconv_t>(-1));
        const auto closeConverter = qScopeGuard([cd] { iconv_close(cd); });
        for (int code = 0; code < 256; ++code) {
            char byte = char(code);
            char16_t unit = 0;
            char* in = &byte;
            char* out = reinterpret_cast<char*>(&unit);
            std::size_t inLeft = 1;
            std::size_t outLeft = sizeof unit;
            iconv(cd, nullptr, nullptr, nullptr, nullptr);
            const bool defined = iconv(cd, &in, &inLeft, &out, &outLeft) == 0;
            const std::u16string decoded = DecodeCodePage(std::string_view(&byte, 1), codePage);
            QCOMPARE(decoded.size(), std::size_t(1));
            QVERIFY2(decoded[0] == (defined ? unit : u'\uFFFD'),
                     qPrintable(QStringLiteral("byte 0x%1").arg(code, 2, 16, QLatin1Char('0'))));
        }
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
