// SPDX-License-Identifier: MIT
// Figures as a builder measures and winds them: lengths to what a rule reads, turns in the
// fractions a winding stops at. Plain C++, no Qt.
#pragma once

#include <string>
#include <string_view>

namespace drimvale {

// A length in millimetres to 0.5 mm above 20 mm ("325,5", "120"), to 0.1 mm from 1 mm
// ("12,3"), two significant digits below ("0,34"); no trailing ",0".
std::string WorkshopLength(double mm, std::string_view decimalSeparator);

// Turns to the nearest quarter with its fraction sign ("22¾", "3", "½"); a count under an
// eighth of a turn, or not a count at all, with two decimals as the report writes it.
std::string WorkshopTurns(double turns, std::string_view decimalSeparator);

} // namespace drimvale
