// SPDX-License-Identifier: MIT
#include "axis_ticks.h"
#include "drawing_scale.h"

#include <QTest>

#include <cmath>
#include <limits>
#include <set>

using namespace drimvale;

namespace {

// 1, 2 or 5 times a power of ten.
bool tidy(double step) {
    // For a step of 0.2 the logarithm is about -0.7, its floor -1, and the mantissa 0.2 / 0.1 = 2.
    const double mantissa = step / std::pow(10.0, std::floor(std::log10(step)));
    // 10 is listed because a logarithm rounded to just below a whole number gives a floor one too
    // low, and a power of ten then shows a mantissa of 10.
    for (double nice : {1.0, 2.0, 5.0, 10.0})
        if (std::fabs(mantissa - nice) < 1e-9 * nice)
            return true;
    // A zero, negative or NaN step ends here too: its mantissa is NaN, which fails each
    // comparison.
    return false;
}

} // namespace

// Checks the numbers behind a drawing's axes and scales: tidy steps, the ticks made of them, their
// texts, and the scales a drawing may take. Each _data slot fills the rows for the test of the
// same name, which runs once a row.
class TestAxisTicks : public QObject {
    Q_OBJECT

private slots:
    void niceNumbers_data() {
        QTest::addColumn<double>("limit");
        QTest::addColumn<double>("nice");
        QTest::newRow("one") << 1.0 << 1.0;
        QTest::newRow("just below ten") << 9.99 << 5.0;
        QTest::newRow("ten") << 10.0 << 10.0;
        QTest::newRow("a thousandth") << 0.001 << 0.001;
        QTest::newRow("0.3") << 0.3 << 0.2;
        QTest::newRow("huge") << 7.5e300 << 5e300;
        QTest::newRow("tiny") << 3e-300 << 2e-300;
        // Zero, negative and infinite limits have no nice number below them, and the answer
        // expected is 0.
        QTest::newRow("zero") << 0.0 << 0.0;
        QTest::newRow("negative") << -4.0 << 0.0;
        QTest::newRow("infinite") << std::numeric_limits<double>::infinity() << 0.0;
    }
    void niceNumbers() {
        QFETCH(double, limit);
        QFETCH(double, nice);
        QCOMPARE(NiceNumberAtMost(limit), nice);
    }

    void ranges_data() {
        QTest::addColumn<double>("low");
        QTest::addColumn<double>("high");
        QTest::addColumn<int>("maxCount");
        QTest::addColumn<QStringList>("texts"); // empty: only the properties are checked
        // The span of 1.2 in steps of 0.2 makes exactly the seven ticks allowed; steps of 0.1
        // would make 13.
        QTest::newRow("around 14.2 MHz")
            << 13.6 << 14.8 << 7
            << QStringList{"13,6", "13,8", "14,0", "14,2", "14,4", "14,6", "14,8"};
        QTest::newRow("VSWR 1 to 5") << 1.0 << 5.0 << 5 << QStringList{"1", "2", "3", "4", "5"};
        QTest::newRow("negative") << -7.0 << -2.0 << 6
                                  << QStringList{"-7", "-6", "-5", "-4", "-3", "-2"};
        QTest::newRow("across zero")
            << -1.0 << 1.0 << 5 << QStringList{"-1,0", "-0,5", "0,0", "0,5", "1,0"};
        QTest::newRow("reversed") << 5.0 << 1.0 << 5 << QStringList{"1", "2", "3", "4", "5"};
        QTest::newRow("tiny") << 1.2e-9 << 3.4e-9 << 6 << QStringList{};
        QTest::newRow("huge") << 1.2e12 << 9.9e12 << 6 << QStringList{};
        // Ticks 0.001 apart at a million: their texts need three decimals to differ, which the
        // check for distinct texts below relies on.
        QTest::newRow("narrow far from zero") << 1e6 << 1e6 + 0.003 << 4 << QStringList{};
        QTest::newRow("one tick at most") << 0.0 << 100.0 << 1 << QStringList{};
        // A range of no width is not an error: it gets one tick at its value, written with two
        // decimals.
        QTest::newRow("single point") << 3.25 << 3.25 << 5 << QStringList{"3,25"};
        QTest::newRow("zero point") << 0.0 << 0.0 << 5 << QStringList{"0,00"};
    }
    void ranges() {
        QFETCH(double, low);
        QFETCH(double, high);
        QFETCH(int, maxCount);
        QFETCH(QStringList, texts);
        const AxisTicks ticks = TidyTicks(low, high, maxCount);
        // The reversed row passes its limits to TidyTicks as they are; only the checks below need
        // them in order.
        const double lo = std::min(low, high), hi = std::max(low, high);
        QVERIFY(!ticks.values.empty());
        // A range with width gets two ticks even when fewer are asked for, so a maxCount of 1
        // still allows two.
        QVERIFY(ticks.values.size() <= std::size_t(std::max(maxCount, 2)));
        if (lo < hi) {
            QVERIFY(ticks.values.size() >= 2);
            QVERIFY2(tidy(ticks.step), qPrintable(QString::number(ticks.step)));
        }
        std::set<std::string> distinct;
        for (std::size_t i = 0; i < ticks.values.size(); ++i) {
            const double v = ticks.values[i];
            // Ticks may pass the ends by a billionth of a step, since a multiple of the step can
            // round to just outside a limit such as 13.6.
            QVERIFY(v >= lo - 1e-9 * ticks.step && v <= hi + 1e-9 * ticks.step);
            // Looser than the check of the ends, because a difference of neighbours carries the
            // rounding of both: near 1e6 doubles lie about 1.2e-10 apart, far more than a
            // billionth of a 0.001 step.
            if (i > 0)
                QVERIFY(std::fabs(v - ticks.values[i - 1] - ticks.step) < 1e-6 * ticks.step);
            distinct.insert(TickText(v, ticks.decimals, ","));
        }
        QCOMPARE(distinct.size(), ticks.values.size()); // the texts tell every tick apart
        if (!texts.isEmpty()) {
            QStringList got;
            for (double v : ticks.values)
                got << QString::fromStdString(TickText(v, ticks.decimals, ","));
            QCOMPARE(got, texts);
        }
    }

    void nothingFromTheUnrepresentable() {
        const double inf = std::numeric_limits<double>::infinity();
        QVERIFY(TidyTicks(0, inf, 5).values.empty());
        QVERIFY(TidyTicks(std::nan(""), 1, 5).values.empty());
        // Both limits are finite, but their distance of 3.4e308 is past the largest double, about
        // 1.8e308.
        QVERIFY(TidyTicks(-1.7e308, 1.7e308, 5).values.empty()); // the span overflows
    }

    // A range a few units in the last place wide has no axis, and finds that out in bounded
    // time: counting steps in doubles past 2^53 never ended.
    void nothingFromTheTooNarrow_data() {
        QTest::addColumn<double>("low");
        QTest::addColumn<double>("high");
        QTest::newRow("a few ulps at 7.1 MHz") << 7.1 << std::nextafter(std::nextafter(7.1, 8), 8);
        // The addend has to survive rounding: 1 + 1e-16 would be 1 again, and the range a single
        // point, which does get a tick.
        QTest::newRow("a few ulps at 1e300") << 1e300 << 1e300 * (1 + 4e-16);
        // Some 8000 doubles still fit in this range, so ticks are refused well before the doubles
        // run out. The row a few billionths wide at 1e6 above must still get them.
        QTest::newRow("a trillionth wide") << 14.2 << 14.2 * (1 + 1e-12);
    }
    void nothingFromTheTooNarrow() {
        QFETCH(double, low);
        QFETCH(double, high);
        QVERIFY(TidyTicks(low, high, 10).values.empty());
    }

    void tickTexts() {
        // A value that rounds to zero loses its minus sign.
        QCOMPARE(TickText(-0.0001, 2, ","), std::string("0,00"));
        QCOMPARE(TickText(14.2, 1, "."), std::string("14.2"));
        QCOMPARE(TickText(1e12, 0, ","), std::string("1000000000000"));
    }

    // The scales a drawing steps through: the largest at most a limit, the next above one,
    // and how each is written.
    void drawingScales_data() {
        // The kind of steps goes through the table as an int, and drawingScales casts it back.
        QTest::addColumn<int>("steps");
        QTest::addColumn<double>("limit");
        QTest::addColumn<QString>("atMost");
        QTest::addColumn<QString>("above");
        const int paper = static_cast<int>(ScaleSteps::OneTwoFive);
        const int window = static_cast<int>(ScaleSteps::TwoDigits);
        // 1:3.7 is about 0.27, between 1:5 = 0.2 and 1:2 = 0.5.
        QTest::newRow("paper, 1:3.7") << paper << 1 / 3.7 << "1:5"
                                      << "1:2";
        QTest::newRow("paper, 1:1") << paper << 1.0 << "1:1"
                                    << "2:1";
        QTest::newRow("paper, 1:20") << paper << 0.05 << "1:20"
                                     << "1:10";
        // For a reduction the second number is rounded up, as a greater one means a smaller scale:
        // 1:3.8 is 0.263, below the limit of 0.268, while 1:3.7 is 0.270.
        QTest::newRow("window, 1:3.73") << window << 1 / 3.73 << "1:3,8"
                                        << "1:3,7";
        QTest::newRow("window, 1:10") << window << 0.1 << "1:10"
                                      << "1:9,9";
        // Two digits mean whole numbers from 10 on and tenths below it, so the step is 1 on this
        // side of 1:10 and 0.1 on the other, as the row before shows.
        QTest::newRow("window, 1:10.01") << window << 1 / 10.01 << "1:11"
                                         << "1:10";
        QTest::newRow("window, 1:1.001") << window << 1 / 1.001 << "1:1,1"
                                         << "1:1";
        // For an enlargement the first number is rounded down instead, 2.37 to 2.3.
        QTest::newRow("window, 2.37:1") << window << 2.37 << "2,3:1"
                                        << "2,4:1";
        QTest::newRow("window, 1:120000") << window << 1 / 1.2e5 << "1:120000"
                                          << "1:110000";
    }
    void drawingScales() {
        QFETCH(int, steps);
        QFETCH(double, limit);
        QFETCH(QString, atMost);
        QFETCH(QString, above);
        const double scale = ScaleAtMost(limit, static_cast<ScaleSteps>(steps));
        QVERIFY(scale <= limit * (1 + 1e-12));
        QCOMPARE(QString::fromStdString(ScaleText(scale, ",")), atMost);
        // Taken from the scale found, not from the limit, so the two must be neighbours. Asking
        // again for just under the upper one has to lead back to the lower.
        const double next = ScaleAbove(scale, static_cast<ScaleSteps>(steps));
        QCOMPARE(QString::fromStdString(ScaleText(next, ",")), above);
        // Nothing of those steps between the two.
        QCOMPARE(ScaleAtMost(next * (1 - 1e-9), static_cast<ScaleSteps>(steps)), scale);
    }
};

QTEST_MAIN(TestAxisTicks)
#include "test_axis_ticks.moc"
