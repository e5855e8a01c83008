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

// Whether saving to a named pipe waits for a reader to open it (as a command-line tool does)
// or refuses a pipe nobody reads at once (as a window, which must not freeze, does).
enum class PipeReader { Awaited, Required };

// Writes `bytes` to the file `path`, creating it or replacing it; a failure never damages the
// file that was there. A regular file is replaced by a new one written beside it, which takes
// over its permission bits and (where the process may) its owner and group. A file with other
// names, or in a folder that cannot take the new one, is rewritten in place once the space for
// the new content is reserved. Devices and pipes are written to. Symbolic links are followed,
// except one that another user planted in a sticky folder everyone may write to (as /tmp): the
// kernel's rule for such folders. Throws FileError.
void ReplaceFileContent(const QString& path, const QByteArray& bytes,
                        PipeReader pipeReader = PipeReader::Awaited);

} // namespace drimvale
