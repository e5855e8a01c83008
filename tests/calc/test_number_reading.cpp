// SPDX-License-Identifier: MIT
#include "floating_point_fault.h"
#include "number_reading.h"

#include <QTest>

#include <bit>
#include <cmath>
#include <cstdint>
#include <random>
#include <string>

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
        // The sign survives even without digits: the reader returns negative zero, which compares
        // equal to 0.0 and is told apart only by the std::signbit check in reading().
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
        // Spaces around a number are dropped, as in the row with 7.1, but a tab does not count as
        // a blank, even at the end of the text.
        QTest::newRow("tab inside") << "1\t" << X << 0.0;
        QTest::newRow("non-ASCII digit") << "\u0661" << X << 0.0;
        QTest::newRow("1e400") << "1e400" << Reading::Overflow << 0.0;
        QTest::newRow("-1e400") << "-1e400" << Reading::Overflow << 0.0;
        QTest::newRow("beyond extended") << "1e99999" << Reading::Overflow << 0.0;
    }

    // ReadNumber has three ways out: a value, an empty optional for text that is no number, and a
    // thrown FloatingPointFault. The value is compared only where there is one; a throw on a row
    // that expects anything but Overflow fails in the handler.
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
                // QCOMPARE takes 0.0 and -0.0 as equal, and doubles that are nearly equal too, so
                // the sign is checked apart here and exact bits are left to exactValues().
                QCOMPARE(std::signbit(*read), std::signbit(value));
            }
        } catch (const FloatingPointFault& f) {
            QCOMPARE(reading, Reading::Overflow);
            QCOMPARE(f.kind(), FloatingPointFault::Kind::Overflow);
        }
    }

    // Values to the bit where reading is hardest: halfway cases between doubles, the most
    // digits and the largest powers of ten read exactly, and the ends of the double range.
    void exactValues_data() {
        QTest::addColumn<QString>("text");
        QTest::addColumn<double>("value");
        // 2^53 + 1 lies midway between the doubles 2^53 and 2^53 + 2. The tie goes to the one
        // whose last bit is even, 2^53.
        QTest::newRow("2^53 + 1, ties to even") << "9007199254740993" << 0x1p+53;
        QTest::newRow("2^52 + 1.5, ties to even") << "4503599627370497.5" << 0x1.0000000000002p+52;
        // The text exceeds the half-way point 1 + 2^-53 by about 7.8e-20. Just above 1 extended
        // values lie 2^-63, about 1.1e-19, apart, so the excess rounds up to one such step instead
        // of vanishing, and the second rounding goes up to 1 + 2^-52.
        QTest::newRow("above halfway by 2^-63") << "1.0000000000000001111" << 0x1.0000000000001p+0;
        QTest::newRow("just below 1 in 19 digits") << "0.9999999999999999999" << 1.0;
        QTest::newRow("2^64 - 1") << "18446744073709551615" << 0x1p+64;
        QTest::newRow("18 digits") << "123456789012345678" << 0x1.b69b4ba630f35p+56;
        // 10^27 = 2^27 * 5^27, and 5^27 is the largest power of five that fits the 64-bit
        // significand of extended precision. The rows at 27 and 28, with either sign, thus stand
        // on both sides of the limit up to which the scaling power is exact.
        QTest::newRow("18 digits e27") << "123456789012345678e27" << 0x1.624db949eb59ep+146;
        QTest::newRow("18 digits e28") << "123456789012345678e28" << 0x1.bae1279c66306p+149;
        QTest::newRow("18 digits e-27") << "123456789012345678e-27" << 0x1.0f7bfe5e2538bp-33;
        QTest::newRow("18 digits e-28") << "123456789012345678e-28" << 0x1.b25ffd636ec12p-37;
        // 10^23 = 2^23 * 5^23, and doubles of this size lie 2^24 apart, so it is an exact tie; the
        // even neighbour, here the lower one, wins.
        QTest::newRow("1e23") << "1e23" << 0x1.52d02c7e14af6p+76;
        QTest::newRow("1e-27 by its digits")
            << "0,000000000000000000000000001" << 0x1.3ce9a36f23c1p-90;
        QTest::newRow("1e-28 by its digits")
            << "0.0000000000000000000000000001" << 0x1.fb0f6be506019p-94;
        QTest::newRow("trailing zeros of an integer")
            << "12345000000000000000000000000000" << 0x1.37a1b152ed5afp+103;
        QTest::newRow("zeros taken back by the exponent")
            << "100000000000000000000000000000000000000000000000000000000000000e-60" << 100.0;
        // The fraction puts the digit 1 at 10^-100000 and the exponent brings it back: -100000 +
        // 100005 = 5. Neither part may be judged for underflow or overflow by itself.
        QTest::newRow("long zero fraction, huge exponent")
            << QString("0.") + QString(99999, u'0') + "1e100005" << 1e5;
        QTest::newRow("2.675") << "2.675" << 0x1.5666666666666p+1;
        // Slightly above the largest double, yet by less than half a step, so it rounds down to it
        // and does not overflow.
        QTest::newRow("largest double") << "1.7976931348623158e308" << 0x1.fffffffffffffp+1023;
        QTest::newRow("largest normal below")
            << "2.2250738585072011e-308" << 0x0.fffffffffffffp-1022;
        QTest::newRow("smallest subnormal") << "4.9e-324" << 0x0.0000000000001p-1022;
        // Half of the smallest subnormal is 2^-1075, about 2.47032822920623272e-324. This text and
        // the next lie on either side of it, so one rounds up to the smallest subnormal and the
        // other down to 0.
        QTest::newRow("just above half the smallest")
            << "2.4703282292062328e-324" << 0x0.0000000000001p-1022;
        QTest::newRow("just below half the smallest") << "2.4703282292062327e-324" << 0.0;
        // The exponent has 21 digits, more than a 64-bit integer holds, yet with no digit but zero
        // before it the result is 0 and no overflow is reported.
        QTest::newRow("zero, vast exponent") << "0e999999999999999999999" << 0.0;
        QTest::newRow("zero, vast negative exponent") << "0,000e-99999999999999999" << 0.0;
    }

    void exactValues() {
        QFETCH(QString, text);
        QFETCH(double, value);
        const std::optional<double> read = ReadNumber(text.toStdString());
        QVERIFY(read);
        // Comparing the bit patterns admits no tolerance and tells -0 from 0, which QCOMPARE on
        // doubles does not.
        QCOMPARE(std::bit_cast<std::uint64_t>(*read), std::bit_cast<std::uint64_t>(value));
        const std::optional<double> negated = ReadNumber(('-' + text).toStdString());
        QVERIFY(negated);
        QCOMPARE(std::bit_cast<std::uint64_t>(*negated), std::bit_cast<std::uint64_t>(-value));
    }

    // Numbers of every shape, read both ways: the reader's own, and the whole text through
    // strtold in extended precision. They agree to the bit.
    void agreesWithStrtold() {
        std::mt19937_64 random(20261215);
        auto upTo = [&](int most) { return std::uniform_int_distribution<int>(0, most)(random); };
        for (int n = 0; n < 200'000; ++n) {
            // canonical is the same number in a form strtold takes: a leading 0, so that a text
            // such as ,5 or a lone separator still has a digit, and a point whichever separator
            // text gets. "12,5" becomes "012.5".
            std::string canonical = upTo(3) == 0 ? "-0" : "0";
            std::string text = canonical == "-0" ? "-" : "";
            const int digits = upTo(upTo(1) ? 12 : 40);
            const int separator = upTo(digits);
            // One pass more than there are digits, so the separator can also come after the last
            // one; with digits 0 it stands without any.
            for (int d = 0; d <= digits; ++d) {
                if (d == separator) {
                    text += upTo(1) ? '.' : ',';
                    canonical += '.';
                }
                if (d < digits) {
                    const char digit = upTo(4) == 0 ? '0' : static_cast<char>('0' + upTo(9));
                    text += digit;
                    canonical += digit;
                }
            }
            if (upTo(1)) {
                const int range[] = {5, 40, 330};
                const std::string exponent =
                    std::to_string(upTo(range[upTo(2)]) * (upTo(1) ? 1 : -1));
                text += 'e';
                text += exponent;
                canonical += 'e';
                canonical += exponent;
            }
            const double expected = DecimalThroughExtended(canonical.c_str());
            if (std::isinf(expected)) {
                QVERIFY_THROWS_EXCEPTION(FloatingPointFault, ReadNumber(text));
                continue;
            }
            const std::optional<double> read = ReadNumber(text);
            QVERIFY2(read, text.c_str());
            QVERIFY2(std::bit_cast<std::uint64_t>(*read) == std::bit_cast<std::uint64_t>(expected),
                     text.c_str());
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
        // The string setlocale returns may be overwritten by the next call, so the name is copied
        // before the locale is changed.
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
