// SPDX-License-Identifier: MIT
#include "number_format.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <string>

namespace drimvale {

namespace {

constexpr std::size_t SignificantDigits = 18;

// The decimal exponents of the values FormatSignificant writes in fixed notation: from
// 0,000001 to just below a thousand million, what a reader takes in at a glance.
constexpr int LowestFixedExponent = -6;
constexpr int HighestFixedExponent = 8;

// Keeps the first `kept` of a string of decimal digits, rounding half away from zero: only
// the first dropped digit decides. Returns true when a carry made the string one digit longer.
bool roundDigits(std::string& digits, std::size_t kept) {
    if (kept >= digits.size())
        return false;
    const bool up = digits[kept] >= '5';
    digits.resize(kept);
    if (!up)
        return false;
    for (auto it = digits.rbegin(); it != digits.rend(); ++it) {
        if (*it != '9') {
            ++*it;
            return false;
        }
        *it = '0';
    }
    digits.insert(digits.begin(), '1');
    return true;
}

} // namespace

std::string FormatTwoDecimals(double value, std::string_view decimalSeparator) {
    if (!std::isfinite(value)) // the model never stores one; say what it is rather than guess
        return std::isnan(value) ? "NAN" : (value < 0 ? "-INF" : "INF");

    // The exact decimal expansion (a double has at most 767 significant digits), as
    // d.ddd...e<exponent>: |value| = digits x 10^(exponent - (digits.size() - 1)).
    char buffer[800];
    std::snprintf(buffer, sizeof buffer, "%.766e", std::fabs(value));
    const std::string exact = buffer;
    const std::size_t e = exact.find('e');
    std::string digits = exact.substr(0, 1) + exact.substr(2, e - 2);
    int exponent = std::atoi(exact.c_str() + e + 1);

    if (roundDigits(digits, SignificantDigits))
        ++exponent;

    // The value in hundredths, rounded to a whole number.
    const long shift = exponent - static_cast<long>(digits.size()) + 1 + 2;
    std::string hundredths;
    if (shift >= 0) {
        hundredths = digits + std::string(static_cast<std::size_t>(shift), '0');
    } else if (static_cast<long>(digits.size()) + shift >= 0) {
        hundredths = digits;
        roundDigits(hundredths, digits.size() - static_cast<std::size_t>(-shift));
    }
    hundredths.erase(0, hundredths.find_first_not_of('0'));
    const bool zero = hundredths.empty();
    if (hundredths.size() < 3)
        hundredths.insert(0, 3 - hundredths.size(), '0');

    std::string text;
    if (std::signbit(value) && !zero)
        text += '-';
    text.append(hundredths, 0, hundredths.size() - 2);
    text += decimalSeparator;
    text.append(hundredths, hundredths.size() - 2);
    return text;
}

std::string FormatSignificant(double value, int digits, std::string_view decimalSeparator) {
    // std::to_chars: the same text whatever the process's locale. The value is first rounded
    // to its digits in scientific form, which also gives its decimal exponent.
    char text[64];
    char* end =
        std::to_chars(text, text + sizeof text, value, std::chars_format::scientific, digits - 1)
            .ptr;
    const char* const exponentMark = std::find(text, end, 'e');
    // The exponent's sign, which from_chars does not take when it is a plus.
    const char* exponentDigits = exponentMark == end ? end : exponentMark + 1;
    if (exponentDigits != end && *exponentDigits == '+')
        ++exponentDigits;
    int exponent = 0;
    std::from_chars(exponentDigits, end, exponent);
    if (value != 0 && exponentMark != end && exponent >= LowestFixedExponent &&
        exponent <= HighestFixedExponent) {
        double rounded = 0;
        std::from_chars(text, end, rounded);
        end = std::to_chars(text, text + sizeof text, rounded, std::chars_format::fixed,
                            std::max(0, digits - 1 - exponent))
                  .ptr;
        if (std::find(text, end, '.') != end) {
            while (end[-1] == '0')
                --end;
            if (end[-1] == '.')
                --end;
        }
    } else {
        end =
            std::to_chars(text, text + sizeof text, value, std::chars_format::general, digits).ptr;
    }
    std::string formatted;
    for (const char* c = text; c != end; ++c) {
        if (*c == '.')
            formatted += decimalSeparator;
        else
            formatted += *c;
    }
    return formatted;
}

std::string FormatFigure(double value, FigureDigits digits, std::string_view decimalSeparator) {
    switch (digits) {
    case FigureDigits::TwoDecimals:
        break;
    case FigureDigits::FourSignificant:
        return FormatSignificant(value, 4, decimalSeparator);
    case FigureDigits::SevenSignificant:
        return FormatSignificant(value, 7, decimalSeparator);
    }
    return FormatTwoDecimals(value, decimalSeparator);
}

std::string QuarterTurnsText(double quarters) {
    if (!std::isfinite(quarters)) // no fraction to take: say what it is
        return FormatTwoDecimals(quarters, ".");
    const double whole = std::floor(quarters / 4);
    static const char* const fractions[] = {"", "¼", "½", "¾"};
    const auto fraction = static_cast<int>(quarters - whole * 4);
    std::string text;
    if (whole > 0) {
        text.resize(static_cast<std::size_t>(std::snprintf(nullptr, 0, "%.0f", whole)));
        std::snprintf(text.data(), text.size() + 1, "%.0f", whole);
    }
    return text + fractions[fraction];
}

const char* RussianCountNoun(double count, const char* one, const char* few, const char* many) {
    const double units = std::fmod(count, 10), tens = std::fmod(count, 100);
    return units == 1 && tens != 11                               ? one
           : units >= 2 && units <= 4 && (tens < 12 || tens > 14) ? few
                                                                  : many;
}

std::string QuarterTurnsPhrase(double quarters) {
    const char* noun = std::fmod(quarters, 4) != 0
                           ? "витка"
                           : RussianCountNoun(std::floor(quarters / 4), "виток", "витка", "витков");
    return QuarterTurnsText(quarters) + " " + noun;
}

} // namespace drimvale
