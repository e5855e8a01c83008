// Text from outside (a cell, a header, an argument, a file name) shown in a message: on a
// terminal or in json it must neither act as a control sequence nor break the encoding.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace drimvale::cli {

// The length of the valid UTF-8 sequence at the start of `text`; 0 when it does not start
// with one (or is empty).
std::size_t Utf8SequenceLength(std::string_view text);

// `text` with control characters, DEL and bytes that are not UTF-8 written as \xNN; all
// else as it stands.
std::string Escaped(std::string_view text);
// The same in double quotes.
std::string Quoted(std::string_view text);

} // namespace drimvale::cli
