// Saving the report as a text file.
#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>

#include <stdexcept>

namespace drimvale {

// The file could not be created or written; the message names it and gives the reason.
class FileError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// A saved report: every line followed by CR LF (the last one too), in Windows-1251, without
// a byte-order mark; a character the code page cannot hold becomes "?".
QByteArray ReportFileBytes(const QStringList& lines);

// Writes `bytes` to the file `path`, creating it or replacing it. A regular file is replaced
// only once everything has been written and flushed, so a failure part-way leaves the old
// one as it was. Throws FileError.
void SaveTextFile(const QString& path, const QByteArray& bytes);

} // namespace drimvale
