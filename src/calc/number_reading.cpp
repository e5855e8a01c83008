// SPDX-License-Identifier: MIT
#include "number_reading.h"

#include "extended.h"
#include "floating_point_fault.h"

#include <cmath>
#include <string>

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

} // namespace

std::optional<double> ReadNumber(std::string_view text) {
    std::size_t begin = 0, end = text.size();
    while (begin < end && isBlank(text[begin]))
        ++begin;
    while (end > begin && isBlank(text[end - 1]))
        --end;

    std::string canonical;
    std::size_t i = begin;
    if (i < end && (text[i] == '+' || text[i] == '-'))
        canonical += text[i++];

    // strtold wants a digit in the mantissa, and a lone separator means 0: a leading zero
    // changes no number.
    canonical += '0';
    bool mantissa = false, separator = false;
    for (; i < end && (isDigit(text[i]) || isSeparator(text[i])); ++i) {
        if (isSeparator(text[i])) {
            if (separator)
                return std::nullopt;
            separator = true;
            canonical += '.';
        } else {
            canonical += text[i];
        }
        mantissa = true;
    }
    if (!mantissa)
        return std::nullopt;

    if (i < end && (text[i] == 'e' || text[i] == 'E')) {
        canonical += 'e';
        ++i;
        if (i < end && (text[i] == '+' || text[i] == '-'))
            canonical += text[i++];
        const std::size_t digits = i;
        for (; i < end && isDigit(text[i]); ++i)
            canonical += text[i];
        if (i == digits)
            return std::nullopt;
    }
    if (i != end)
        return std::nullopt;

    // The checked text, rewritten with ".", is read in extended precision and rounded once
    // more to double, as the model rounds its results.
    const double value = Extended::fromDecimal(canonical.c_str()).toDouble();
    if (std::isinf(value))
        throw FloatingPointFault(FloatingPointFault::Kind::Overflow);
    return value;
}

} // namespace drimvale
