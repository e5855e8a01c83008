// SPDX-License-Identifier: MIT
// The tool's number text against the standard library's own std::to_chars, byte for byte.
#include "shortest_number.h"

#include <QTest>

#include <bit>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <limits>
#include <random>
#include <string>

using namespace drimvale::cli;

namespace {

// With no format argument, to_chars gives the shortest text that reads back as the same double, in
// fixed notation on a tie. That takes at most 24 characters, as in -1.7976931348623157e+308, so
// the room never runs out and ptr is the end of the text.
std::string standardText(double value) {
    char text[64];
    return {text, std::to_chars(text, text + sizeof text, value).ptr};
}

std::string writtenText(double value) {
    // Room to spare is filled with a mark, to catch a length that counts it.
    char text[ShortestNumberRoom + 8];
    // Must come before the write: '#' occurs in no number's text, so a result that is too long
    // can't match.
    std::fill(std::begin(text), std::end(text), '#');
    return {text, WriteShortestNumber(text, value)};
}

} // namespace

class ShortestNumberTest : public QObject {
    Q_OBJECT

private slots:
    void sameAsStandard_data();
    void sameAsStandard();
    void sameAsStandardOnRandomValues();
};

// The rows sit on both sides of the choice of notation: 0.001 and 1e-03 tie at five characters,
// 0.0001 loses to 1e-04 by one, and 120000 beats 1.2e+05 by one.
void ShortestNumberTest::sameAsStandard_data() {
    QTest::addColumn<double>("value");
    constexpr double inf = std::numeric_limits<double>::infinity();
    const struct {
        const char* name;
        double value;
    } cases[] = {
        {"zero", 0.0},
        {"negative zero", -0.0},
        {"one digit", 7},
        {"fixed with point", 14.2},
        {"negative fixed", -0.09347133343995506},
        {"longest fixed", 1397.4014145057822},
        {"tie goes to fixed: 0.001", 0.001},
        {"scientific shorter: 0.0001", 0.0001},
        {"0.00012345678901234", 0.00012345678901234},
        {"1e-05", 1e-5},
        {"scientific shorter: 100000", 1e5},
        {"fixed shorter: 120000", 120000},
        {"integer of 15 digits", 123456789012345.0},
        {"ends in zeros below 1e15", 987654321000000.0},
        {"1e15", 1e15},
        {"2^53", 9007199254740992.0},
        {"2^53 + 2", 9007199254740994.0},
        {"exact digits past 2^53", 30193858542427208.0},
        {"1e21", 1e21},
        {"1e22", 1e22},
        {"1e23", 1e23},
        {"three-digit exponent", 1.5e-300},
        {"largest", std::numeric_limits<double>::max()},
        {"smallest normal", std::numeric_limits<double>::min()},
        {"smallest subnormal", std::numeric_limits<double>::denorm_min()},
        {"negative subnormal", -4.9406564584124654e-320},
        {"infinity", inf},
        {"negative infinity", -inf},
        {"not a number", std::numeric_limits<double>::quiet_NaN()},
    };
    for (const auto& c : cases)
        QTest::newRow(c.name) << c.value;
}

// Comparing texts rather than doubles tells -0 from 0 and lets a NaN match.
void ShortestNumberTest::sameAsStandard() {
    QFETCH(double, value);
    QCOMPARE(writtenText(value), standardText(value));
}

// Every kind of double: any bit pattern, values of a design's size, integers near and past
// 2^53, and powers of ten with their neighbours.
void ShortestNumberTest::sameAsStandardOnRandomValues() {
    // The seed is fixed, so a failing value comes up again when the same build is rerun.
    std::mt19937_64 random(20261215);
    std::uniform_real_distribution<double> designSized(-5000, 5000);
    std::uniform_int_distribution<int> exponent(-320, 308);
    for (int i = 0; i < 400000; ++i) {
        double value = 0;
        switch (i % 4) {
        case 0:
            value = std::bit_cast<double>(random());
            break;
        case 1:
            value = designSized(random);
            break;
        case 2:
            // The shift leaves 53 bits, which a double holds exactly. The remainder keeps its
            // sign, so the power of two runs from -9 to 29.
            value = std::ldexp(static_cast<double>(random() >> 11), exponent(random) % 20 + 10);
            break;
        case 3:
            value = std::pow(10.0, exponent(random));
            // Here i % 8 is 3 or 7, so the neighbours below and above the power take turns. Even
            // above 1e308 the neighbour is finite.
            value = std::nextafter(value, i % 8 == 3 ? 0.0 : std::numeric_limits<double>::max());
            break;
        }
        if (writtenText(value) != standardText(value))
            QFAIL(qPrintable(QStringLiteral("%1 written as %2")
                                 .arg(QString::fromStdString(standardText(value)),
                                      QString::fromStdString(writtenText(value)))));
    }
}

QTEST_GUILESS_MAIN(ShortestNumberTest)
#include "test_shortest_number.moc"
