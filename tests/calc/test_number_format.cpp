// SPDX-License-Identifier: MIT
#include "number_format.h"

#include <QTest>

#include <limits>

using namespace drimvale;

// Checks the exact text that three number formatters return: two fixed decimals, a given number of
// significant digits, and quarter turns. Each has a _data slot that fills a table and a slot of
// the same stem that QTest runs once per row, converting between QString and the formatters'
// std::string. The rows cluster where the text changes form: half-way figures, carries, signs of
// zero, the switch to an exponent, and values that are not finite.
class TestNumberFormat : public QObject {
    Q_OBJECT

private slots:
    void formatting_data() {
        QTest::addColumn<double>("value");
        QTest::addColumn<QString>("separator");
        QTest::addColumn<QString>("text");
        QTest::newRow("zero") << 0.0 << ","
                              << "0,00";
        QTest::newRow("negative zero") << -0.0 << ","
                                       << "0,00";
        // The sign is judged after rounding: a result of zero prints without a minus, whatever the
        // sign of the input.
        QTest::newRow("-0.004 loses its sign") << -0.004 << ","
                                               << "0,00";
        QTest::newRow("-0.005 keeps it") << -0.005 << ","
                                         << "-0,01";
        QTest::newRow("-2.5") << -2.5 << ","
                              << "-2,50";
        // 0.125 is exact in binary and so a true tie, which goes away from zero. 2.675 and 1.005
        // have no exact double; the nearest ones lie below the tie and round down.
        QTest::newRow("0.125 half away") << 0.125 << ","
                                         << "0,13";
        QTest::newRow("2.675 lies below") << 2.675 << ","
                                          << "2,67";
        QTest::newRow("1.005 lies below") << 1.005 << ","
                                          << "1,00";
        QTest::newRow("1234.5 no grouping") << 1234.5 << ","
                                            << "1234,50";
        QTest::newRow("1e20 in full") << 1e20 << ","
                                      << "100000000000000000000,00";
        // The double nearest to 0.995 is 0.994999999999999996 at 18 digits, so it stays under
        // half-way and gives 0,99.
        QTest::newRow("0.995 carries") << 0.995 << ","
                                       << "0,99";
        QTest::newRow("9.995 exact tie") << 9.9950000000000009 << ","
                                         << "10,00";
        QTest::newRow("99.999 carries into a new digit") << 99.999 << ","
                                                         << "100,00";
        QTest::newRow("point separator") << 14.2 << "."
                                         << "14.20";
        // This separator takes two bytes in UTF-8, so it has to be handled as a string and not as
        // a single char.
        QTest::newRow("two-character separator") << 1.5 << "٫"
                                                 << "1٫50";
        QTest::newRow("123.245 below half-way") << 123.24499999999999 << ","
                                                << "123,24";
        QTest::newRow("33.755 below half-way") << 33.754999999999995 << ","
                                               << "33,75";
        // 18 significant digits decide, not the full expansion: 0.0049999999999999999 has
        // a double just below 0.005 whose 18-digit form is 0.00500000000000000000.
        QTest::newRow("18 digits first") << 0.0049999999999999999 << ","
                                         << "0,01";
        QTest::newRow("below 0.005") << 0.0049 << ","
                                     << "0,00";
        QTest::newRow("tiny") << std::numeric_limits<double>::denorm_min() << ","
                              << "0,00";
        // The largest double has 309 integer digits. The first 18 are significant and the other
        // 291 are written as zeros, not as the digits of its binary expansion.
        QTest::newRow("largest double")
            << std::numeric_limits<double>::max() << ","
            << QString("179769313486231571") + QString(291, '0') + ",00";
    }

    void formatting() {
        QFETCH(double, value);
        QFETCH(QString, separator);
        QFETCH(QString, text);
        QCOMPARE(QString::fromStdString(FormatTwoDecimals(value, separator.toStdString())), text);
    }

    // Four significant digits, as the analysis and the full-wave figures are written.
    void significant_data() {
        QTest::addColumn<double>("value");
        QTest::addColumn<QString>("text");
        QTest::newRow("tens of thousands") << 41723.4 << "41720";
        QTest::newRow("thousands") << 8818.2 << "8818";
        QTest::newRow("decimals") << 78.8889 << "78,89";
        QTest::newRow("trailing zeros dropped") << 2.5 << "2,5";
        QTest::newRow("whole number") << 120.0 << "120";
        QTest::newRow("negative") << -41723.4 << "-41720";
        QTest::newRow("hundredths") << 0.012346 << "0,01235";
        QTest::newRow("smallest fixed") << 1.2346e-6 << "0,000001235";
        QTest::newRow("carry to a new digit") << 9.99996 << "10";
        QTest::newRow("carry in the integer part") << 99996.0 << "100000";
        QTest::newRow("below a thousand million") << 987654321.0 << "987700000";
        // The form is chosen after rounding: four digits turn 999999999 into 1e9, which is already
        // in the exponent range, while 987654321 stays fixed.
        QTest::newRow("rounds up to a thousand million") << 999999999.0 << "1e+09";
        QTest::newRow("large") << 4.5e9 << "4,5e+09";
        // With 1.2346e-6 above still written in full, this row and that one bracket the lower
        // switch to an exponent.
        QTest::newRow("tiny") << 1.2346e-7 << "1,235e-07";
        QTest::newRow("zero") << 0.0 << "0";
    }

    void significant() {
        QFETCH(double, value);
        QFETCH(QString, text);
        QCOMPARE(QString::fromStdString(FormatSignificant(value, 4, ",")), text);
    }

    // Quarter turns as a workshop writes them; a count no double holds has no fraction to
    // take (a design's absurd coil rounded to quarters overflows).
    void quarterTurns_data() {
        QTest::addColumn<double>("quarters");
        QTest::addColumn<QString>("text");
        QTest::newRow("a quarter") << 1.0 << "¼";
        // 91 quarters are 22 whole turns and 3 quarters over. A lone quarter is written without a
        // leading 0, and a whole count without a fraction.
        QTest::newRow("turns and three quarters") << 91.0 << "22¾";
        QTest::newRow("whole") << 48.0 << "12";
        QTest::newRow("overflowed") << std::numeric_limits<double>::infinity() << "INF";
        QTest::newRow("not a number") << std::numeric_limits<double>::quiet_NaN() << "NAN";
    }
    void quarterTurns() {
        QFETCH(double, quarters);
        QFETCH(QString, text);
        QCOMPARE(QString::fromStdString(QuarterTurnsText(quarters)), text);
    }
};

QTEST_APPLESS_MAIN(TestNumberFormat)
#include "test_number_format.moc"
