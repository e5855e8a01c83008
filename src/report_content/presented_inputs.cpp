// SPDX-License-Identifier: MIT
#include "presented_inputs.h"

namespace drimvale {

// Ties each input to its label through a pointer to member, so that code can loop over the inputs
// or find one label by comparing pointers.
const std::array<PresentedInput, 8> PresentedInputs{{
    {&DesignInputs::Frequency, "Частота (МГц)  = "},
    {&DesignInputs::CylinderDiameter, "Диаметр цилиндров (мм) ="},
    {&DesignInputs::LengthRatio, "Отношение длина/диаметр (L/D) ="},
    {&DesignInputs::WireDiameter, "Диаметр провода (мм) ="},
    {&DesignInputs::WindingPitch, "Шаг намотки (мм) ="},
    {&DesignInputs::TurnDiameter, "Диаметр витка (мм) ="},
    {&DesignInputs::MeasuredBandwidth, "Полоса пропускания BW (КГц) = "},
    {&DesignInputs::CapacitiveFactor, "Емкостной фактор ="},
}};

const char* CaptionOf(double DesignInputs::*member) {
    for (const PresentedInput& input : PresentedInputs)
        if (input.member == member)
            return input.caption;
    // Reached only by a member without an entry; the result is thus never null.
    return "";
}

} // namespace drimvale
