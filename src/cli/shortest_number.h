// SPDX-License-Identifier: MIT
// A number's shortest round-trip text, written as std::to_chars writes it, with fixed-size
// copies only.
#pragma once

#include <cstddef>

namespace drimvale::cli {

// Room the writing needs after `out`; the text itself is at most 24 bytes
// (-2.2250738585072014e-308).
inline constexpr std::size_t ShortestNumberRoom = 48;

// Writes the text std::to_chars(out, out + ShortestNumberRoom, value) writes, and returns its
// end. The bytes after the end, within the room, are overwritten too.
//
// std::to_chars's plain form moves its digits into place with calls to memcpy of a few bytes;
// where glibc picks its AVX-512 memcpy those calls take most of a row's time. The scientific
// form makes no such call, and has the same digits: this lays them out as the plain form would.
char* WriteShortestNumber(char* out, double value);

} // namespace drimvale::cli
