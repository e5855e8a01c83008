// SPDX-License-Identifier: MIT
// Reading and writing whole files in the tests.
#pragma once

#include <QByteArray>
#include <QString>

namespace drimvale::testing {

// The file's bytes, or "<missing>" when it cannot be read.
QByteArray FileContents(const QString& path);
// Creates or replaces the file with `bytes`; false when it cannot.
bool WriteFile(const QString& path, const QByteArray& bytes);

} // namespace drimvale::testing
