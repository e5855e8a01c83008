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

#define DRIMVALE_FIELD(Record, name)                                                               \
    NamedField<Record> {                                                                           \
#name, &Record::name                                                                       \
    }

const std::array<NamedField<DesignInputs>, 8> DesignInputFields{{
    DRIMVALE_FIELD(DesignInputs, Frequency),
    DRIMVALE_FIELD(DesignInputs, CylinderDiameter),
    DRIMVALE_FIELD(DesignInputs, LengthRatio),
    DRIMVALE_FIELD(DesignInputs, MeasuredBandwidth),
    DRIMVALE_FIELD(DesignInputs, WireDiameter),
    DRIMVALE_FIELD(DesignInputs, WindingPitch),
    DRIMVALE_FIELD(DesignInputs, TurnDiameter),
    DRIMVALE_FIELD(DesignInputs, CapacitiveFactor),
}};

const std::array<NamedField<DesignResults>, 25> DesignResultFields{{
    DRIMVALE_FIELD(DesignResults, Capacitance),
    DRIMVALE_FIELD(DesignResults, Reactance),
    DRIMVALE_FIELD(DesignResults, Bandwidth),
    DRIMVALE_FIELD(DesignResults, QFactor),
    DRIMVALE_FIELD(DesignResults, TotalLength),
    DRIMVALE_FIELD(DesignResults, TotalLengthMeters),
    DRIMVALE_FIELD(DesignResults, LengthToWavelength),
    DRIMVALE_FIELD(DesignResults, RadiationResistance),
    DRIMVALE_FIELD(DesignResults, CalculationError),
    DRIMVALE_FIELD(DesignResults, TurnsPerCm),
    DRIMVALE_FIELD(DesignResults, WireToCylinderCapacitance),
    DRIMVALE_FIELD(DesignResults, CoilCapacitance),
    DRIMVALE_FIELD(DesignResults, Inductance),
    DRIMVALE_FIELD(DesignResults, Turns),
    DRIMVALE_FIELD(DesignResults, CoilLength),
    DRIMVALE_FIELD(DesignResults, WireLength),
    DRIMVALE_FIELD(DesignResults, LossResistance),
    DRIMVALE_FIELD(DesignResults, Efficiency),
    DRIMVALE_FIELD(DesignResults, Losses),
    DRIMVALE_FIELD(DesignResults, PhasingWireLength),
    DRIMVALE_FIELD(DesignResults, PhasingWireLengthMeters),
    DRIMVALE_FIELD(DesignResults, PhasingTurns),
    DRIMVALE_FIELD(DesignResults, ArmHorizontal),
    DRIMVALE_FIELD(DesignResults, ArmVertical),
    DRIMVALE_FIELD(DesignResults, ArmSpacing),
}};

#undef DRIMVALE_FIELD

} // namespace drimvale
