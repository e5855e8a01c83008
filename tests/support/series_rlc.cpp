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

double BuiltResonanceMhz(const DesignInputs& inputs, const DesignResults& results,
                         double builtTurns) {
    const auto inductance = [&](double n) {
        const double d = inputs.TurnDiameter / 25.4, p = inputs.WindingPitch / 25.4;
        return d * d * n * n / (18 * d + 40 * n * p);
    };
    return inputs.Frequency * std::sqrt(inductance(results.Turns) / inductance(builtTurns));
}

} // namespace drimvale::testing
