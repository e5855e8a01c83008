// How a fault's message is shown to the user, in a window or on a terminal.
#pragma once

#include <string>
#include <string_view>

namespace drimvale {

// The message with a full stop appended when it is not empty and its last character sorts
// after the full stop (a letter or a digit; not ".", "!" or ")"). UTF-8: a non-ASCII last
// character always sorts after it.
std::string WithFullStop(std::string_view message);

} // namespace drimvale
