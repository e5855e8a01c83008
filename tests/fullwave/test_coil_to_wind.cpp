// SPDX-License-Identifier: MIT
// Which coil the builder is told to wind: the check's coil for resonance to the nearest
// quarter turn where a check found one, the model's otherwise, and the winding's length.
#include "coil_to_wind.h"
#include "examples.h"
#include "fullwave_fixture.h"

#include <QTest>

using namespace drimvale;
using namespace drimvale::fullwave;

class TestCoilToWind : public QObject {
    Q_OBJECT

private slots:
    void source_data() {
        QTest::addColumn<bool>("checked");
        QTest::addColumn<double>("checkTurns");
        QTest::addColumn<double>("feedLineTurns"); // 0: no feed line; below 0: none found
        QTest::addColumn<QString>("source");
        QTest::addColumn<double>("turns");
        QTest::newRow("no check") << false << 0.0 << 0.0 << "model" << 22.75;
        QTest::newRow("check without a coil for resonance")
            << true << -1.0 << 0.0 << "model" << 22.75;
        QTest::newRow("check, rounded down") << true << 29.12 << 0.0 << "fullwave" << 29.0;
        QTest::newRow("check, rounded up") << true << 29.13 << 0.0 << "fullwave" << 29.25;
        QTest::newRow("check, under an eighth: not none")
            << true << 0.1 << 0.0 << "fullwave" << 0.1;
        // The antenna as installed: with its feed line the check's coil is that one.
        QTest::newRow("check with a feed line")
            << true << 29.13 << 25.4 << "fullwave-feedline" << 25.5;
        QTest::newRow("feed line without a coil for resonance")
            << true << 29.13 << -1.0 << "model" << 22.75;
    }
    void source() {
        QFETCH(bool, checked);
        QFETCH(double, checkTurns);
        QFETCH(double, feedLineTurns);
        QFETCH(QString, source);
        QFETCH(double, turns);
        const DesignResults results = examples::Calculated(examples::B);
        QVERIFY(std::abs(results.Turns - 22.77) < 0.01);
        fullwave::CompletedCheck check = testing::SeriesRcCheck(14.2, 2.75, 0.026);
        check.figures.FullwaveResonance = 16.6;
        if (checkTurns > 0) {
            check.figures.FullwaveTurnsForResonance = checkTurns;
            check.figures.FullwaveInductanceForResonance = 3.5;
        }
        check.surroundings.feedLine.lengthM = feedLineTurns != 0 ? 5 : 0;
        check.feedLine.FeedLineResonance = 13.0;
        if (feedLineTurns > 0) {
            check.feedLine.FeedLineTurnsForResonance = feedLineTurns;
            check.feedLine.FeedLineInductanceForResonance = 3.5;
        }
        const CoilToWind coil = CoilToWindOf(examples::B, results, checked ? &check : nullptr);
        QCOMPARE(QString::fromLatin1(CoilToWindSourceName(coil.source)), source);
        QCOMPARE(coil.turns, turns);
        QCOMPARE(coil.lengthMm, turns * examples::B.WindingPitch);
        QCOMPARE(coil.inductanceUh, source == "model" ? results.Inductance : 3.5);
        QCOMPARE(coil.modelTurns, results.Turns);
        // Where the report's coil tunes the antenna as the check has it, feed line and all.
        QCOMPARE(coil.modelResonanceMhz.value_or(0), !checked             ? 0
                                                     : feedLineTurns != 0 ? 13.0
                                                                          : 16.6);
        QCOMPARE(CoilToWindSentence(coil, 14.2, ",").contains("проверке с фидером"),
                 source == "fullwave-feedline");
    }

    // Checked: what to wind, its inductance, length and resonance, and the model's beside it;
    // unchecked: the model's with the warning. Turns in quarters with the noun their count
    // takes.
    void sentence_data() {
        QTest::addColumn<bool>("checked");
        QTest::addColumn<double>("checkTurns");
        QTest::addColumn<QString>("sentence");
        QTest::newRow("checked, a fraction")
            << true << 29.2
            << "Намотайте 29¼ витка (3,21 мкГн, длина намотки 58,5 мм): с ними антенна по "
               "полноволновой проверке резонирует на 14,2 МГц. По формуле модели 22¾ витка "
               "(резонанс ≈ 16,6 МГц).";
        QTest::newRow("checked, whole turns") << true << 31.0
                                              << "Намотайте 31 виток (3,21 мкГн, длина намотки "
                                                 "62 мм): с ними антенна по полноволновой "
                                                 "проверке резонирует на 14,2 МГц. По формуле "
                                                 "модели 22¾ витка (резонанс ≈ 16,6 МГц).";
        QTest::newRow("no check")
            << false << 0.0
            << "Витки не проверены полноволновым расчётом: 22¾ витка по формуле модели. Такие "
               "антенны обычно резонируют выше расчётной частоты: намотайте с запасом и "
               "подстройте по измерению.";
    }
    void sentence() {
        QFETCH(bool, checked);
        QFETCH(double, checkTurns);
        QFETCH(QString, sentence);
        const DesignResults results = examples::Calculated(examples::B);
        fullwave::CompletedCheck check = testing::SeriesRcCheck(14.2, 2.75, 0.026);
        check.figures.FullwaveResonance = 16.6;
        check.figures.FullwaveTurnsForResonance = checkTurns;
        check.figures.FullwaveInductanceForResonance = 3.2125;
        const CoilToWind coil = CoilToWindOf(examples::B, results, checked ? &check : nullptr);
        QCOMPARE(CoilToWindSentence(coil, examples::B.Frequency, ","), sentence);
    }

    // A coil too large for its quarter turns to be counted (the fuzzer's design) is said as
    // the number it is.
    void turnsBeyondQuarters() {
        CoilToWind coil;
        coil.modelTurns = 1e308;
        const QString said = CoilToWindSentence(coil, 14.2, ",");
        QVERIFY2(said.startsWith("Витки не проверены полноволновым расчётом: 1000") &&
                     said.contains(",00 витка по формуле модели"),
                 qPrintable(said));
    }
};

QTEST_APPLESS_MAIN(TestCoilToWind)
#include "test_coil_to_wind.moc"
