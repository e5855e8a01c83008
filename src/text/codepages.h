// SPDX-License-Identifier: MIT
// Windows code pages: the program's texts are Windows-1251, saved reports are written in it,
// and rich-text documents name the code pages of their bytes by number.
#pragma once

#include <string>
#include <string_view>

namespace drimvale {

constexpr int CyrillicCodePage = 1251;
constexpr int WesternCodePage = 1252;

// Decodes `bytes` of Windows code page `codePage` (single- or double-byte, e.g. 1251 or 932)
// to UTF-16. A byte sequence the code page does not define becomes U+FFFD; a code page the
// system cannot convert is read as 1252.
std::u16string DecodeCodePage(std::string_view bytes, int codePage);

// Encodes `text` in code page `codePage`; a character it cannot hold becomes "?".
std::string EncodeCodePage(std::u16string_view text, int codePage);

} // namespace drimvale
