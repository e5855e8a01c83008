// SPDX-License-Identifier: MIT
// File names as the system's bytes. On Linux a name is any bytes, not always UTF-8; a name
// given to the program as such bytes must reach the system unchanged, not mangled into
// U+FFFD on its way through QString.
#pragma once

#include <QByteArray>
#include <QString>

#include <string_view>

namespace drimvale {

// The bytes as a QString, losing none: valid UTF-8 as its characters, every other byte as
// the lone surrogate U+DC80 + byte (the "surrogateescape" of other tools).
QString FromSystemBytes(std::string_view bytes);

// The system's bytes of a name: the inverse of FromSystemBytes, UTF-8 for any other text.
QByteArray SystemFileName(const QString& name);

} // namespace drimvale
