// SPDX-License-Identifier: MIT
// Synthetic measurements for the tests: a series RLC antenna whose resonance, band and Q are
// known in closed form, swept and written as an analyser saves it; and where an antenna
// built with other turns than its design's resonates.
#pragma once

#include "design_model.h"

#include <QByteArray>

#include <complex>
#include <utility>

namespace drimvale::testing {

// A series RLC antenna: R, resonance f0 and Q = w0 L / R.
struct SeriesRlc {
    double resistance;
    double resonanceMhz;
    double q;

    std::complex<double> impedance(double mhz) const;
    // The 2:1 band of the antenna matched to its R: where Q |f/f0 - f0/f| = 1 / sqrt 2.
    std::pair<double, double> vswr2Band() const;
};

// A sweep of `count` points from `startMhz` on, as a Touchstone S RI file against 50 ohm.
QByteArray TouchstoneSweep(const SeriesRlc& antenna, double startMhz, double stepMhz, int count);

// Where the design's antenna resonates with `builtTurns` on a coil of the design's diameter,
// pitch and wire: the capacitance across the coil is what resonates the report's turns at F,
// the coil of either turns a wound coil by the textbooks' closed forms (written out here).
double BuiltResonanceMhz(const DesignInputs& inputs, const DesignResults& results,
                         double builtTurns);

} // namespace drimvale::testing
