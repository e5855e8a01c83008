// SPDX-License-Identifier: MIT
#include "design_inputs.h"

#include <algorithm>

namespace drimvale {

namespace {

// An input's row: its label holds its unit, and the sheet writes it as the report does.
constexpr DesignInputDescription input(const char* name, double DesignInputs::*member,
                                       const char* option, const char* unit, FigureWords label,
                                       const char* description, bool optional) {
    return {
        {name, member, unit, label, "", FigureDigits::TwoDecimals, description}, option, optional};
}

} // namespace

constexpr std::array<DesignInputDescription, 8> DesignInputTable{{
    input("Frequency", &DesignInputs::Frequency, "frequency", "MHz",
          "Частота (МГц)  = ", "Resonance frequency", false),
    input("CylinderDiameter", &DesignInputs::CylinderDiameter, "cylinder-diameter", "mm",
          "Диаметр цилиндров (мм) =", "Diameter of each cylinder", false),
    input("LengthRatio", &DesignInputs::LengthRatio, "length-ratio", "",
          "Отношение длина/диаметр (L/D) =", "Cylinder length divided by its diameter", false),
    input("MeasuredBandwidth", &DesignInputs::MeasuredBandwidth, "measured-bandwidth", "kHz",
          "Полоса пропускания BW (КГц) = ", "3 dB bandwidth measured on the tuned antenna", true),
    input("WireDiameter", &DesignInputs::WireDiameter, "wire-diameter", "mm",
          "Диаметр провода (мм) =", "Diameter of the tuning-coil wire", false),
    input("WindingPitch", &DesignInputs::WindingPitch, "winding-pitch", "mm",
          "Шаг намотки (мм) =", "Winding pitch of the tuning coil", false),
    input("TurnDiameter", &DesignInputs::TurnDiameter, "turn-diameter", "mm",
          "Диаметр витка (мм) =", "Diameter of one turn of the tuning coil", false),
    input("CapacitiveFactor", &DesignInputs::CapacitiveFactor, "capacitive-factor", "",
          "Емкостной фактор =",
          "The model takes the coil's own capacitance as the antenna capacitance divided by it; "
          "meant as cylinder length over tuning-coil length",
          false),
}};
static_assert(HoldsEveryFigureOnce(DesignInputTable, 0));

const DesignInputDescription* FindDesignInput(std::string_view name) {
    const auto found = std::find_if(DesignInputTable.begin(), DesignInputTable.end(),
                                    [&](const DesignInputDescription& input) {
                                        return name == input.name || name == input.option;
                                    });
    return found == DesignInputTable.end() ? nullptr : &*found;
}

} // namespace drimvale
