// SPDX-License-Identifier: MIT
#include "series_rlc.h"

#include <cmath>
#include <numbers>

namespace drimvale::testing {

std::complex<double> SeriesRlc::impedance(double mhz) const {
    using std::numbers::pi;
    const double w0 = 2 * pi * resonanceMhz * 1e6, w = 2 * pi * mhz * 1e6;
    const double inductance = q * resistance / w0;
    const double capacitance = 1 / (w0 * w0 * inductance);
    return {resistance, w * inductance - 1 / (w * capacitance)};
}

std::pair<double, double> SeriesRlc::vswr2Band() const {
    const double y = 1 / (std::numbers::sqrt2 * q);
    const double root = std::sqrt(1 + y * y / 4);
    return {resonanceMhz * (root - y / 2), resonanceMhz * (root + y / 2)};
}

QByteArray TouchstoneSweep(const SeriesRlc& antenna, double startMhz, double stepMhz, int count) {
    QByteArray file = "! synthetic series RLC\n# MHz S RI R 50\n";
    for (int i = 0; i < count; ++i) {
        const double f = startMhz + i * stepMhz;
        const std::complex<double> z = antenna.impedance(f);
        const std::complex<double> reflection = (z - 50.0) / (z + 50.0);
        file += QByteArray::number(f, 'g', 17) + ' ' +
                QByteArray::number(reflection.real(), 'g', 17) + ' ' +
                QByteArray::number(reflection.imag(), 'g', 17) + '\n';
    }
    return file;
}

namespace {

// Nagaoka's coefficient exactly, by the complete elliptic integrals (Grover, "Inductance
// Calculations", 1946): k = D / sqrt(D^2 + l^2),
// K_N = 4 / (3 pi k') [(k'^2 / k^2)(K(k) - E(k)) + E(k) - k].
double nagaoka(double lengthOverDiameter) {
    const double k = 1 / std::sqrt(1 + lengthOverDiameter * lengthOverDiameter);
    const double kc = std::sqrt(1 - k * k);
    const double bigK = std::comp_ellint_1(k), bigE = std::comp_ellint_2(k);
    return 4 / (3 * std::numbers::pi * kc) * (kc * kc / (k * k) * (bigK - bigE) + bigE - k);
}

// A coil of `n` turns, mm: the current sheet less Rosa's round-wire corrections (the turns'
// own at radio frequency, 3/2 - ln(2p/d), and the mutual one's leading terms), uH; and
// Medhurst's fit of its own capacitance, pF.
double inductanceUh(double n, double diameterMm, double pitchMm, double wireMm) {
    using std::numbers::pi;
    const double a = diameterMm / 2000, l = n * pitchMm / 1000, mu0 = 4e-7 * pi;
    const double mutual = std::log(2 * pi) - 1.5 - std::log(n) / (6 * n) - 0.33084236 / n;
    const double rosa = 1.5 - std::log(2 * pitchMm / wireMm) + mutual;
    return 1e6 * mu0 * (pi * a * a * n * n * nagaoka(l / (2 * a)) / l - a * n * rosa);
}

double ownCapacitancePf(double n, double diameterMm, double pitchMm) {
    const double l = n * pitchMm / 10, d = diameterMm / 10;
    return 0.1126 * l + 0.08 * d + 0.27 * d * std::sqrt(d / l);
}

} // namespace

double BuiltResonanceMhz(const DesignInputs& inputs, const DesignResults& results,
                         double builtTurns) {
    using std::numbers::pi;
    const auto l = [&](double n) {
        return inductanceUh(n, inputs.TurnDiameter, inputs.WindingPitch, inputs.WireDiameter);
    };
    const auto c = [&](double n) {
        return ownCapacitancePf(n, inputs.TurnDiameter, inputs.WindingPitch);
    };
    // uH x pF = 1e-18 s^2.
    const double w = 2 * pi * inputs.Frequency;
    const double across = 1e6 / (w * w * l(results.Turns)) - c(results.Turns);
    return 1e3 / (2 * pi * std::sqrt(l(builtTurns) * (across + c(builtTurns))));
}

} // namespace drimvale::testing
