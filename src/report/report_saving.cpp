#include "report_saving.h"

#include "codepages.h"

#include <QFileInfo>
#include <QSaveFile>

#include <cerrno>
#include <cstring>

namespace drimvale {

namespace {

[[noreturn]] void fail(const char* what, const QString& path, const QString& reason) {
    throw FileError(
        QStringLiteral("%1 \"%2\". %3").arg(QString::fromLatin1(what), path, reason).toStdString());
}

// The file is opened unbuffered: a buffered QSaveFile can take a short write for a
// complete one and commit a cut-off file.
template <typename File> void writeAll(File& file, const QString& path, const QByteArray& bytes) {
    errno = 0;
    if (file.write(bytes) == bytes.size())
        return;
    const int error = errno;
    // A short write leaves Qt's own error unset; the system's reason is in errno.
    fail("Cannot write file", path,
         file.error() == QFileDevice::NoError && error != 0
             ? QString::fromLocal8Bit(std::strerror(error))
             : file.errorString());
}

} // namespace

QByteArray ReportFileBytes(const QStringList& lines) {
    QString text;
    for (const QString& line : lines)
        text += line + QStringLiteral("\r\n");
    const std::string bytes = EncodeCodePage(text.toStdU16String(), CyrillicCodePage);
    return QByteArray(bytes.data(), static_cast<qsizetype>(bytes.size()));
}

void SaveTextFile(const QString& path, const QByteArray& bytes) {
    const QFileInfo target(path);
    if (target.exists() && !target.isFile() && !target.isDir()) {
        // A device or a pipe is written to, never replaced.
        QFile device(path);
        if (!device.open(QIODevice::WriteOnly | QIODevice::Unbuffered))
            fail("Cannot create file", path, device.errorString());
        writeAll(device, path, bytes);
        return;
    }
    QSaveFile file(path);
    // Where the folder cannot take a temporary file, an existing file is written in place.
    file.setDirectWriteFallback(true);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Unbuffered))
        fail("Cannot create file", path, file.errorString());
    writeAll(file, path, bytes);
    if (!file.commit())
        fail("Cannot write file", path, file.errorString());
}

} // namespace drimvale
