// SPDX-License-Identifier: MIT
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

// Writes `bytes` to the file `path`, creating it or replacing it; a failure never damages the
// file that was there. A regular file is replaced by a new one written beside it, which takes
// over its permission bits and (where the process may) its owner and group. A file with other
// names, or in a folder that cannot take the new one, is rewritten in place once the space for
// the new content is reserved. Devices and pipes are written to; symbolic links are followed.
// Throws FileError.
void SaveTextFile(const QString& path, const QByteArray& bytes);

} // namespace drimvale
