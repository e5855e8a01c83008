// SPDX-License-Identifier: MIT
// The texts the program shows the user, and how a fault's message is shown, in a window or on
// a terminal alike.
#pragma once

#include <string>
#include <string_view>

namespace drimvale {

// The message with a full stop appended when it is not empty and its last character sorts
// after the full stop (a letter or a digit; not ".", "!" or ")"). UTF-8: a non-ASCII last
// character always sorts after it.
std::string WithFullStop(std::string_view message);

// The warning about a winding pitch below the wire diameter.
extern const std::string PitchWarningText;

} // namespace drimvale
