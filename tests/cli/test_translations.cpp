// SPDX-License-Identifier: MIT
#include "cli_text.h"
#include "design_analysis.h"
#include "design_inputs.h"
#include "files.h"

#include <QLocale>
#include <QTest>
#include <QTranslator>

using namespace drimvale;

class TestTranslations : public QObject {
    Q_OBJECT

private slots:
    // Every text the tool's code marks for translation, and the full-wave check's and the
    // measurement reader's messages it prints, has its Russian: a message added without one would
    // reach a Russian user in English.
    void everyMessageHasItsRussian() {
        const auto sources = testing::MarkedForTranslation(
            DRIMVALE_LUPDATE, {DRIMVALE_CLI_SOURCES, DRIMVALE_FULLWAVE_SOURCES});
        const auto russian = testing::TranslationsIn(DRIMVALE_RUSSIAN_TS);
        QVERIFY(sources.size() > 40);
        for (const auto& [source, _] : sources) {
            const auto found = russian.find(source);
            QVERIFY2(found != russian.end() && !found->second.isEmpty(), qPrintable(source));
        }
    }

    // The inputs' descriptions and the bandwidth definitions' help are translated where the
    // help is made, not where they are written, so no tool finds them there.
    void theTablesHaveTheirRussianToo() {
        QTranslator translator;
        QVERIFY(translator.load(QLocale(QLocale::Russian), "drimvale-calc", "_", ":/translations"));
        QStringList texts;
        for (const DesignInputDescription& input : DesignInputTable)
            texts << input.description;
        for (const BandwidthDefinition& definition : BandwidthDefinitions)
            texts << definition.help;
        for (const QString& text : texts)
            QVERIFY2(!translator.translate("DrimvaleCalc", text.toUtf8()).isEmpty(),
                     qPrintable(text));
    }
};

QTEST_GUILESS_MAIN(TestTranslations)
#include "test_translations.moc"
