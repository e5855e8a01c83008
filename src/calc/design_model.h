// SPDX-License-Identifier: MIT
// The EH antenna design model: eight inputs in, twenty-five design quantities out.
// Pure C++; no Qt, so the window, the command-line tool and the tests share it.
#pragma once

#include "figure_table.h"
#include "floating_point_fault.h"

#include <array>

namespace drimvale {

// The entered values in the units they are typed in (MHz, mm, kHz or none).
struct DesignInputs {
    double Frequency = 0;         // MHz
    double CylinderDiameter = 0;  // mm
    double LengthRatio = 0;       // cylinder length / cylinder diameter
    double MeasuredBandwidth = 0; // kHz, 0 when nothing was measured
    double WireDiameter = 0;      // mm
    double WindingPitch = 0;      // mm
    double TurnDiameter = 0;      // mm
    double CapacitiveFactor = 0;  // cylinder length / tuning-coil length
};

// The computed quantities in their stored units; declared order, not step order.
struct DesignResults {
    double Capacitance = 0;               // pF
    double Reactance = 0;                 // ohm
    double Bandwidth = 0;                 // kHz
    double QFactor = 0;                   //
    double TotalLength = 0;               // cm
    double TotalLengthMeters = 0;         // m
    double LengthToWavelength = 0;        // %
    double RadiationResistance = 0;       // ohm
    double CalculationError = 0;          // %
    double TurnsPerCm = 0;                // 1/cm
    double WireToCylinderCapacitance = 0; // pF
    double CoilCapacitance = 0;           // pF
    double Inductance = 0;                // uH
    double Turns = 0;                     //
    double CoilLength = 0;                // mm
    double WireLength = 0;                // cm
    double LossResistance = 0;            // ohm
    double Efficiency = 0;                // %
    double Losses = 0;                    // dB
    double PhasingWireLength = 0;         // cm
    double PhasingWireLengthMeters = 0;   // m
    double PhasingTurns = 0;              //
    double ArmHorizontal = 0;             // cm
    double ArmVertical = 0;               // cm
    double ArmSpacing = 0;                // cm
};

// The results by name, in declared order, for tools that list them. The window names them
// only in its report, in the report's own words (report_content.h); the inputs are described
// in design_inputs.h.
using DesignResultField = FigureRow<DesignResults, double>;
extern const std::array<DesignResultField, 25> DesignResultFields;

// Fills `results` step by step. On a fault it throws FloatingPointFault: the steps before
// the faulting one have stored their new values, that step and all later ones keep theirs.
// D and T are in centimetres.
void Calculate(double Frequency, double CylinderDiameterCm, double LengthRatio,
               double MeasuredBandwidth, double WireDiameter, double WindingPitch,
               double TurnDiameterCm, double CapacitiveFactor, DesignResults& results);

// The model's caller converts the two diameters from millimetres as the window does:
// the quotient is formed in extended precision and rounded once to double.
double MillimetresToCentimetres(double millimetres);

// Calculate() with the inputs as typed, the two diameters converted to centimetres: what the
// window's calculate command and the tool run.
void CalculateDesign(const DesignInputs& inputs, DesignResults& results);

// A winding pitch below the wire diameter cannot be wound; the user is warned, not stopped.
bool PitchBelowWireDiameter(const DesignInputs& inputs);

} // namespace drimvale
