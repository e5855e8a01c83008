// SPDX-License-Identifier: MIT
// Replacing a file's content safely: the report, the design sheet and every other file the
// programs write go through here.
#pragma once

#include <QByteArray>
#include <QString>

#include <stdexcept>

namespace drimvale {

// The file could not be created or written; the message names it and gives the reason.
class FileError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// Writes `bytes` to the file `path`, creating it or replacing it; a failure never damages the
// file that was there. A regular file is replaced by a new one written beside it, which takes
// over its permission bits and (where the process may) its owner and group. A file with other
// names, or in a folder that cannot take the new one, is rewritten in place once the space for
// the new content is reserved. Devices and pipes are written to; symbolic links are followed.
// Throws FileError.
void SaveTextFile(const QString& path, const QByteArray& bytes);

} // namespace drimvale
