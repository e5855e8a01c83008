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

#define DRIMVALE_RESULT(name, unit)                                                                \
    DesignResultField {                                                                            \
#name, &DesignResults::name, unit                                                          \
    }

const std::array<DesignResultField, 25> DesignResultFields{{
    DRIMVALE_RESULT(Capacitance, "pF"),
    DRIMVALE_RESULT(Reactance, "ohm"),
    DRIMVALE_RESULT(Bandwidth, "kHz"),
    DRIMVALE_RESULT(QFactor, ""),
    DRIMVALE_RESULT(TotalLength, "cm"),
    DRIMVALE_RESULT(TotalLengthMeters, "m"),
    DRIMVALE_RESULT(LengthToWavelength, "%"),
    DRIMVALE_RESULT(RadiationResistance, "ohm"),
    DRIMVALE_RESULT(CalculationError, "%"),
    DRIMVALE_RESULT(TurnsPerCm, "1/cm"),
    DRIMVALE_RESULT(WireToCylinderCapacitance, "pF"),
    DRIMVALE_RESULT(CoilCapacitance, "pF"),
    DRIMVALE_RESULT(Inductance, "uH"),
    DRIMVALE_RESULT(Turns, ""),
    DRIMVALE_RESULT(CoilLength, "mm"),
    DRIMVALE_RESULT(WireLength, "cm"),
    DRIMVALE_RESULT(LossResistance, "ohm"),
    DRIMVALE_RESULT(Efficiency, "%"),
    DRIMVALE_RESULT(Losses, "dB"),
    DRIMVALE_RESULT(PhasingWireLength, "cm"),
    DRIMVALE_RESULT(PhasingWireLengthMeters, "m"),
    DRIMVALE_RESULT(PhasingTurns, ""),
    DRIMVALE_RESULT(ArmHorizontal, "cm"),
    DRIMVALE_RESULT(ArmVertical, "cm"),
    DRIMVALE_RESULT(ArmSpacing, "cm"),
}};

#undef DRIMVALE_RESULT

} // namespace drimvale
