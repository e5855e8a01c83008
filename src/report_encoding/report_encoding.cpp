// SPDX-License-Identifier: MIT
#include "report_encoding.h"

#include "codepages.h"

#include <string>

namespace drimvale {

// Joins the lines into one text, encodes it in a single call and copies the bytes out with their
// length given explicitly.
QByteArray ReportFileBytes(const QStringList& lines) {
    QString text;
    for (const QString& line : lines)
        text += line + QStringLiteral("\r\n");
    const std::string bytes = EncodeCodePage(text.toStdU16String(), CyrillicCodePage);
    return QByteArray(bytes.data(), static_cast<qsizetype>(bytes.size()));
}

} // namespace drimvale
