// SPDX-License-Identifier: MIT
#include "number_reading.h"

#include "extended.h"
#include "floating_point_fault.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <limits>
#include <string>
#include <vector>

namespace drimvale {

namespace {

bool isDigit(char c) {
    return c >= '0' && c <= '9';
}
bool isBlank(char c) {
    return c == ' ';
}
bool isSeparator(char c) {
    return c == '.' || c == ',';
}

// The extended significand has 64 bits, so every power of ten up to 10^27 (5^27 < 2^64) is
// exact in it, and so is every integer that reaches it exactly through long double.
constexpr int MaxExactPowerOfTen = 27;
constexpr int MaxExactSignificandDigits = std::min(std::numeric_limits<long double>::digits10, 19);
// Exponents are followed this far, far beyond any that leads to the exact path.
constexpr long MaxTrackedExponent = 100'000;

const Extended& powerOfTen(int exponent) {
    static const std::vector<Extended> powers = [] {
        std::vector<Extended> table;
        for (int k = 0; k <= MaxExactPowerOfTen; ++k)
            table.push_back(Extended::fromDecimal(("1e" + std::to_string(k)).c_str()));
        return table;
    }();
    return powers[static_cast<std::size_t>(exponent)];
}

// The text without the blanks around it.
std::string_view withoutBlanks(std::string_view text) {
    std::size_t begin = 0, end = text.size();
    while (begin < end && isBlank(text[begin]))
        ++begin;
    while (end > begin && isBlank(text[end - 1]))
        --end;
    return text.substr(begin, end - begin);
}

// The digits as significand x 10^scale, as long as they fit the significand exactly; zeros
// after the last other digit are only counted, in `trailingZeros`.
struct Mantissa {
    std::uint64_t significand = 0;
    long significandDigits = 0, trailingZeros = 0, scale = 0;
    bool fitsSignificand = true;
};

// The digits and the one separator from `i` on, `i` left after them; nothing where there are
// none, or a second separator.
std::optional<Mantissa> readMantissa(std::string_view text, std::size_t& i) {
    Mantissa m;
    bool mantissa = false, separator = false;
    for (; i < text.size() && (isDigit(text[i]) || isSeparator(text[i])); ++i) {
        mantissa = true;
        if (isSeparator(text[i])) {
            if (separator)
                return std::nullopt;
            separator = true;
            continue;
        }
        if (separator)
            --m.scale;
        const int digit = text[i] - '0';
        if (digit == 0 && m.significand == 0)
            continue; // a leading zero
        if (digit == 0) {
            ++m.trailingZeros;
            continue;
        }
        if (m.significandDigits + m.trailingZeros + 1 > MaxExactSignificandDigits) {
            m.fitsSignificand = false;
            continue;
        }
        for (; m.trailingZeros > 0; --m.trailingZeros, ++m.significandDigits)
            m.significand *= 10;
        m.significand = m.significand * 10 + static_cast<std::uint64_t>(digit);
        ++m.significandDigits;
    }
    if (!mantissa)
        return std::nullopt;
    return m;
}

// The exponent's value, held at MaxTrackedExponent (and then not `tracked`) beyond it.
struct Exponent {
    long value = 0;
    bool tracked = true;
};

// The exponent from `i` on where there is one ("E" or "e", a sign, digits), `i` left after
// it; 0 where there is none, nothing where its digits are missing.
std::optional<Exponent> readExponent(std::string_view text, std::size_t& i) {
    Exponent exponent;
    if (i >= text.size() || (text[i] != 'e' && text[i] != 'E'))
        return exponent;
    ++i;
    const bool negative = i < text.size() && text[i] == '-';
    if (i < text.size() && (text[i] == '+' || text[i] == '-'))
        ++i;
    const std::size_t digits = i;
    for (; i < text.size() && isDigit(text[i]); ++i) {
        exponent.value = exponent.value * 10 + (text[i] - '0');
        if (exponent.value > MaxTrackedExponent) {
            exponent.value = MaxTrackedExponent;
            exponent.tracked = false;
        }
    }
    if (i == digits)
        return std::nullopt;
    if (negative)
        exponent.value = -exponent.value;
    return exponent;
}

// significand x 10^power, both exact in extended: one multiplication or division rounds it
// once, to the same value strtold gives for the text. Rounding to nearest is the same either
// side of zero, so the sign is put on at the end. Nothing where they are not both exact.
std::optional<double> exactValue(const Mantissa& m, const Exponent& exponent, bool negative) {
    const long power = m.scale + m.trailingZeros + exponent.value;
    if (!m.fitsSignificand || !exponent.tracked || std::labs(power) > MaxExactPowerOfTen)
        return std::nullopt;
    const Extended exactSignificand = static_cast<long double>(m.significand);
    const Extended& exactPower = powerOfTen(static_cast<int>(std::labs(power)));
    const double value =
        (power >= 0 ? exactSignificand * exactPower : exactSignificand / exactPower).toDouble();
    return negative ? -value : value;
}

// The checked text, rewritten with "." and a leading zero (strtold wants a digit in the
// mantissa, and a lone separator means 0), through strtold.
double valueThroughStrtold(std::string_view unsignedText, bool negative) {
    std::string canonical;
    if (negative)
        canonical += '-';
    canonical += '0';
    for (const char c : unsignedText)
        canonical += isSeparator(c) ? '.' : c;
    const double value = DecimalThroughExtended(canonical.c_str());
    if (std::isinf(value))
        throw FloatingPointFault(FloatingPointFault::Kind::Overflow);
    return value;
}

} // namespace

double DecimalThroughExtended(const char* decimal) {
    return Extended::fromDecimal(decimal).toDouble();
}

std::optional<double> ReadNumber(std::string_view text) {
    const std::string_view number = withoutBlanks(text);
    std::size_t i = 0;
    const bool negative = i < number.size() && number[i] == '-';
    if (i < number.size() && (number[i] == '+' || number[i] == '-'))
        ++i;
    const std::string_view unsignedText = number.substr(i);

    const std::optional<Mantissa> mantissa = readMantissa(number, i);
    if (!mantissa)
        return std::nullopt;
    const std::optional<Exponent> exponent = readExponent(number, i);
    if (!exponent || i != number.size())
        return std::nullopt;

    if (mantissa->significand == 0)
        return negative ? -0.0 : 0.0;
    if (const std::optional<double> exact = exactValue(*mantissa, *exponent, negative))
        return exact;
    return valueThroughStrtold(unsignedText, negative);
}

} // namespace drimvale
