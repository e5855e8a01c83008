// SPDX-License-Identifier: MIT
// The sentences on the coil's power: their wording for given figures, and for example B solved
// by the engine, that their parts add up to the total they break down.
#include "examples.h"
#include "fake_engine.h"
#include "fullwave_fixture.h"
#include "fullwave_verdict.h"

#include <QRegularExpression>
#include <QTest>

using namespace drimvale;
using namespace drimvale::fullwave;

namespace {

// The numbers of a sentence in order, read with the decimal comma.
std::vector<double> numbersIn(const QString& sentence) {
    std::vector<double> numbers;
    static const QRegularExpression number(QStringLiteral("\\d+(,\\d+)?"));
    for (const QRegularExpressionMatch& match : number.globalMatch(sentence))
        numbers.push_back(match.captured().replace(u',', u'.').toDouble());
    return numbers;
}

FullwaveFigures givenFigures() {
    FullwaveFigures f;
    f.FullwaveTotalResistance = 1.98;
    f.FullwaveRadiatedResistance = 0.0099;
    f.FullwaveCoilLossResistance = 1.96;
    f.FullwaveOtherLossResistance = 0.0101;
    f.FullwaveEfficiency = 0.5;
    f.FullwaveQ = 700;
    return f;
}

bool near(double actual, double expected, double tolerance) {
    return std::abs(actual / expected - 1) < tolerance;
}

} // namespace

class TestFullwaveVerdict : public QObject {
    Q_OBJECT

private slots:
    void wording() {
        const FullwaveFigures f = givenFigures();
        QCOMPARE(EfficiencySentence(f, ","),
                 "КПД 0,5 %: из полного сопротивления 1,98 Ом на излучение приходится 0,0099 Ом "
                 "(сопротивление излучения на выводах, с ёмкостью провода к цилиндру), на потери "
                 "в катушке с её собственной ёмкостью 1,96 Ом, на прочие потери 0,0101 Ом.");
        // Without a measurement the power goes where the calculated resistance says; a measured
        // Q a tenth of the calculated means ten times the resistance, nine tenths unexplained.
        QCOMPARE(PowerSentences(f, 100, std::nullopt, 0, ","),
                 "При 100 Вт излучается 0,5 Вт, в катушке рассеивается 99 Вт, в земле теряется "
                 "0,51 Вт.");
        QCOMPARE(PowerSentences(f, 100, 70.0, 180, ","),
                 "При 100 Вт излучается 0,05 Вт, в катушке рассеивается 9,9 Вт, в земле "
                 "теряется 0,051 Вт. Измеренная полоса 180 кГц означает полное сопротивление "
                 "19,8 Ом, на 17,8 Ом больше расчётного: эти потери (90 Вт из 100) расчёт не "
                 "объясняет.");
        // With a choke on the feed line the other losses are the choke's.
        QCOMPARE(PowerSentences(f, 100, std::nullopt, 0, ",", OtherLosses::Choke),
                 "При 100 Вт излучается 0,5 Вт, в катушке рассеивается 99 Вт, в дросселе "
                 "рассеивается 0,51 Вт.");
        // A measured Q above the calculated explains no more loss.
        QVERIFY(!PowerSentences(f, 100, 800.0, 180, ",").contains("Измеренная"));
        // The theory's estimate is that of the report's turns as wound: example B's 22.77 turns
        // lose 1.6596 ohm (by hand in test_design_analysis), not the model's formula's 0.596.
        FullwaveFigures solved = f;
        solved.FullwaveRadiationResistance = 0.0261;
        solved.FullwaveInductanceForResonance = 19.8;
        solved.FullwaveCoilCapacitance = 1.9;
        const QString theory =
            TheoryEfficiencySentence(solved, examples::B, examples::Calculated(examples::B), ",");
        QVERIFY2(theory.startsWith("Оценка КПД по теории (1,51 %) — для катушки из отчёта, "
                                   "намотанной с шагом проекта, с её потерями 1,66 Ом,"),
                 qPrintable(theory));
        FullwaveFigures missing = f;
        missing.FullwaveCoilLossResistance.reset();
        QVERIFY(EfficiencySentence(missing, ",").isEmpty());
        QVERIFY(PowerSentences(missing, 100, std::nullopt, 0, ",").isEmpty());
    }

    // One list in one order: the feed line first, the unexplained loss followed by its likely
    // cause unless a choke is already there.
    void oneListInOrder_data() {
        QTest::addColumn<double>("feedLineM");
        QTest::addColumn<double>("chokeOhm");
        QTest::addColumn<bool>("measured");
        QTest::addColumn<bool>("lineFigures");
        QTest::addColumn<QStringList>("openings");
        const QString feed = "С фидером 5 м", efficiency = "КПД 0,5 %", power = "При 100 Вт",
                      cause = "Вероятная причина", lineEfficiency = "С фидером КПД 56 %",
                      linePower = "При 100 Вт излучается 56 Вт";
        QTest::newRow("bare, nothing measured")
            << 0.0 << 0.0 << false << false << QStringList{efficiency, power};
        QTest::newRow("bare, a broad measured band")
            << 0.0 << 0.0 << true << false << QStringList{efficiency, power, cause};
        QTest::newRow("feed line without its figures, a broad measured band")
            << 5.0 << 0.0 << true << false << QStringList{feed, efficiency, power, cause};
        QTest::newRow("choked feed line, a broad measured band")
            << 5.0 << 5000.0 << true << false << QStringList{feed, efficiency, power};
        // The antenna with the feed line radiates more and its Q (50) is below the measured
        // one (70): its loss explains the band, and the sentences are its own.
        QTest::newRow("feed line with its figures, nothing measured")
            << 5.0 << 0.0 << false << true << QStringList{feed, lineEfficiency, linePower};
        QTest::newRow("feed line with its figures, the band explained")
            << 5.0 << 0.0 << true << true << QStringList{feed, lineEfficiency, linePower};
        QTest::newRow("feed line at 0 m: the bare antenna's")
            << 0.0 << 0.0 << false << true << QStringList{efficiency, power};
    }
    void oneListInOrder() {
        QFETCH(double, feedLineM);
        QFETCH(double, chokeOhm);
        QFETCH(bool, measured);
        QFETCH(bool, lineFigures);
        QFETCH(QStringList, openings);
        CompletedCheck check = testing::SeriesRcCheck(14.2, 2.75, 0.026);
        check.figures = givenFigures();
        check.surroundings.feedLine.lengthM = feedLineM;
        check.surroundings.feedLine.chokeOhm = chokeOhm;
        check.feedLine.FeedLineRadiatedShare = 80;
        if (lineFigures) {
            check.withFeedLine.FullwaveTotalResistance = 3.5;
            check.withFeedLine.FullwaveRadiatedResistance = 1.96;
            check.withFeedLine.FullwaveCoilLossResistance = 1.54;
            check.withFeedLine.FullwaveOtherLossResistance = 0;
            check.withFeedLine.FullwaveEfficiency = 56;
            check.withFeedLine.FullwaveQ = 50;
        }
        // The theory's sentence needs figures this fixture leaves out: the list's end is the
        // rest.
        const QStringList said =
            FullwaveSentences(check, examples::B, examples::Calculated(examples::B), 100,
                              measured ? std::optional(70.0) : std::nullopt, ",");
        QCOMPARE(said.size(), openings.size());
        for (qsizetype i = 0; i < said.size(); ++i)
            QVERIFY2(said[i].startsWith(openings[i]), qPrintable(said[i]));
    }

    // Example B on the engine, in free space and over average soil: the efficiency is the
    // radiation's share of the total, the parts sum to the total, the power's parts to the
    // power, within 1 % (the sentences' three digits).
    void exampleBAddsUp_data() {
        QTest::addColumn<Surroundings>("surroundings");
        QTest::newRow("free space") << Surroundings{};
        QTest::newRow("average soil at 5 m") << Surroundings{Ground::AverageSoil, 5};
        // The braid radiates, so the parts of the antenna with it must add up as well.
        QTest::newRow("5 m of feed line hanging free")
            << Surroundings{Ground::FreeSpace, 0, FeedLine{5}};
    }
    void exampleBAddsUp() {
        DRIMVALE_SKIP_WITHOUT_ENGINE();
        QFETCH(Surroundings, surroundings);
        const DesignResults results = examples::Calculated(examples::B);
        const FullwaveResult result = RunFullwaveCheck("B", examples::B, results, surroundings);
        QVERIFY2(result.failure == FullwaveFailure::None, qPrintable(result.message));
        const FullwaveFigures& figures =
            surroundings.feedLine.present() ? result.withFeedLine : result.figures;
        const QString efficiency = EfficiencySentence(figures, ",");
        const std::vector<double> e = numbersIn(efficiency);
        QCOMPARE(e.size(), std::size_t(5));
        const double percent = e[0], total = e[1], radiated = e[2], coil = e[3], other = e[4];
        QVERIFY2(near(radiated + coil + other, total, 0.01), qPrintable(efficiency));
        QVERIFY2(near(percent, 100 * radiated / total, 0.01), qPrintable(efficiency));
        QCOMPARE(other > 0, surroundings.ground == Ground::AverageSoil);

        // B's measured 180 kHz: a Q of 78.9 against the check's, the rest unexplained where
        // the check's Q is higher.
        const QString power = PowerSentences(figures, 100, 14200 / 180.0, 180, ",");
        const std::vector<double> p = numbersIn(power);
        QCOMPARE(power.contains("Измеренная"), *figures.FullwaveQ > 14200 / 180.0);
        const double unexplained = power.contains("Измеренная") ? p[p.size() - 2] : 0;
        const double ground = surroundings.ground == Ground::AverageSoil ? p[3] : 0;
        QVERIFY2(near(p[1] + p[2] + ground + unexplained, 100, 0.01), qPrintable(power));
    }
};

QTEST_GUILESS_MAIN(TestFullwaveVerdict)
#include "test_fullwave_verdict.moc"
