// SPDX-License-Identifier: MIT
#include "design_verdict.h"
#include "examples.h"

#include <QTest>

using namespace drimvale;

namespace {

QString verdictOf(const DesignInputs& inputs) {
    DesignResults results;
    CalculateDesign(inputs, results);
    QStringList text;
    for (const VerdictLine& line : DesignVerdict(inputs, results, AnalyseDesign(inputs, results),
                                                 BandwidthKind::Circuit, ","))
        text << QString::fromStdString(line.text);
    return text.join('\n');
}

} // namespace

class TestDesignVerdict : public QObject {
    Q_OBJECT

private slots:
    // Example B with other measured bandwidths, worked by hand: its reactance 2079 ohm makes a
    // bandwidth of b kHz a series resistance of 2079 b / 14200 = 0.1464 b ohm against the
    // estimate's 0.0255 + 1.6596 = 1.6851 ohm (the report's turns wound: their loss by hand in
    // test_design_analysis), and a Q of 14200 / b against Chu's 8818, so a bound on the
    // efficiency of 161 / b % against the estimate's 1.51 %.
    void efficiencyStory_data() {
        QTest::addColumn<double>("bandwidth");
        QTest::addColumn<QStringList>("mustContain");
        QTest::addColumn<QStringList>("mustNotContain");
        const QString estimate = "Оценка КПД по теории: 1,51 %";
        QTest::newRow("nothing measured")
            << 0.0 << QStringList{estimate, "Полоса не измерена"}
            << QStringList{"КПД не выше", "Ожидаемый", "Измеренная полоса"};
        // 1.684 ohm; bound 14.0 %.
        QTest::newRow("consistent")
            << 11.5
            << QStringList{estimate, "согласуется с оценкой потерь: КПД около 1,5",
                           "КПД не выше 14,0", "оценка под этой границей"}
            << QStringList{"больших потерях", "меньше оценки", "Ожидаемый"};
        // 2.928 ohm: 1.243 ohm unexplained, 0.0255 / 2.928 = 0.87 %; bound 8.05 %.
        QTest::newRow("more loss, bound above the estimate")
            << 20.0
            << QStringList{"говорит о больших потерях, чем оценка: необъяснённые потери 1,24",
                           "КПД около 0,87 %", "КПД не выше 8,05", "оценка под этой границей"}
            << QStringList{"согласуется", "верна граница"};
        // 0.878 ohm: 0.81 ohm less than the estimate.
        QTest::newRow("less loss than the estimate")
            << 6.0 << QStringList{"уже, чем допускает оценка: потерь на 0,81"}
            << QStringList{"согласуется", "больших потерях", "верна граница"};
        // 26.35 ohm; bound 0.89 %, below the estimate.
        QTest::newRow("bound below the estimate")
            << 180.0
            << QStringList{"больших потерях", "КПД не выше 0,89 % — меньше оценки 1,51 %",
                           "верна граница, а не оценка"}
            << QStringList{"оценка под этой границей", "согласуется"};
    }

    void efficiencyStory() {
        QFETCH(double, bandwidth);
        QFETCH(QStringList, mustContain);
        QFETCH(QStringList, mustNotContain);
        DesignInputs inputs = examples::B;
        inputs.MeasuredBandwidth = bandwidth;
        const QString verdict = verdictOf(inputs);
        for (const QString& sentence : mustContain)
            QVERIFY2(verdict.contains(sentence), qPrintable(sentence + "\n---\n" + verdict));
        for (const QString& sentence : mustNotContain)
            QVERIFY2(!verdict.contains(sentence), qPrintable(sentence + "\n---\n" + verdict));
        // The estimate comes before anything the measurement adds.
        const qsizetype estimateAt = verdict.indexOf("Оценка КПД по теории");
        QVERIFY(estimateAt >= 0);
        QVERIFY(verdict.indexOf("Измеренная полоса") < 0 ||
                verdict.indexOf("Измеренная полоса") > estimateAt);
    }

    // Example B's factor 2 against the 100 mm / 45.54 mm = 2.20 its coil really has: within
    // 20 %, nothing said; factor 1 makes a far shorter coil, and the verdict says so.
    void capacitiveFactorAgainstTheGeometry() {
        QVERIFY(!verdictOf(examples::B).contains("емкостной коэффициент"));
        DesignInputs one = examples::B;
        one.CapacitiveFactor = 1;
        const QString verdict = verdictOf(one);
        QVERIFY2(verdict.contains("а емкостной коэффициент 1,00: модель делит на него ёмкость "
                                  "антенны") &&
                     verdict.contains("совпали бы они при коэффициенте около 2,"),
                 qPrintable(verdict));
        DesignResults results;
        CalculateDesign(examples::B, results);
        QVERIFY(QString::fromStdString(
                    CapacitiveFactorNote(examples::B, AnalyseDesign(examples::B, results), ","))
                    .contains("у этой конструкции оно 2,20"));
    }

    // The report's efficiency is named for what it is wherever it is shown beside the estimate.
    void reportEfficiencyNote() {
        DesignResults results;
        CalculateDesign(examples::B, results);
        const QString note =
            QString::fromStdString(ReportEfficiencyNote(AnalyseDesign(examples::B, results), ","));
        QVERIFY2(note.contains("допущение модели") && note.contains("Оценка КПД по теории: 1,51 %"),
                 qPrintable(note));
    }

    // The transmit power all goes somewhere: example B's measured 26.35 ohm carries
    // I^2 = 100 / 26.35 = 3.795 A^2, of which the wound coil's 1.6596 ohm takes 6.30 W and the
    // unexplained 24.67 ohm 93.6 W; without a measurement nothing is unexplained.
    void unexplainedPower() {
        const QString b = verdictOf(examples::B);
        QVERIFY(b.contains("в катушке рассеивается 6,30 Вт. Ещё 93,6"));
        QVERIFY(b.contains(" Вт уходит в необъяснённые потери (24,67 Ом): куда, расчёт не знает."));
        QVERIFY(!verdictOf(examples::A).contains("необъяснённые потери"));
    }
};

QTEST_GUILESS_MAIN(TestDesignVerdict)
#include "test_design_verdict.moc"
