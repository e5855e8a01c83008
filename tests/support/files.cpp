// SPDX-License-Identifier: MIT
#include "files.h"

#include <QFile>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>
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

bool WriteFile(const QString& path, const QByteArray& bytes) {
    QFile file(path);
    return file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size();
}

PipeWithoutReader::PipeWithoutReader(const QString& path) {
    const QByteArray name = QFile::encodeName(path);
    made_ = ::mkfifo(name.constData(), 0600) == 0;
    if (!made_)
        return;
    rescue_ = std::thread([this, name] {
        for (int wait = 0; wait < 100 && !done_; ++wait)
            std::this_thread::sleep_for(std::chrono::milliseconds(50));
        if (done_)
            return;
        // Opened without waiting, which lets a waiting writer on; read until the test is done.
        const int reader = ::open(name.constData(), O_RDONLY | O_NONBLOCK);
        char buffer[4096];
        while (reader >= 0 && (::read(reader, buffer, sizeof buffer) > 0 || !done_))
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        ::close(reader);
    });
}

PipeWithoutReader::~PipeWithoutReader() {
    done_ = true;
    if (rescue_.joinable())
        rescue_.join();
}

} // namespace drimvale::testing
