// SPDX-License-Identifier: MIT
// A single-layer air-cored coil of round copper wire as wound: its inductance, its own
// capacitance and its resistance at radio frequency, from the classical measurements and
// formulas, and the turns that give an inductance. The one coil model of everything Drimvale
// adds to the report (whose own coil formula stays the report's). Plain C++, no Qt.
#pragma once

#include "design_model.h"

#include <optional>

namespace drimvale {

// How a coil is wound: turn diameter (to the wire's centre), pitch and wire diameter, in mm.
struct CoilWinding {
    double turnDiameterMm = 0;
    double pitchMm = 0;
    double wireDiameterMm = 0;
};

// The design's tuning coil winding.
CoilWinding WindingOf(const DesignInputs& inputs);

// Nagaoka's coefficient of a current sheet `lengthOverDiameter` diameters long, by Lundin's
// closed form (within a few parts per million).
double NagaokaCoefficient(double lengthOverDiameter);

// Medhurst's ratio of a coil's resistance at high frequency to that of its wire stretched
// straight, for the winding's length over diameter and wire diameter over pitch.
double MedhurstProximityFactor(double lengthOverDiameter, double wireOverPitch);

// Medhurst's self-capacitance of a single-layer coil `lengthMm` long, `diameterMm` across, pF.
double MedhurstCapacitancePf(double lengthMm, double diameterMm);

// The coil of `turns` turns wound as `winding` says, at `mhz`.
struct WoundCoil {
    double inductanceUh = 0;
    double capacitancePf = 0; // its own, across its ends
    double resistanceOhm = 0; // at `mhz`: skin and proximity effect
    double q = 0;             // 2 pi f L / R
    double selfResonanceMhz = 0;
};
WoundCoil WoundCoilOf(const CoilWinding& winding, double turns, double mhz);

// The report's coil as it would be wound: its turns at the design's pitch and diameters, at
// the design frequency. What Drimvale adds says this of the report's coil, whose own figures
// (the model's formulas) stay the report's.
WoundCoil ReportsCoilAsWound(const DesignInputs& inputs, const DesignResults& results);

// The inductance and the own capacitance alone (the frequency enters neither).
double WoundInductanceUh(const CoilWinding& winding, double turns);
double WoundCapacitancePf(const CoilWinding& winding, double turns);

// Where `turns` resonate with `capacitancePf` across their ends and their own capacitance.
double WoundResonanceMhz(const CoilWinding& winding, double turns, double capacitancePf);
// The turns, at least one, that resonate with `capacitancePf` so at `mhz`; none where one
// turn resonates lower or the winding is not a coil.
std::optional<double> TurnsToResonate(const CoilWinding& winding, double capacitancePf, double mhz);

// The turns, at least one, whose inductance is `inductanceUh`; none where one turn has more
// or the winding is not a coil (a size not positive).
std::optional<double> TurnsForInductance(const CoilWinding& winding, double inductanceUh);

} // namespace drimvale
