// SPDX-License-Identifier: MIT
// The readers' reasons in Russian: every one has its translation, and the translation built
// into the library turns a reason into Russian with its values in place.
#include "measurement_reading.h"

#include <QCoreApplication>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>
#include <QTranslator>
#include <QXmlStreamReader>

#include <map>

using namespace drimvale;

namespace {

// Source text → translation, from a translation file, whatever context lupdate guessed.
std::map<QString, QString> messagesOf(const QString& path) {
    std::map<QString, QString> messages;
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return messages;
    QXmlStreamReader xml(&file);
    QString source;
    while (xml.readNextStartElement() || !xml.atEnd()) {
        if (xml.isStartElement() && xml.name() == u"source")
            source = xml.readElementText();
        else if (xml.isStartElement() && xml.name() == u"translation")
            messages[source] = xml.readElementText();
        else
            xml.readNext();
    }
    return messages;
}

} // namespace

class TestMeasurementTranslation : public QObject {
    Q_OBJECT

private slots:
    // A reason added without its Russian would reach the window in English.
    void everyReasonHasItsRussian() {
        QTemporaryDir folder;
        const QString extracted = folder.filePath("extracted.ts");
        QProcess lupdate;
        lupdate.start(DRIMVALE_LUPDATE,
                      {"-silent", "-no-obsolete", DRIMVALE_MEASUREMENT_SOURCES, "-ts", extracted});
        QVERIFY(lupdate.waitForFinished(60000));
        QCOMPARE(lupdate.exitCode(), 0);
        const auto sources = messagesOf(extracted);
        const auto russian = messagesOf(DRIMVALE_RUSSIAN_TS);
        QVERIFY(sources.size() > 20);
        for (const auto& [source, _] : sources) {
            const auto found = russian.find(source);
            QVERIFY2(found != russian.end() && !found->second.isEmpty(), qPrintable(source));
        }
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
