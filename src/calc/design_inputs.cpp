// SPDX-License-Identifier: MIT
#include "design_inputs.h"

#include <algorithm>

namespace drimvale {

const std::array<DesignInputDescription, 8> DesignInputTable{{
    {"Frequency", &DesignInputs::Frequency, "frequency", "MHz", "Resonance frequency", "EC15", 0,
     "0.1", false, "Частота (МГц)  = "},
    {"CylinderDiameter", &DesignInputs::CylinderDiameter, "cylinder-diameter", "mm",
     "Diameter of each cylinder", "EC16", 1, "0.1", false, "Диаметр цилиндров (мм) ="},
    {"LengthRatio", &DesignInputs::LengthRatio, "length-ratio", "",
     "Cylinder length divided by its diameter", "EC17", 2, "0.1", false,
     "Отношение длина/диаметр (L/D) ="},
    {"MeasuredBandwidth", &DesignInputs::MeasuredBandwidth, "measured-bandwidth", "kHz",
     "3 dB bandwidth measured on the tuned antenna", "EC27", 6, "0", true,
     "Полоса пропускания BW (КГц) = "},
    {"WireDiameter", &DesignInputs::WireDiameter, "wire-diameter", "mm",
     "Diameter of the tuning-coil wire", "EC33", 3, "0.1", false, "Диаметр провода (мм) ="},
    {"WindingPitch", &DesignInputs::WindingPitch, "winding-pitch", "mm",
     "Winding pitch of the tuning coil", "EC34", 4, "0.1", false, "Шаг намотки (мм) ="},
    {"TurnDiameter", &DesignInputs::TurnDiameter, "turn-diameter", "mm",
     "Diameter of one turn of the tuning coil", "EC36", 5, "0.1", false, "Диаметр витка (мм) ="},
    {"CapacitiveFactor", &DesignInputs::CapacitiveFactor, "capacitive-factor", "",
     "Cylinder length divided by the tuning-coil length", "ECoefficent", 7, "0.1", false,
     "Емкостной фактор ="},
}};

const std::array<const DesignInputDescription*, 8>& DesignInputsInReadOrder() {
    static const std::array<const DesignInputDescription*, 8> order = [] {
        std::array<const DesignInputDescription*, 8> rows{};
        for (const DesignInputDescription& input : DesignInputTable)
            rows.at(static_cast<std::size_t>(input.readPosition)) = &input;
        return rows;
    }();
    return order;
}

const DesignInputDescription* FindDesignInput(std::string_view name) {
    const auto found = std::find_if(DesignInputTable.begin(), DesignInputTable.end(),
                                    [&](const DesignInputDescription& input) {
                                        return name == input.name || name == input.option;
                                    });
    return found == DesignInputTable.end() ? nullptr : &*found;
}

const DesignInputDescription* FindDesignInputOfField(std::string_view edit) {
    const auto found =
        std::find_if(DesignInputTable.begin(), DesignInputTable.end(),
                     [&](const DesignInputDescription& input) { return edit == input.edit; });
    return found == DesignInputTable.end() ? nullptr : &*found;
}

} // namespace drimvale
