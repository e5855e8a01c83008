// SPDX-License-Identifier: MIT
// The scales a drawing may take and how they are written. Plain C++, no Qt.
#pragma once

#include <string>
#include <string_view>

namespace drimvale {

// The scales a drawing may take: 1, 2 or 5 times a power of ten (1:2, 1:5, 1:10), as on paper
// a builder measures from; or any of two significant digits (1:3,8), to fill a window.
enum class ScaleSteps { OneTwoFive, TwoDigits };

// The largest scale of `steps` not above `limit` (drawing units per unit of the object); 0
// unless `limit` is positive and finite.
double ScaleAtMost(double limit, ScaleSteps steps);

// The smallest scale of `steps` above `scale`, itself a scale of `steps`.
double ScaleAbove(double scale, ScaleSteps steps);

// "1:3,8", "1:20", "2:1".
std::string ScaleText(double scale, std::string_view decimalSeparator);

} // namespace drimvale
