// SPDX-License-Identifier: MIT
// Reading a typed number the way the input fields accept it.
#pragma once

#include <optional>
#include <string_view>

namespace drimvale {

// Reads `text` as a decimal number: blanks around it, an optional sign, digits with at most
// one decimal separator ("." or ",", whatever the locale), an optional exponent with "E" or
// "e". A lone separator reads as 0 and "12." as 12. Returns nothing when the text is not
// such a number. The number is converted to extended precision and then rounded to double;
// one beyond the double range throws FloatingPointFault (Overflow), one below it reads as 0.
std::optional<double> ReadNumber(std::string_view text);

// The decimal text `decimal` as strtold reads it in the C locale ("-0.125e3"), converted to
// extended precision and rounded once more to double: what ReadNumber() gives for a number.
double DecimalThroughExtended(const char* decimal);

} // namespace drimvale
