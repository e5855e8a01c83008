// SPDX-License-Identifier: MIT
#include "message_quoting.h"

#include "utf8.h"

#include <algorithm>
#include <cstdio>

namespace drimvale {

namespace {

// The code point of the valid UTF-8 sequence of `length` bytes at the start of `text`.
char32_t codePoint(std::string_view text, std::size_t length) {
    static constexpr unsigned char leadBits[] = {0, 0x7F, 0x1F, 0x0F, 0x07};
    char32_t point = static_cast<unsigned char>(text[0]) & leadBits[length];
    for (std::size_t i = 1; i < length; ++i)
        point = (point << 6) | (static_cast<unsigned char>(text[i]) & 0x3F);
    return point;
}

// Characters that act on a terminal or on how a line reads rather than show: the C0 and C1
// controls, DEL, and the invisible ones that reorder (bidirectional controls), join or hide
// text (zero-width characters) or break lines.
bool actsUnseen(char32_t c) {
    return c < 0x20 || (c >= 0x7F && c <= 0x9F) || c == 0x061C || (c >= 0x200B && c <= 0x200F) ||
           (c >= 0x2028 && c <= 0x202E) || (c >= 0x2060 && c <= 0x2069) || c == 0xFEFF;
}

} // namespace

std::string Escaped(std::string_view text, std::size_t maxBytes) {
    std::string quoted;
    const std::size_t whole = text.size();
    while (!text.empty()) {
        if (whole - text.size() >= maxBytes) {
            quoted += "…";
            break;
        }
        const std::size_t length = Utf8SequenceLength(text);
        if (length == 0 || actsUnseen(codePoint(text, length))) {
            // Byte by byte, as bytes that are not UTF-8.
            const std::size_t bytes = std::max<std::size_t>(length, 1);
            for (std::size_t i = 0; i < bytes; ++i) {
                char escape[8];
                std::snprintf(escape, sizeof escape, "\\x%02x",
                              static_cast<unsigned char>(text[i]));
                quoted += escape;
            }
            text.remove_prefix(bytes);
        } else {
            quoted += text.substr(0, length);
            text.remove_prefix(length);
        }
    }
    return quoted;
}

std::string Quoted(std::string_view text) {
    // Appended piece by piece: at -O3 GCC 12 warns falsely (-Wrestrict) of overlapping
    // copies in "\"" + std::string.
    std::string quoted = "\"";
    quoted += Escaped(text);
    quoted += '"';
    return quoted;
}

} // namespace drimvale
