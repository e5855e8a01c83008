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

void CalculateDesign(const DesignInputs& inputs, DesignResults& results) {
    CalculateDesignIn<Extended>(inputs, results);
}

bool PitchBelowWireDiameter(const DesignInputs& inputs) {
    return inputs.WindingPitch < inputs.WireDiameter;
}

#define DRIMVALE_RESULT(name)                                                                      \
    DesignResultField {                                                                            \
#name, &DesignResults::name                                                                \
    }

const std::array<DesignResultField, 25> DesignResultFields{{
    DRIMVALE_RESULT(Capacitance),
    DRIMVALE_RESULT(Reactance),
    DRIMVALE_RESULT(Bandwidth),
    DRIMVALE_RESULT(QFactor),
    DRIMVALE_RESULT(TotalLength),
    DRIMVALE_RESULT(TotalLengthMeters),
    DRIMVALE_RESULT(LengthToWavelength),
    DRIMVALE_RESULT(RadiationResistance),
    DRIMVALE_RESULT(CalculationError),
    DRIMVALE_RESULT(TurnsPerCm),
    DRIMVALE_RESULT(WireToCylinderCapacitance),
    DRIMVALE_RESULT(CoilCapacitance),
    DRIMVALE_RESULT(Inductance),
    DRIMVALE_RESULT(Turns),
    DRIMVALE_RESULT(CoilLength),
    DRIMVALE_RESULT(WireLength),
    DRIMVALE_RESULT(LossResistance),
    DRIMVALE_RESULT(Efficiency),
    DRIMVALE_RESULT(Losses),
    DRIMVALE_RESULT(PhasingWireLength),
    DRIMVALE_RESULT(PhasingWireLengthMeters),
    DRIMVALE_RESULT(PhasingTurns),
    DRIMVALE_RESULT(ArmHorizontal),
    DRIMVALE_RESULT(ArmVertical),
    DRIMVALE_RESULT(ArmSpacing),
}};

#undef DRIMVALE_RESULT

} // namespace drimvale
