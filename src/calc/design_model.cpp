// SPDX-License-Identifier: MIT
#include "design_model.h"

#include "design_steps.h"
#include "extended.h"

namespace drimvale {

void Calculate(double Frequency, double CylinderDiameterCm, double LengthRatio,
               double MeasuredBandwidth, double WireDiameter, double WindingPitch,
               double TurnDiameterCm, double CapacitiveFactor, DesignResults& results) {
    CalculateIn<Extended>(Frequency, CylinderDiameterCm, LengthRatio, MeasuredBandwidth,
                          WireDiameter, WindingPitch, TurnDiameterCm, CapacitiveFactor, results);
}

double MillimetresToCentimetres(double millimetres) {
    return MillimetresToCentimetresIn<Extended>(millimetres);
}

void CalculateDesign(const DesignInputs& in, DesignResults& results) {
    Calculate(in.Frequency, MillimetresToCentimetres(in.CylinderDiameter), in.LengthRatio,
              in.MeasuredBandwidth, in.WireDiameter, in.WindingPitch,
              MillimetresToCentimetres(in.TurnDiameter), in.CapacitiveFactor, results);
}

bool PitchBelowWireDiameter(const DesignInputs& inputs) {
    return inputs.WindingPitch < inputs.WireDiameter;
}

// Their meanings as the manual's table gives them.
#define DRIMVALE_RESULT(name, unit, description)                                                   \
    DesignResultField {                                                                            \
#name, &DesignResults::name, unit, "", "", FigureDigits::TwoDecimals, description          \
    }

constexpr std::array<DesignResultField, 25> DesignResultFields{{
    DRIMVALE_RESULT(Capacitance, "pF", "antenna capacitance"),
    DRIMVALE_RESULT(Reactance, "ohm", "antenna reactance"),
    DRIMVALE_RESULT(Bandwidth, "kHz", "3 dB bandwidth"),
    DRIMVALE_RESULT(QFactor, "", "Q"),
    DRIMVALE_RESULT(TotalLength, "cm", "overall length"),
    DRIMVALE_RESULT(TotalLengthMeters, "m", "overall length"),
    DRIMVALE_RESULT(LengthToWavelength, "%", "overall length to wavelength"),
    DRIMVALE_RESULT(RadiationResistance, "ohm", "from the measured bandwidth"),
    DRIMVALE_RESULT(CalculationError, "%", "calculation error"),
    DRIMVALE_RESULT(TurnsPerCm, "1/cm", "turns per centimetre"),
    DRIMVALE_RESULT(WireToCylinderCapacitance, "pF", "wire to cylinder"),
    DRIMVALE_RESULT(CoilCapacitance, "pF", "tuning coil capacitance"),
    DRIMVALE_RESULT(Inductance, "uH", "tuning coil inductance"),
    DRIMVALE_RESULT(Turns, "", "tuning coil turns"),
    DRIMVALE_RESULT(CoilLength, "mm", "tuning coil length"),
    DRIMVALE_RESULT(WireLength, "cm", "tuning coil wire length"),
    DRIMVALE_RESULT(LossResistance, "ohm", "RF loss resistance"),
    DRIMVALE_RESULT(Efficiency, "%", "antenna efficiency"),
    DRIMVALE_RESULT(Losses, "dB", "antenna losses"),
    DRIMVALE_RESULT(PhasingWireLength, "cm", "phasing coil wire length"),
    DRIMVALE_RESULT(PhasingWireLengthMeters, "m", "phasing coil wire length"),
    DRIMVALE_RESULT(PhasingTurns, "", "phasing coil turns"),
    DRIMVALE_RESULT(ArmHorizontal, "cm", "flat variant: horizontal arm"),
    DRIMVALE_RESULT(ArmVertical, "cm", "flat variant: vertical arm"),
    DRIMVALE_RESULT(ArmSpacing, "cm", "flat variant: arm spacing"),
}};
static_assert(HoldsEveryFigureOnce(DesignResultFields, 0));

#undef DRIMVALE_RESULT

} // namespace drimvale
