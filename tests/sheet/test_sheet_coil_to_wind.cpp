// SPDX-License-Identifier: MIT
// Example B's sheet tells the builder one coil to wind wherever it speaks of the tuning coil:
// the first page, the drawing, the wiring page and the former's marking strip; the report's
// 22.77 turns only as the model's. With a full-wave check that is the check's coil, without
// one the model's with the warning that nothing confirmed it.
#include "design_sheet.h"
#include "examples.h"
#include "files.h"
#include "fullwave_fixture.h"
#include "sheet_fixture.h"

#include <QGuiApplication>
#include <QProcess>
#include <QTest>

using namespace drimvale;

class TestSheetCoilToWind : public QObject {
    Q_OBJECT

private slots:
    void sameTurnsEverywhere_data() {
        QTest::addColumn<bool>("checked");
        QTest::addColumn<QString>("turns");
        QTest::addColumn<QString>("lengthMm");
        // The check's 29.19 turns to the quarter at the 2 mm pitch; the model's 22.77.
        QTest::newRow("checked") << true << "29¼"
                                 << "58,50";
        QTest::newRow("no check") << false << "22¾"
                                  << "45,50";
    }
    void sameTurnsEverywhere() {
        QFETCH(bool, checked);
        QFETCH(QString, turns);
        QFETCH(QString, lengthMm);
        SheetDesign b = testing::CalculatedSheet(examples::B);
        if (checked) {
            fullwave::CompletedCheck check =
                testing::SeriesRcCheck(b.inputs.Frequency, 2.75, 0.0283);
            check.figures.FullwaveResonance = 16.6;
            check.figures.FullwaveTurnsForResonance = 29.19;
            check.figures.FullwaveInductanceForResonance = 3.21;
            b.fullwave = check;
        }
        const QString pdf = QString(DRIMVALE_RENDER_DIR) + "/sheet-B-coil-" +
                            (checked ? "checked" : "unchecked") + ".pdf";
        QVERIFY(testing::WriteFile(pdf, SheetPdf(b)));
        QString text = testing::PdfText(pdf);
        QVERIFY2(!text.isEmpty(), "pdftotext failed");

        const QString firstPage =
            checked ? "Катушкадлянамотки" + QString("Намотайте29¼витка(3,21мкГн,длинанамотки58,5мм)"
                                                    ":снимиантеннапополноволновойпроверкерезонирует"
                                                    "на14,2МГц.Поформулемодели22¾витка(резонанс≈"
                                                    "16,6МГц).")
                    : "Катушкадлянамотки" + QString("Виткинепроверены"
                                                    "полноволновымрасчётом:22¾виткапоформуле"
                                                    "модели.Такиеантенныобычнорезонируютвыше"
                                                    "расчётнойчастоты");
        // Each where it belongs, as often: the wiring of both variants.
        const std::pair<QString, qsizetype> wanted[] = {
            {firstPage, 1},
            {"Катушканастройки:витков" + turns + ",шаг2мм", 1},           // the drawing
            {"Катушканастройки:витков" + turns + ",шаг2,00мм,провод", 2}, // the wiring
            {"Полосадлинойснамотку," + lengthMm + "мм", 1},               // the strip
            {"конец:витков" + turns, 1},                                  // its last mark
        };
        for (const auto& [part, times] : wanted) {
            QVERIFY2(text.count(part) == times, qPrintable(part));
            text.remove(part);
        }
        // What is left gives the report's turns only as the model's: its own line and, with a
        // check, the full-wave table's model column.
        text.remove("Количествовитков=22,77");
        QCOMPARE(text.count("22,77"), checked ? 1 : 0);
        QVERIFY(!text.contains("22¾"));
        // One case named, once.
        QVERIFY(!text.contains("Намотайте") && !text.contains("Виткинепроверены"));
        QVERIFY(!text.contains("29,25"));

        QProcess render;
        render.start("pdftoppm", {"-png", "-r", "60", pdf, pdf.chopped(4)});
        QVERIFY(render.waitForFinished(60000));
    }
};

QTEST_MAIN(TestSheetCoilToWind)
#include "test_sheet_coil_to_wind.moc"
