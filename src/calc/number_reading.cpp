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

} // namespace

double DecimalThroughExtended(const char* decimal) {
    return Extended::fromDecimal(decimal).toDouble();
}

std::optional<double> ReadNumber(std::string_view text) {
    std::size_t begin = 0, end = text.size();
    while (begin < end && isBlank(text[begin]))
        ++begin;
    while (end > begin && isBlank(text[end - 1]))
        --end;

    std::size_t i = begin;
    const bool negative = i < end && text[i] == '-';
    if (i < end && (text[i] == '+' || text[i] == '-'))
        ++i;
    const std::size_t unsignedBegin = i;

    // The digits as significand x 10^scale, as long as they fit the significand exactly;
    // zeros after the last other digit are only counted, in `trailingZeros`.
    std::uint64_t significand = 0;
    long significandDigits = 0, trailingZeros = 0, scale = 0;
    bool fitsSignificand = true, mantissa = false, separator = false;
    for (; i < end && (isDigit(text[i]) || isSeparator(text[i])); ++i) {
        mantissa = true;
        if (isSeparator(text[i])) {
            if (separator)
                return std::nullopt;
            separator = true;
            continue;
        }
        if (separator)
            --scale;
        const int digit = text[i] - '0';
        if (digit == 0 && significand == 0)
            continue; // a leading zero
        if (digit == 0) {
            ++trailingZeros;
            continue;
        }
        if (significandDigits + trailingZeros + 1 > MaxExactSignificandDigits) {
            fitsSignificand = false;
            continue;
        }
        for (; trailingZeros > 0; --trailingZeros, ++significandDigits)
            significand *= 10;
        significand = significand * 10 + static_cast<std::uint64_t>(digit);
        ++significandDigits;
    }
    if (!mantissa)
        return std::nullopt;

    long exponent = 0;
    bool exponentTracked = true;
    if (i < end && (text[i] == 'e' || text[i] == 'E')) {
        ++i;
        const bool negativeExponent = i < end && text[i] == '-';
        if (i < end && (text[i] == '+' || text[i] == '-'))
            ++i;
        const std::size_t digits = i;
        for (; i < end && isDigit(text[i]); ++i) {
            exponent = exponent * 10 + (text[i] - '0');
            if (exponent > MaxTrackedExponent) {
                exponent = MaxTrackedExponent;
                exponentTracked = false;
            }
        }
        if (i == digits)
            return std::nullopt;
        if (negativeExponent)
            exponent = -exponent;
    }
    if (i != end)
        return std::nullopt;

    if (significand == 0)
        return negative ? -0.0 : 0.0;
    // significand x 10^power, both exact in extended: one multiplication or division rounds
    // it once, to the same value strtold gives for the text. Rounding to nearest is the same
    // either side of zero, so the sign is put on at the end.
    const long power = scale + trailingZeros + exponent;
    if (fitsSignificand && exponentTracked && std::labs(power) <= MaxExactPowerOfTen) {
        const Extended exactSignificand = static_cast<long double>(significand);
        const Extended& exactPower = powerOfTen(static_cast<int>(std::labs(power)));
        const double value =
            (power >= 0 ? exactSignificand * exactPower : exactSignificand / exactPower).toDouble();
        return negative ? -value : value;
    }

    // Otherwise the checked text, rewritten with "." and a leading zero (strtold wants a
    // digit in the mantissa, and a lone separator means 0), goes through strtold.
    std::string canonical;
    if (negative)
        canonical += '-';
    canonical += '0';
    for (std::size_t c = unsignedBegin; c < end; ++c)
        canonical += isSeparator(text[c]) ? '.' : text[c];
    const double value = DecimalThroughExtended(canonical.c_str());
    if (std::isinf(value))
        throw FloatingPointFault(FloatingPointFault::Kind::Overflow);
    return value;
}

} // namespace drimvale
