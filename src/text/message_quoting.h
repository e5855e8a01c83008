// SPDX-License-Identifier: MIT
// Text from outside (a cell, a header, an argument, a file name) shown in a message: on a
// terminal or in json it must neither act as a control sequence nor break the encoding.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace drimvale {

// The most of a text a message shows: a cell of a batch may be a megabyte long.
constexpr std::size_t MaxEchoedBytes = 256;

// `text` with the bytes of control characters (C0, DEL, C1), of bidirectional, zero-width and
// line-separating characters, and bytes that are not UTF-8 written as \xNN; all else as it
// stands. Past its first `maxBytes` bytes it is cut short with "…".
std::string Escaped(std::string_view text, std::size_t maxBytes = MaxEchoedBytes);
// The same in double quotes.
std::string Quoted(std::string_view text);

} // namespace drimvale
