// SPDX-License-Identifier: MIT
#include "fullwave_circuit.h"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <stdexcept>

namespace drimvale::fullwave {

namespace {

double omegaAt(double mhz) {
    return 2 * std::numbers::pi * mhz * 1e6;
}

} // namespace

RadiatorImpedance::RadiatorImpedance(std::vector<double> mhz, std::vector<Impedance> ohms)
    : mhz_(std::move(mhz)), ohms_(std::move(ohms)) {
    if (mhz_.size() != ohms_.size() || mhz_.size() < 4 || !std::is_sorted(mhz_.begin(), mhz_.end()))
        throw std::invalid_argument("RadiatorImpedance: at least four ascending frequencies");
}

Impedance RadiatorImpedance::at(double mhz) const {
    // The four points around `mhz`, clamped to the ends.
    const auto above = std::upper_bound(mhz_.begin(), mhz_.end(), mhz);
    const std::ptrdiff_t last = std::ptrdiff_t(mhz_.size()) - 1;
    const std::ptrdiff_t first =
        std::clamp<std::ptrdiff_t>(std::distance(mhz_.begin(), above) - 2, 0, last - 3);
    double resistanceOverSquare = 0, reactanceTimesFrequency = 0;
    for (std::ptrdiff_t i = first; i < first + 4; ++i) {
        double weight = 1; // Lagrange's basis polynomial of point i
        for (std::ptrdiff_t j = first; j < first + 4; ++j)
            if (j != i)
                weight *= (mhz - mhz_[j]) / (mhz_[i] - mhz_[j]);
        resistanceOverSquare += weight * ohms_[i].real() / (mhz_[i] * mhz_[i]);
        reactanceTimesFrequency += weight * ohms_[i].imag() * mhz_[i];
    }
    return {resistanceOverSquare * mhz * mhz, reactanceTimesFrequency / mhz};
}

Impedance CoilImpedance(const Coil& coil, double designMhz, double mhz) {
    const double omega = omegaAt(mhz);
    const Impedance winding{coil.lossOhm * std::sqrt(mhz / designMhz), omega * coil.inductanceH};
    return 1.0 / (1.0 / winding + Impedance{0, omega * coil.capacitanceF});
}

Impedance WithCapacitanceAcross(Impedance radiator, double capacitanceF, double mhz) {
    return 1.0 / (1.0 / radiator + Impedance{0, omegaAt(mhz) * capacitanceF});
}

} // namespace drimvale::fullwave
