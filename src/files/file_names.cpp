// SPDX-License-Identifier: MIT
#include "file_names.h"

#include "utf8.h"

namespace drimvale {

namespace {
constexpr char16_t EscapedByteBase = 0xDC00; // bytes 0x80..0xFF become U+DC80..U+DCFF
}

QString FromSystemBytes(std::string_view bytes) {
    QString name;
    while (!bytes.empty()) {
        const std::size_t length = Utf8SequenceLength(bytes);
        if (length > 0)
            name += QString::fromUtf8(bytes.data(), static_cast<qsizetype>(length));
        else
            name += QChar(char16_t(EscapedByteBase + static_cast<unsigned char>(bytes[0])));
        bytes.remove_prefix(length > 0 ? length : 1);
    }
    return name;
}

QByteArray SystemFileName(const QString& name) {
    QByteArray bytes;
    qsizetype textStart = 0; // of the run of ordinary text before an escaped byte
    for (qsizetype i = 0; i < name.size(); ++i) {
        const char16_t unit = name[i].unicode();
        if (unit < EscapedByteBase + 0x80 || unit > EscapedByteBase + 0xFF)
            continue;
        bytes += name.mid(textStart, i - textStart).toUtf8();
        bytes += static_cast<char>(unit - EscapedByteBase);
        textStart = i + 1;
    }
    return bytes + name.mid(textStart).toUtf8();
}

} // namespace drimvale
