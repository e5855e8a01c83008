// SPDX-License-Identifier: MIT
// The report as the bytes of its text file.
#pragma once

#include <QByteArray>
#include <QStringList>

namespace drimvale {

// A saved report: every line followed by CR LF (the last one too), in Windows-1251, without
// a byte-order mark; a character the code page cannot hold becomes "?".
QByteArray ReportFileBytes(const QStringList& lines);

} // namespace drimvale
