// SPDX-License-Identifier: MIT
#include "floating_point_fault.h"
#include "number_reading.h"

#include <QTest>

#include <cmath>

using namespace drimvale;

// What the reader must say of a text.
enum class Reading { Number, NotANumber, Overflow };
Q_DECLARE_METATYPE(Reading)

class TestNumberReading : public QObject {
    Q_OBJECT

private slots:
    void reading_data() {
        QTest::addColumn<QString>("text");
        QTest::addColumn<Reading>("reading");
        QTest::addColumn<double>("value");
        const auto N = Reading::Number;
        const auto X = Reading::NotANumber;
        QTest::newRow("point") << "12.5" << N << 12.5;
        QTest::newRow("comma") << "12,5" << N << 12.5;
        QTest::newRow("trailing separator") << "12." << N << 12.0;
        QTest::newRow("leading separator") << ",25" << N << 0.25;
        QTest::newRow("lone point") << "." << N << 0.0;
        QTest::newRow("lone comma") << "," << N << 0.0;
        QTest::newRow("signed lone separator") << "-," << N << -0.0;
        QTest::newRow("blanks around") << "  7.1  " << N << 7.1;
        QTest::newRow("plus sign") << "+3" << N << 3.0;
        QTest::newRow("minus sign") << "-2,5" << N << -2.5;
        QTest::newRow("exponent") << "1e3" << N << 1000.0;
        QTest::newRow("capital exponent, signed") << "2,5E-2" << N << 0.025;
        QTest::newRow("exponent after separator") << "5.e1" << N << 50.0;
        QTest::newRow("underflow reads as zero") << "1e-400" << N << 0.0;
        QTest::newRow("leading zeros") << "007" << N << 7.0;
        QTest::newRow("many digits") << "0.1000000000000000000000000000001" << N << 0.1;
        QTest::newRow("empty") << "" << X << 0.0;
        QTest::newRow("blanks only") << "   " << X << 0.0;
        QTest::newRow("sign alone") << "-" << X << 0.0;
        QTest::newRow("letters") << "abc" << X << 0.0;
        QTest::newRow("trailing letter") << "12a" << X << 0.0;
        QTest::newRow("blank inside") << "1 2" << X << 0.0;
        QTest::newRow("two separators") << "1.2.3" << X << 0.0;
        QTest::newRow("point and comma") << "1,234.5" << X << 0.0;
        QTest::newRow("two signs") << "--1" << X << 0.0;
        QTest::newRow("exponent without digits") << "1e" << X << 0.0;
        QTest::newRow("exponent alone") << "e5" << X << 0.0;
        QTest::newRow("separator in exponent") << "1e2.5" << X << 0.0;
        QTest::newRow("inf") << "inf" << X << 0.0;
        QTest::newRow("nan") << "nan" << X << 0.0;
        QTest::newRow("hex") << "0x1p3" << X << 0.0;
        QTest::newRow("tab inside") << "1\t" << X << 0.0;
        QTest::newRow("non-ASCII digit") << "\u0661" << X << 0.0;
        QTest::newRow("1e400") << "1e400" << Reading::Overflow << 0.0;
        QTest::newRow("-1e400") << "-1e400" << Reading::Overflow << 0.0;
        QTest::newRow("beyond extended") << "1e99999" << Reading::Overflow << 0.0;
    }

    void reading() {
        QFETCH(QString, text);
        QFETCH(Reading, reading);
        QFETCH(double, value);
        const std::string utf8 = text.toStdString();
        try {
            const std::optional<double> read = ReadNumber(utf8);
            QCOMPARE(read.has_value(), reading == Reading::Number);
            if (read) {
                QCOMPARE(*read, value);
                QCOMPARE(std::signbit(*read), std::signbit(value));
            }
        } catch (const FloatingPointFault& f) {
            QCOMPARE(reading, Reading::Overflow);
            QCOMPARE(f.kind(), FloatingPointFault::Kind::Overflow);
        }
    }

    // Extended first, then double: a text between two doubles rounds once more from the
    // extended value, never straight to double.
    void roundsThroughExtended() {
        // 1 + 2^-53 + 2^-64 lies just above the half-way point between 1 and the next double;
        // read straight to double it rounds up, through extended it lands on 1 + 2^-53
        // exactly and ties to even, back to 1.
        const double viaExtended =
            static_cast<double>(1.0L + std::ldexp(1.0L, -53) + std::ldexp(1.0L, -66));
        QCOMPARE(*ReadNumber("1.00000000000000011102230246251565404236316680908203125001"),
                 viaExtended);
        QCOMPARE(viaExtended, 1.0);
    }

    void readsWhateverTheProcessLocale() {
        const char* previous = setlocale(LC_NUMERIC, nullptr);
        const std::string saved = previous ? previous : "C";
        if (!setlocale(LC_NUMERIC, "ru_RU.UTF-8") && !setlocale(LC_NUMERIC, "de_DE.UTF-8"))
            QSKIP("no comma locale installed");
        QCOMPARE(*ReadNumber("2.5"), 2.5);
        QCOMPARE(*ReadNumber("2,5"), 2.5);
        setlocale(LC_NUMERIC, saved.c_str());
    }
};

QTEST_APPLESS_MAIN(TestNumberReading)
#include "test_number_reading.moc"
