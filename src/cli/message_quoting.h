// SPDX-License-Identifier: MIT
// Text from outside (a cell, a header, an argument, a file name) shown in a message: on a
// terminal or in json it must neither act as a control sequence nor break the encoding.
#pragma once

#include <string>
#include <string_view>

namespace drimvale::cli {

// `text` with control characters, DEL and bytes that are not UTF-8 written as \xNN; all
// else as it stands.
std::string Escaped(std::string_view text);
// The same in double quotes.
std::string Quoted(std::string_view text);

} // namespace drimvale::cli
