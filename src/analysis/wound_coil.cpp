// SPDX-License-Identifier: MIT
#include "wound_coil.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <limits>
#include <numbers>

namespace drimvale {

namespace {

using std::numbers::pi;

constexpr double Mu0 = 4e-7 * pi;               // H/m
constexpr double CopperResistivity = 1.7241e-8; // ohm m, annealed copper at 20 C (IACS)

// Rosa's corrections for a winding of round wire against the current sheet (Rosa, Bull. Bur.
// Standards 2, 1906; in the form of Knight, "Solenoid inductance calculation"): the turns'
// self-inductance, 3/2 - ln(2 p / d) at radio frequency, where the skin effect leaves no
// internal inductance (Rosa's 5/4 holds for direct current), and their mutual inductance,
// Knight's asymptotic series for Rosa's tabulated B, 0 for one turn and 0.3379 for many.
double selfCorrection(const CoilWinding& w) {
    return 1.5 - std::log(2 * w.pitchMm / w.wireDiameterMm);
}

double mutualCorrection(double turns) {
    const double n = turns, n3 = n * n * n;
    return std::log(2 * pi) - 1.5 - std::log(n) / (6 * n) - 0.33084236 / n - 1 / (120 * n3) +
           1 / (504 * n3 * n * n) - 0.0011923 / (n3 * n3 * n) + 0.0005068 / (n3 * n3 * n3);
}

// Medhurst, "H.F. resistance and self-capacitance of single-layer solenoids", Wireless
// Engineer 24, 1947, Table 5: the coil's resistance over its wire's straight, at frequencies
// where the skin depth is small against the wire (his coils of 30-50 turns). Columns the
// length over diameter, rows the wire diameter over pitch from 0.1 to 1; read between them
// linearly in both, the proximity effect vanishing as the spacing grows, longer coils as the
// last column.
constexpr std::array<double, 11> TableLengthOverDiameter{0,   0.2, 0.4, 0.6, 0.8, 1.0,
                                                         2.0, 4.0, 6.0, 8.0, 10.0};
constexpr std::array<std::array<double, 11>, 10> TableFactor{{
    {1.02, 1.02, 1.03, 1.03, 1.03, 1.04, 1.04, 1.05, 1.05, 1.05, 1.05}, // 0.1
    {1.07, 1.08, 1.08, 1.10, 1.10, 1.11, 1.13, 1.15, 1.16, 1.16, 1.17}, // 0.2
    {1.16, 1.19, 1.21, 1.22, 1.23, 1.24, 1.28, 1.32, 1.34, 1.34, 1.35}, // 0.3
    {1.26, 1.29, 1.33, 1.38, 1.42, 1.45, 1.50, 1.54, 1.56, 1.57, 1.58}, // 0.4
    {1.44, 1.48, 1.54, 1.60, 1.64, 1.67, 1.74, 1.78, 1.80, 1.81, 1.83}, // 0.5
    {1.74, 1.77, 1.83, 1.89, 1.92, 1.94, 1.98, 2.01, 2.03, 2.08, 2.10}, // 0.6
    {2.12, 2.20, 2.28, 2.38, 2.44, 2.47, 2.32, 2.27, 2.29, 2.34, 2.37}, // 0.7
    {2.74, 2.83, 2.97, 3.10, 3.20, 3.17, 2.74, 2.60, 2.60, 2.62, 2.65}, // 0.8
    {3.73, 3.84, 3.99, 4.11, 4.17, 4.10, 3.36, 3.05, 2.92, 2.90, 2.93}, // 0.9
    {5.31, 5.45, 5.65, 5.80, 5.80, 5.55, 4.10, 3.54, 3.31, 3.20, 3.23}, // 1.0
}};

// The factor of row `row` (0 for 0.1) at the length over diameter `x`.
double factorInRow(std::size_t row, double x) {
    const auto& lengths = TableLengthOverDiameter;
    x = std::clamp(x, lengths.front(), lengths.back());
    std::size_t column = 1;
    while (column + 1 < lengths.size() && lengths[column] < x)
        ++column;
    const double t = (x - lengths[column - 1]) / (lengths[column] - lengths[column - 1]);
    return TableFactor[row][column - 1] +
           t * (TableFactor[row][column] - TableFactor[row][column - 1]);
}

} // namespace

CoilWinding WindingOf(const DesignInputs& inputs) {
    return {inputs.TurnDiameter, inputs.WindingPitch, inputs.WireDiameter};
}

double NagaokaCoefficient(double lengthOverDiameter) {
    // Lundin, "A handbook formula for the inductance of a single-layer circular coil", Proc.
    // IEEE 73(9), 1985.
    auto f1 = [](double x) { return (1 + 0.383901 * x + 0.017108 * x * x) / (1 + 0.258952 * x); };
    auto f2 = [](double x) { return 0.093842 * x + 0.002029 * x * x - 0.000801 * x * x * x; };
    const double x = lengthOverDiameter;
    if (x >= 1)
        return f1(1 / (x * x)) - 4 / (3 * pi * x);
    return 2 * x / pi * ((std::log(4 / x) - 0.5) * f1(x * x) + f2(x * x));
}

double MedhurstProximityFactor(double lengthOverDiameter, double wireOverPitch) {
    // No factor for what is no winding: a size that is not a number would index no row.
    if (std::isnan(lengthOverDiameter) || std::isnan(wireOverPitch))
        return std::numeric_limits<double>::quiet_NaN();
    const double rows = double(TableFactor.size());
    const double position = std::clamp(wireOverPitch, 0.0, 1.0) * rows; // 1 for the first row
    if (position <= 1)
        return 1 + position * (factorInRow(0, lengthOverDiameter) - 1);
    // Between the rows of below / 10 and the next.
    const auto below = std::size_t(std::min(std::floor(position), rows - 1));
    const double low = factorInRow(below - 1, lengthOverDiameter);
    return low + (position - double(below)) * (factorInRow(below, lengthOverDiameter) - low);
}

double WoundInductanceUh(const CoilWinding& w, double turns) {
    const double radius = w.turnDiameterMm / 2000, length = turns * w.pitchMm / 1000;
    const double sheet = Mu0 * pi * radius * radius * turns * turns *
                         NagaokaCoefficient(length / (2 * radius)) / length;
    const double rosa = Mu0 * radius * turns * (selfCorrection(w) + mutualCorrection(turns));
    return (sheet - rosa) * 1e6;
}

double MedhurstCapacitancePf(double lengthMm, double diameterMm) {
    // Medhurst (as above) in the usual fit of his measurements:
    // C = 0.1126 l + 0.08 D + 0.27 D sqrt(D / l) pF, l the winding's length and D its
    // diameter in cm.
    const double lengthCm = lengthMm / 10, diameterCm = diameterMm / 10;
    return 0.1126 * lengthCm + 0.08 * diameterCm +
           0.27 * diameterCm * std::sqrt(diameterCm / lengthCm);
}

double WoundCapacitancePf(const CoilWinding& w, double turns) {
    return MedhurstCapacitancePf(turns * w.pitchMm, w.turnDiameterMm);
}

double WoundResonanceMhz(const CoilWinding& w, double turns, double capacitancePf) {
    // uH x pF = 1e-18 s^2.
    return 1e3 / (2 * pi *
                  std::sqrt(WoundInductanceUh(w, turns) *
                            (capacitancePf + WoundCapacitancePf(w, turns))));
}

WoundCoil WoundCoilOf(const CoilWinding& w, double turns, double mhz) {
    WoundCoil coil;
    coil.inductanceUh = WoundInductanceUh(w, turns);
    coil.capacitancePf = WoundCapacitancePf(w, turns);
    const double lengthCm = turns * w.pitchMm / 10, diameterCm = w.turnDiameterMm / 10;
    // The straight wire at radio frequency: its current in a skin delta deep,
    // R = rho l / (pi d delta) with delta = sqrt(rho / (pi f mu0)); then Medhurst's factor.
    const double wireM = turns * std::hypot(pi * w.turnDiameterMm, w.pitchMm) / 1000;
    const double skinDepthM = std::sqrt(CopperResistivity / (pi * mhz * 1e6 * Mu0));
    const double straight = CopperResistivity * wireM / (pi * w.wireDiameterMm / 1000 * skinDepthM);
    coil.resistanceOhm =
        straight * MedhurstProximityFactor(lengthCm / diameterCm, w.wireDiameterMm / w.pitchMm);
    coil.q = 2 * pi * mhz * coil.inductanceUh / coil.resistanceOhm;
    coil.selfResonanceMhz =
        1e3 / (2 * pi * std::sqrt(coil.inductanceUh) * std::sqrt(coil.capacitancePf));
    return coil;
}

WoundCoil ReportsCoilAsWound(const DesignInputs& inputs, const DesignResults& results) {
    return WoundCoilOf(WindingOf(inputs), results.Turns, inputs.Frequency);
}

namespace {

// The turns, at least one, where `reached(turns)` turns true, as it does once for good as the
// turns grow; none where it holds for one turn or not below 1e9.
template <typename Reached>
std::optional<double> turnsWhere(const CoilWinding& w, Reached reached) {
    if (!(w.turnDiameterMm > 0 && w.pitchMm > 0 && w.wireDiameterMm > 0) || reached(1.0))
        return std::nullopt;
    // Bracket by doubling, then halve.
    double low = 1, high = 2;
    while (!reached(high)) {
        if (high > 1e9)
            return std::nullopt;
        low = high;
        high *= 2;
    }
    for (int halving = 0; halving < 100; ++halving) {
        const double middle = (low + high) / 2;
        (reached(middle) ? high : low) = middle;
    }
    return (low + high) / 2;
}

} // namespace

std::optional<double> TurnsForInductance(const CoilWinding& w, double inductanceUh) {
    if (!(inductanceUh > 0))
        return std::nullopt;
    return turnsWhere(w, [&](double turns) { return WoundInductanceUh(w, turns) > inductanceUh; });
}

std::optional<double> TurnsToResonate(const CoilWinding& w, double capacitancePf, double mhz) {
    if (!(capacitancePf >= 0) || !(mhz > 0))
        return std::nullopt;
    return turnsWhere(
        w, [&](double turns) { return WoundResonanceMhz(w, turns, capacitancePf) < mhz; });
}

} // namespace drimvale
