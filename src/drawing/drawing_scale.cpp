// SPDX-License-Identifier: MIT
#include "drawing_scale.h"

#include "axis_ticks.h"
#include "number_format.h"

#include <cmath>

namespace drimvale {

namespace {

// A tenth of the power of ten at or below `value`: the step of its second digit.
double secondDigit(double value) {
    return std::pow(10.0, std::floor(std::log10(value) + 1e-12) - 1);
}

} // namespace

double ScaleAtMost(double limit, ScaleSteps steps) {
    if (steps == ScaleSteps::OneTwoFive)
        return NiceNumberAtMost(limit);
    if (!(limit > 0) || !std::isfinite(limit))
        return 0;
    // Enlargements round their ratio down, reductions the denominator up, to two digits.
    if (limit >= 1) {
        const double unit = secondDigit(limit);
        return std::floor(limit / unit * (1 + 1e-12)) * unit;
    }
    const double denominator = 1 / limit;
    const double unit = secondDigit(denominator);
    return 1 / (std::ceil(denominator / unit * (1 - 1e-12)) * unit);
}

double ScaleAbove(double scale, ScaleSteps steps) {
    if (steps == ScaleSteps::OneTwoFive)
        return NiceNumberAtMost(scale * 2.6); // 1 to 2, 2 to 5, 5 to 10
    if (scale >= 1 - 1e-12) {
        const double unit = secondDigit(scale);
        return (std::round(scale / unit) + 1) * unit;
    }
    const double denominator = 1 / scale;
    const double unit = secondDigit(denominator);
    const double digits = std::round(denominator / unit) - 1; // 10 to 99
    return 1 / (digits >= 10 ? digits * unit : 9.9 * unit);
}

std::string ScaleText(double scale, std::string_view decimalSeparator) {
    return scale >= 1 ? FormatSignificant(scale, 2, decimalSeparator) + ":1"
                      : "1:" + FormatSignificant(1 / scale, 2, decimalSeparator);
}

} // namespace drimvale
