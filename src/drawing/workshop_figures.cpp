// SPDX-License-Identifier: MIT
#include "workshop_figures.h"

#include "axis_ticks.h"
#include "number_format.h"

#include <cmath>

namespace drimvale {

std::string WorkshopLength(double mm, std::string_view decimalSeparator) {
    if (!std::isfinite(mm) || std::fabs(mm) < 1)
        return FormatSignificant(mm, 2, decimalSeparator);
    const double step = std::fabs(mm) > 20 ? 0.5 : 0.1;
    const double rounded = std::round(mm / step) * step;
    const bool whole = std::fabs(rounded - std::round(rounded)) < step / 4;
    return TickText(rounded, whole ? 0 : 1, decimalSeparator);
}

std::string WorkshopTurns(double turns, std::string_view decimalSeparator) {
    // Beyond a double's quarter turns, the number as it is.
    if (!(turns >= 0.125) || !std::isfinite(turns * 4))
        return FormatTwoDecimals(turns, decimalSeparator);
    return QuarterTurnsText(std::round(turns * 4));
}

} // namespace drimvale
