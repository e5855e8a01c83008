// SPDX-License-Identifier: MIT
#include "shortest_number.h"

#include <charconv>
#include <cmath>
#include <cstring>

namespace drimvale::cli {

namespace {

// The widest stretch of digits moved at once: a mantissa has at most 17.
constexpr std::size_t DigitsCopied = 24;

// At and above 10^15 a double can be an integer past 2^53, whose fixed form std::to_chars
// writes with its exact digits rather than the shortest ones and zeros.
constexpr int LargestZeroPaddedExponent = 14;

} // namespace

char* WriteShortestNumber(char* out, double value) {
    if (!std::isfinite(value))
        return std::to_chars(out, out + ShortestNumberRoom, value).ptr;

    // "-d.ddde+XX": the sign, the first digit, the point and the others where there are
    // others, the exponent with at least two digits.
    char scientific[ShortestNumberRoom] = {};
    const char* const scientificEnd = std::to_chars(scientific, scientific + ShortestNumberRoom,
                                                    value, std::chars_format::scientific)
                                          .ptr;
    const std::size_t scientificLength = static_cast<std::size_t>(scientificEnd - scientific);
    const bool negative = scientific[0] == '-';
    const char* const mantissa = scientific + negative;
    // A double's decimal exponent has two digits or three.
    const char* const e = scientificEnd[-4] == 'e' ? scientificEnd - 4 : scientificEnd - 5;
    const int digits = mantissa[1] == '.' ? static_cast<int>(e - mantissa) - 1 : 1;
    int exponent = 0;
    std::from_chars(e + (e[1] == '+' ? 2 : 1), scientificEnd, exponent);

    // The plain form is the shorter of fixed and scientific, fixed where they are as long.
    const int fixedLength = exponent >= 0 ? std::max(digits, exponent + 1) + (digits > exponent + 1)
                                          : digits + 1 - exponent;
    if (static_cast<std::size_t>(negative + fixedLength) > scientificLength) {
        std::memcpy(out, scientific, ShortestNumberRoom);
        return out + scientificLength;
    }
    if (exponent > LargestZeroPaddedExponent)
        return std::to_chars(out, out + ShortestNumberRoom, value).ptr;

    char digitText[ShortestNumberRoom] = {};
    digitText[0] = mantissa[0];
    std::memcpy(digitText + 1, mantissa + 2, DigitsCopied);
    if (negative)
        *out++ = '-';
    if (exponent < 0) {
        // "0.", fewer than 8 zeros (or scientific is shorter), the digits.
        std::memset(out, '0', 8);
        out[1] = '.';
        std::memcpy(out + 1 - exponent, digitText, DigitsCopied);
    } else if (digits > exponent + 1) {
        std::memcpy(out, digitText, DigitsCopied);
        std::memcpy(out + exponent + 2, digitText + exponent + 1, DigitsCopied);
        out[exponent + 1] = '.';
    } else {
        std::memcpy(out, digitText, DigitsCopied);
        std::memset(out + digits, '0', LargestZeroPaddedExponent + 1);
    }
    return out + fixedLength;
}

} // namespace drimvale::cli
