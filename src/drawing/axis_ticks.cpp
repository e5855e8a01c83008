// SPDX-License-Identifier: MIT
#include "axis_ticks.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

namespace drimvale {

int DecimalsOf(double niceNumber) {
    if (!(niceNumber > 0) || !std::isfinite(niceNumber))
        return 0;
    return std::max(0, -static_cast<int>(std::floor(std::log10(niceNumber) + 1e-9)));
}

double NiceNumberAtMost(double limit) {
    if (!(limit > 0) || !std::isfinite(limit))
        return 0;
    const double power = std::pow(10.0, std::floor(std::log10(limit)));
    // log10 may land a hair off at exact powers of ten; the loop takes the largest that fits.
    double best = 0;
    for (double mantissa : {0.5, 1.0, 2.0, 5.0, 10.0})
        if (mantissa * power <= limit * (1 + 1e-12))
            best = mantissa * power;
    return best;
}

AxisTicks TidyTicks(double low, double high, int maxCount) {
    AxisTicks ticks;
    if (!std::isfinite(low) || !std::isfinite(high))
        return ticks;
    if (low > high)
        std::swap(low, high);
    const double span = high - low;
    if (!std::isfinite(span))
        return ticks;
    if (span == 0) {
        ticks.values = {low};
        // Three significant digits.
        ticks.decimals = DecimalsOf(NiceNumberAtMost(std::fabs(low))) + 2;
        return ticks;
    }
    maxCount = std::max(maxCount, 2);
    // The smallest tidy step that keeps the count within bounds: (span / step) + 1 ticks at
    // most.
    double step = NiceNumberAtMost(span / (maxCount - 1));
    for (int widen = 0; widen < 4 && std::floor(high / step) - std::ceil(low / step) + 1 > maxCount;
         ++widen)
        step = NiceNumberAtMost(step * 2.5);
    // A step below this share of the values leaves too few digits to tell ticks apart: a
    // range a few units in the last place wide has no axis.
    constexpr double NarrowestRelativeStep = 1e-10;
    if (!(step > 0) || step < NarrowestRelativeStep * std::max(std::fabs(low), std::fabs(high)))
        return ticks;
    ticks.step = step;
    ticks.decimals = DecimalsOf(step);
    // Far below 2^53 steps from zero (see above), so first + i counts exactly.
    const double first = std::ceil(low / step);
    const double last = std::floor(high / step);
    for (int i = 0; i < maxCount && first + i <= last; ++i)
        ticks.values.push_back((first + i) * step);
    return ticks;
}

std::string TickText(double value, int decimals, std::string_view decimalSeparator) {
    const int precision = std::max(decimals, 0);
    std::string text(static_cast<std::size_t>(std::snprintf(nullptr, 0, "%.*f", precision, value)),
                     '\0');
    std::snprintf(text.data(), text.size() + 1, "%.*f", precision, value);
    if (text.starts_with('-') && text.find_first_not_of("-0.") == std::string::npos)
        text.erase(0, 1);
    if (const auto point = text.find('.'); point != std::string::npos)
        text.replace(point, 1, decimalSeparator);
    return text;
}

} // namespace drimvale
