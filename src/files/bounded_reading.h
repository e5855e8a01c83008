// SPDX-License-Identifier: MIT
// Reading a file that comes from outside whole, without ever waiting on it to open or holding
// more than a bound: a device or a link to /dev/zero is refused rather than read, and so is a
// pipe, unless its writer is awaited.
#pragma once

#include <QByteArray>
#include <QString>

namespace drimvale {

enum class ReadProblem {
    None,
    CannotOpen, // reason: the system's
    NotRegular, // a folder, a named pipe, a device, a socket
    TooLarge,   // longer than the bound
    CannotRead, // reason: the system's
};

struct BoundedRead {
    ReadProblem problem = ReadProblem::None;
    QString reason;   // the system's words, for CannotOpen and CannotRead
    QByteArray bytes; // the whole file where there is no problem
};

// Whether a pipe is read to its writer's end (as a command-line tool reads `<(…)`; a named
// pipe nobody writes to reads as empty at once) or refused with the other files that are not
// regular (as a window, which must not freeze, does).
enum class PipeWriter { Awaited, Refused };

// Reads the regular file `path` (links followed) whole, if it holds at most `maxBytes`.
BoundedRead ReadRegularFile(const QString& path, qsizetype maxBytes,
                            PipeWriter pipeWriter = PipeWriter::Refused);

} // namespace drimvale
