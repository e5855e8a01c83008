// SPDX-License-Identifier: MIT
// The readers' reasons in Russian: every one has its translation, and the translation built
// into the library turns a reason into Russian with its values in place.
#include "files.h"
#include "measurement_reading.h"

#include <QCoreApplication>
#include <QTest>
#include <QTranslator>

using namespace drimvale;

class TestMeasurementTranslation : public QObject {
    Q_OBJECT

private slots:
    // A reason added without its Russian would reach the window in English.
    void everyReasonHasItsRussian() {
        const auto untranslated = testing::WithoutTranslation(
            DRIMVALE_LUPDATE, {DRIMVALE_MEASUREMENT_SOURCES}, DRIMVALE_RUSSIAN_TS);
        QVERIFY(untranslated.marked > 20);
        QVERIFY2(untranslated.texts.isEmpty(), qPrintable(untranslated.texts.join('\n')));
    }

    // The readers ask under one context, whatever lupdate guesses from their code.
    void theBuiltInTranslationSaysTheReasons() {
        QTranslator translator;
        QVERIFY(translator.load(":/translations/drimvale-measurement_ru.qm"));
        QVERIFY(QCoreApplication::installTranslator(&translator));
        const MeasurementReading reading =
            ReadTouchstone("# MHz S RI R 50\n14.0 0.1 0.2\n14.0 0 0\n");
        QCoreApplication::removeTranslator(&translator);
        const auto* error = std::get_if<MeasurementError>(&reading);
        QVERIFY(error);
        QCOMPARE(error->line, 3);
        QCOMPARE(error->reason, QString("частота 14 измерена повторно (впервые в строке 2)"));
    }
};

QTEST_GUILESS_MAIN(TestMeasurementTranslation)
#include "test_measurement_translation.moc"
