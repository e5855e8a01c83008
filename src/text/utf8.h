// SPDX-License-Identifier: MIT
// Telling valid UTF-8 from other bytes.
#pragma once

#include <cstddef>
#include <string_view>

namespace drimvale {

// The length of the valid UTF-8 sequence (RFC 3629) at the start of `text`; 0 when it does
// not start with one, or is empty.
std::size_t Utf8SequenceLength(std::string_view text);

} // namespace drimvale
