// SPDX-License-Identifier: MIT
#include "fullwave_fixture.h"

#include <numbers>

namespace drimvale::testing {

fullwave::CompletedCheck SeriesRcCheck(double designMhz, double capacitancePf, double ohmsAtDesign,
                                       fullwave::Surroundings surroundings) {
    constexpr int Points = 26;
    std::vector<double> mhz;
    std::vector<fullwave::Impedance> ohms;
    for (int i = 0; i < Points; ++i) {
        const double f = designMhz * (0.5 + 2.5 * i / (Points - 1));
        const double ratio = f / designMhz;
        mhz.push_back(f);
        ohms.emplace_back(ohmsAtDesign * ratio * ratio,
                          -1 / (2 * std::numbers::pi * f * 1e6 * capacitancePf * 1e-12));
    }
    return {surroundings, {}, fullwave::RadiatorImpedance(std::move(mhz), std::move(ohms)), {}, {}};
}

} // namespace drimvale::testing
