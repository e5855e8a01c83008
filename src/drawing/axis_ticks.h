// SPDX-License-Identifier: MIT
// Tidy numbers for axes and scales: tick values of 1, 2 or 5 times a power of ten, and their
// text with just the decimals the step needs. Plain C++, no Qt.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace drimvale {

// The largest 1, 2 or 5 times a power of ten not above `limit`; 0 unless `limit` is positive
// and finite.
double NiceNumberAtMost(double limit);

// Decimals that write a tidy number (1, 2 or 5 times a power of ten) exactly: 0 for 50,
// 1 for 0.5.
int DecimalsOf(double niceNumber);

struct AxisTicks {
    double step = 0;            // between neighbours; 0 for a single value
    int decimals = 0;           // decimals that tell neighbours apart
    std::vector<double> values; // ascending, all within the range
};

// At most `maxCount` (at least 2) tidy values within [low, high], as many as fit; the ends
// may come in either order. A range of one point gives that point; a range that is not
// finite, too wide for a double, or too narrow for ten significant digits to tell its ticks
// apart gives none.
AxisTicks TidyTicks(double low, double high, int maxCount);

// `value` in fixed notation with `decimals` decimals and `decimalSeparator` before them; a
// value that shows as zero has no sign.
std::string TickText(double value, int decimals, std::string_view decimalSeparator);

} // namespace drimvale
