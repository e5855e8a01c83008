// SPDX-License-Identifier: MIT
// What the model's tests share: the stored results in the order the model computes them, and
// the worked examples.
#pragma once

#include "design_model.h"
#include "examples.h"

#include <array>

namespace drimvale::testing {

using Field = double DesignResults::*;

struct NamedField {
    const char* name;
    Field field;
};

// The results in the order the model computes them (step 1 first).
inline const std::array<NamedField, 25> stepOrder{{
    {"Capacitance", &DesignResults::Capacitance},
    {"Reactance", &DesignResults::Reactance},
    {"Bandwidth", &DesignResults::Bandwidth},
    {"QFactor", &DesignResults::QFactor},
    {"RadiationResistance", &DesignResults::RadiationResistance},
    {"CalculationError", &DesignResults::CalculationError},
    {"TurnsPerCm", &DesignResults::TurnsPerCm},
    {"WireToCylinderCapacitance", &DesignResults::WireToCylinderCapacitance},
    {"CoilCapacitance", &DesignResults::CoilCapacitance},
    {"Inductance", &DesignResults::Inductance},
    {"Turns", &DesignResults::Turns},
    {"TotalLength", &DesignResults::TotalLength},
    {"TotalLengthMeters", &DesignResults::TotalLengthMeters},
    {"LengthToWavelength", &DesignResults::LengthToWavelength},
    {"CoilLength", &DesignResults::CoilLength},
    {"WireLength", &DesignResults::WireLength},
    {"LossResistance", &DesignResults::LossResistance},
    {"Efficiency", &DesignResults::Efficiency},
    {"Losses", &DesignResults::Losses},
    {"PhasingWireLength", &DesignResults::PhasingWireLength},
    {"PhasingWireLengthMeters", &DesignResults::PhasingWireLengthMeters},
    {"PhasingTurns", &DesignResults::PhasingTurns},
    {"ArmHorizontal", &DesignResults::ArmHorizontal},
    {"ArmVertical", &DesignResults::ArmVertical},
    {"ArmSpacing", &DesignResults::ArmSpacing},
}};

inline const DesignInputs& exampleA = examples::A;
inline const DesignInputs& exampleB = examples::B;

} // namespace drimvale::testing
