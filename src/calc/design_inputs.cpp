// SPDX-License-Identifier: MIT
#include "design_inputs.h"

#include <algorithm>

namespace drimvale {

const std::array<DesignInputDescription, 8> DesignInputTable{{
    {"Frequency", &DesignInputs::Frequency, "frequency", "MHz", "Resonance frequency", false},
    {"CylinderDiameter", &DesignInputs::CylinderDiameter, "cylinder-diameter", "mm",
     "Diameter of each cylinder", false},
    {"LengthRatio", &DesignInputs::LengthRatio, "length-ratio", "",
     "Cylinder length divided by its diameter", false},
    {"MeasuredBandwidth", &DesignInputs::MeasuredBandwidth, "measured-bandwidth", "kHz",
     "3 dB bandwidth measured on the tuned antenna", true},
    {"WireDiameter", &DesignInputs::WireDiameter, "wire-diameter", "mm",
     "Diameter of the tuning-coil wire", false},
    {"WindingPitch", &DesignInputs::WindingPitch, "winding-pitch", "mm",
     "Winding pitch of the tuning coil", false},
    {"TurnDiameter", &DesignInputs::TurnDiameter, "turn-diameter", "mm",
     "Diameter of one turn of the tuning coil", false},
    {"CapacitiveFactor", &DesignInputs::CapacitiveFactor, "capacitive-factor", "",
     "The model takes the coil's own capacitance as the antenna capacitance divided by it; "
     "meant as cylinder length over tuning-coil length",
     false},
}};

const DesignInputDescription* FindDesignInput(std::string_view name) {
    const auto found = std::find_if(DesignInputTable.begin(), DesignInputTable.end(),
                                    [&](const DesignInputDescription& input) {
                                        return name == input.name || name == input.option;
                                    });
    return found == DesignInputTable.end() ? nullptr : &*found;
}

} // namespace drimvale
