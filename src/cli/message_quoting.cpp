// SPDX-License-Identifier: MIT
#include "message_quoting.h"

#include "utf8.h"

#include <cstdio>

namespace drimvale::cli {

std::string Escaped(std::string_view text) {
    std::string quoted;
    const std::size_t whole = text.size();
    while (!text.empty()) {
        if (whole - text.size() >= MaxEchoedBytes) {
            quoted += "…";
            break;
        }
        const std::size_t length = Utf8SequenceLength(text);
        const auto first = static_cast<unsigned char>(text[0]);
        if (length == 0 || first < 0x20 || first == 0x7F) {
            char escape[8];
            std::snprintf(escape, sizeof escape, "\\x%02x", first);
            quoted += escape;
            text.remove_prefix(1);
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

} // namespace drimvale::cli
