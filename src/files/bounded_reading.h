// SPDX-License-Identifier: MIT
// Reading a file that comes from outside whole, without ever waiting on it or holding more than
// a bound: a named pipe, a device or a link to /dev/zero is refused rather than read.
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

// Reads the regular file `path` (links followed) whole, if it holds at most `maxBytes`.
BoundedRead ReadRegularFile(const QString& path, qsizetype maxBytes);

} // namespace drimvale
