// SPDX-License-Identifier: MIT
// The circuit around the radiator the engine solved: the tuning coil (its inductance in
// series with its loss resistance, its own capacitance across both) in series with the
// radiator, which has the wire-to-cylinder capacitance across its terminals. Exact
// complex-impedance algebra on the radiator's interpolated impedance; no second run.
#pragma once

#include <complex>
#include <optional>
#include <vector>

namespace drimvale::fullwave {

using Impedance = std::complex<double>;

// The radiator's impedance between the solved frequencies. Below its own resonance a small
// radiator's resistance grows as the square of the frequency and its reactance as the
// inverse, so R/f^2 and f*X are what is interpolated (cubic, through the four nearest
// points): both vary slowly and smoothly, and stay finite where X passes through zero.
class RadiatorImpedance {
public:
    // `mhz` ascending, at least four points, one impedance each.
    RadiatorImpedance(std::vector<double> mhz, std::vector<Impedance> ohms);
    Impedance at(double mhz) const; // within the solved range
    double lowestMhz() const { return mhz_.front(); }
    double highestMhz() const { return mhz_.back(); }
    const std::vector<double>& frequenciesMhz() const { return mhz_; }
    const std::vector<Impedance>& impedances() const { return ohms_; }

private:
    std::vector<double> mhz_;
    std::vector<Impedance> ohms_;
};

struct Coil {
    double inductanceH = 0;
    double lossOhm = 0;      // at the design frequency
    double capacitanceF = 0; // across the coil and its loss resistance
};

// The coil at `mhz`: its loss resistance grows as the square root of the frequency from the
// design frequency `designMhz` (skin effect).
Impedance CoilImpedance(const Coil& coil, double designMhz, double mhz);

// The radiator with `capacitanceF` across its terminals.
Impedance WithCapacitanceAcross(Impedance radiator, double capacitanceF, double mhz);

// Where the reactance of `impedance` (a function of MHz) first passes from negative to
// positive between `lowMhz` and `highMhz`; none where it does not.
template <typename ImpedanceAt>
std::optional<double> SeriesResonanceMhz(ImpedanceAt impedance, double lowMhz, double highMhz);

// The turns that make the coil `coilOfTurns(turns)` (at `mhz`) show the reactance
// `reactanceOhm` at `mhz`, from one turn up; none where no coil below its own resonance does.
template <typename CoilOfTurns>
std::optional<double> TurnsForReactance(double reactanceOhm, double mhz, CoilOfTurns coilOfTurns);

// Q of a series resonance at `mhz` from the slope of the reactance: Q = w X'(w) / (2 R)
// (Yaghjian and Best, IEEE Trans. Antennas Propag. 53(4), 2005, eq. 87; exact for a series RLC
// circuit at resonance).
template <typename ImpedanceAt> double SeriesResonanceQ(ImpedanceAt impedance, double mhz);

// --- templates ---

template <typename ImpedanceAt>
std::optional<double> SeriesResonanceMhz(ImpedanceAt impedance, double lowMhz, double highMhz) {
    // Fine enough steps that the coil's own resonance, where the reactance jumps from positive
    // to negative, is never mistaken for a crossing upwards.
    constexpr int Steps = 1000;
    double previousMhz = lowMhz;
    double previous = impedance(lowMhz).imag();
    for (int i = 1; i <= Steps; ++i) {
        const double mhz = lowMhz + (highMhz - lowMhz) * i / Steps;
        const double reactance = impedance(mhz).imag();
        if (previous < 0 && reactance >= 0) {
            double low = previousMhz, high = mhz;
            for (int halving = 0; halving < 60; ++halving) {
                const double middle = (low + high) / 2;
                (impedance(middle).imag() < 0 ? low : high) = middle;
            }
            return (low + high) / 2;
        }
        previousMhz = mhz;
        previous = reactance;
    }
    return std::nullopt;
}

template <typename CoilOfTurns>
std::optional<double> TurnsForReactance(double reactanceOhm, double mhz, CoilOfTurns coilOfTurns) {
    const double omega = 2 * 3.141592653589793 * mhz * 1e6;
    auto reactance = [&](double turns) {
        return CoilImpedance(coilOfTurns(turns), mhz, mhz).imag();
    };
    auto belowOwnResonance = [&](double turns) {
        const Coil coil = coilOfTurns(turns);
        return omega * omega * coil.inductanceH * coil.capacitanceF < 1;
    };
    // Below the coil's own resonance the reactance grows with the turns up to a peak just
    // short of it (the lower, the more the loss): step up by 1 %, the steps halving as they
    // near the resonance, until the reactance is reached; then halve the last step.
    double low = 1, high = 1, step = 0.01;
    if (!(reactanceOhm > 0) || reactance(high) >= reactanceOhm)
        return std::nullopt; // one turn is already too many
    while (!(reactance(high) >= reactanceOhm)) {
        low = high;
        while (!belowOwnResonance(low * (1 + step)))
            if ((step /= 2) < 1e-15)
                return std::nullopt;
        high = low * (1 + step);
        if (high > 1e7)
            return std::nullopt;
    }
    for (int halving = 0; halving < 100; ++halving) {
        const double middle = (low + high) / 2;
        (reactance(middle) < reactanceOhm ? low : high) = middle;
    }
    return (low + high) / 2;
}

template <typename ImpedanceAt> double SeriesResonanceQ(ImpedanceAt impedance, double mhz) {
    const double stepMhz = mhz * 1e-4;
    const double slope =
        (impedance(mhz + stepMhz).imag() - impedance(mhz - stepMhz).imag()) / (2 * stepMhz);
    return mhz * slope / (2 * impedance(mhz).real());
}

} // namespace drimvale::fullwave
