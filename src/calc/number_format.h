// SPDX-License-Identifier: MIT
// Showing a value with exactly two decimals, as every value of the report is shown, and the
// wording that goes with a number.
#pragma once

#include "figure_table.h"

#include <string>
#include <string_view>

namespace drimvale {

// Fixed-point text of `value` with two decimals: its exact decimal expansion rounded to
// 18 significant digits, then to two decimals, both half away from zero (0.125 gives 0,13
// while 2.675 gives 2,67, the double lying below 2.675). `decimalSeparator` stands between
// the integer and the decimals; no grouping; a hyphen-minus only on a value that does not
// round to zero; large values in full (1e20 gives 100000000000000000000,00).
std::string FormatTwoDecimals(double value, std::string_view decimalSeparator);

// `value` rounded to `digits` significant digits, for figures whose size varies too much for
// two decimals: in fixed notation from 0,000001 to below 10^9 (41720, 0,0123), otherwise with
// an exponent ("1,23e-07", "4,5e+09"). Trailing zeros are dropped; no grouping;
// `decimalSeparator` as above.
std::string FormatSignificant(double value, int digits, std::string_view decimalSeparator);

// `value` with the digits a figure's row gives it, as one of the two above.
std::string FormatFigure(double value, FigureDigits digits, std::string_view decimalSeparator);

// A number of turns to the quarter as a workshop writes it, given `quarters`, a whole number
// of quarter turns (not negative): "1¼", "½", "12", UTF-8; the whole turns in full, however
// many, without grouping; "INF" or "NAN" for a count no double holds.
std::string QuarterTurnsText(double quarters);

// The same with the noun in the form the count takes, in Russian: "1¼ витка", "12 витков",
// "21 виток"; a fraction takes the genitive singular.
std::string QuarterTurnsPhrase(double quarters);

// Which of a Russian noun's three forms goes with the whole number `count` (not negative),
// by its last two digits: `one` after 1, 21, 101 (but not 11); `few` after 2-4, 22-24 (but
// not 12-14); `many` after the rest (0, 5-20, 25...).
const char* RussianCountNoun(double count, const char* one, const char* few, const char* many);

} // namespace drimvale
