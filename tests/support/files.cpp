// SPDX-License-Identifier: MIT
#include "files.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTest>
#include <QXmlStreamReader>

#include <chrono>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace drimvale::testing {

QByteArray FileContents(const QString& path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("<missing>");
}

QString PdfText(const QString& path) {
    QProcess text;
    text.start("pdftotext", {"-enc", "UTF-8", path, "-"});
    if (!text.waitForFinished(60000) || text.exitStatus() != QProcess::NormalExit ||
        text.exitCode() != 0)
        return {};
    static const QRegularExpression space("\\s");
    return QString::fromUtf8(text.readAllStandardOutput()).remove(space);
}

std::map<QString, QString> TranslationsIn(const QString& tsPath) {
    std::map<QString, QString> messages;
    QFile file(tsPath);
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

std::map<QString, QString> MarkedForTranslation(const QString& lupdate,
                                                const QStringList& sources) {
    QTemporaryDir folder;
    const QString extracted = folder.filePath("extracted.ts");
    QProcess process;
    process.start(lupdate,
                  QStringList{"-silent", "-no-obsolete"} + sources + QStringList{"-ts", extracted});
    if (!process.waitForFinished(60000) || process.exitStatus() != QProcess::NormalExit ||
        process.exitCode() != 0)
        return {};
    return TranslationsIn(extracted);
}

UntranslatedTexts WithoutTranslation(const QString& lupdate, const QStringList& sources,
                                     const QString& tsPath) {
    const auto marked = MarkedForTranslation(lupdate, sources);
    const auto translated = TranslationsIn(tsPath);
    UntranslatedTexts untranslated{{}, marked.size()};
    for (const auto& [source, _] : marked)
        if (const auto found = translated.find(source);
            found == translated.end() || found->second.isEmpty())
            untranslated.texts << source;
    return untranslated;
}

bool WriteFile(const QString& path, const QByteArray& bytes) {
    QFile file(path);
    return file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size();
}

namespace {

// Waits five seconds; false where the test is done first.
bool patientUnlessDone(const std::atomic<bool>& done) {
    for (int wait = 0; wait < 100 && !done; ++wait)
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
    return !done;
}

} // namespace

RescuedPipe::RescuedPipe(const QString& path, Rescue rescue) {
    const QByteArray name = QFile::encodeName(path);
    made_ = ::mkfifo(name.constData(), 0600) == 0;
    if (made_)
        rescue_ = std::thread([this, name, rescue] {
            if (patientUnlessDone(done_))
                rescue(name, done_);
        });
}

RescuedPipe::~RescuedPipe() {
    done_ = true;
    if (rescue_.joinable())
        rescue_.join();
}

PipeWithoutReader::PipeWithoutReader(const QString& path)
    : RescuedPipe(path, [](const QByteArray& name, const std::atomic<bool>& done) {
          // Opened without waiting, which lets a waiting writer on; read until the test is done.
          const int reader = ::open(name.constData(), O_RDONLY | O_NONBLOCK);
          char buffer[4096];
          while (reader >= 0 && (::read(reader, buffer, sizeof buffer) > 0 || !done))
              std::this_thread::sleep_for(std::chrono::milliseconds(1));
          ::close(reader);
      }) {}

PipeWithoutWriter::PipeWithoutWriter(const QString& path)
    : RescuedPipe(path, [](const QByteArray& name, const std::atomic<bool>&) {
          // Opened without waiting, which lets a waiting reader on to the end of the file.
          ::close(::open(name.constData(), O_WRONLY | O_NONBLOCK));
      }) {}

void AddNotRegularFileRows() {
    QTest::addColumn<QString>("kind");
    for (const char* kind : {"named pipe", "link to /dev/zero", "folder"})
        QTest::newRow(kind) << QString(kind);
}

NotRegularFile::NotRegularFile(const QString& kind, const QString& path) {
    if (kind == "named pipe")
        made_ = pipe_.emplace(path).made();
    else if (kind == "link to /dev/zero")
        made_ = QFile::link("/dev/zero", path);
    else if (kind == "folder")
        made_ = QDir().mkdir(path);
}

} // namespace drimvale::testing
