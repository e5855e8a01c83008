// SPDX-License-Identifier: MIT
#include "random_designs.h"

#include <cmath>
#include <limits>

namespace drimvale::testing {

// Builds model inputs from one seeded generator in two ways: `anything` draws fields from six
// kinds of extreme or ordinary doubles, `plausible` draws values as a person would type them. Each
// draw advances the shared generator, so adding or reordering draws changes the designs that
// follow for a given seed.
double RandomDesigns::anyValue() {
    std::uniform_int_distribution<int> kindOf(0, 5);
    std::uniform_real_distribution<double> unit(-1, 1);
    // Powers below about 1e-308 are subnormal, and 1e308 times a factor within -1 to 1 stays
    // finite.
    std::uniform_int_distribution<int> exponent(-320, 308);
    switch (kindOf(random_)) {
    case 0:
        return 0.0;
    case 1:
        return unit(random_) * 100;
    case 2:
        return unit(random_) * std::pow(10.0, exponent(random_));
    case 3:
        return std::numeric_limits<double>::denorm_min() * (unit(random_) < 0 ? -1 : 1);
    case 4:
        return std::numeric_limits<double>::max() * unit(random_);
    default:
        // Small whole numbers make equal inputs and exact cancellations likely.
        return std::round(unit(random_) * 20);
    }
}

DesignInputs RandomDesigns::anything() {
    DesignInputs in;
    for (double* v : {&in.Frequency, &in.CylinderDiameter, &in.LengthRatio, &in.MeasuredBandwidth,
                      &in.WireDiameter, &in.WindingPitch, &in.TurnDiameter, &in.CapacitiveFactor})
        *v = anyValue();
    return in;
}

double RandomDesigns::typed(double low, double high, double step) {
    const double value = std::uniform_real_distribution<double>(low, high)(random_);
    // Divided, not multiplied by the inverse: 0.1 * 3 is not the double that "0.3" reads as.
    return std::round(value / step) / std::round(1 / step);
}

DesignInputs RandomDesigns::plausible() {
    DesignInputs in;
    in.Frequency = typed(0.1, 60, 0.001);
    in.CylinderDiameter = typed(5, 200, 0.05);
    in.LengthRatio = typed(0.5, 8, 0.01);
    in.MeasuredBandwidth = std::bernoulli_distribution(0.5)(random_) ? 0 : typed(1, 5000, 0.1);
    in.WireDiameter = typed(0.1, 5, 0.01);
    in.WindingPitch = typed(0.1, 10, 0.01);
    in.TurnDiameter =
        std::bernoulli_distribution(0.5)(random_) ? in.CylinderDiameter : typed(5, 200, 0.05);
    in.CapacitiveFactor = typed(0.5, 8, 0.01);
    return in;
}

} // namespace drimvale::testing
