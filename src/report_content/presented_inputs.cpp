// SPDX-License-Identifier: MIT
#include "presented_inputs.h"

namespace drimvale {

// Lists inputs as pointers to members, so one table serves any DesignInputs object and the same
// pointer finds a field's caption.
const std::array<PresentedInput, 8> PresentedInputs{{
    {&DesignInputs::Frequency},
    {&DesignInputs::CylinderDiameter},
    {&DesignInputs::LengthRatio},
    {&DesignInputs::WireDiameter},
    {&DesignInputs::WindingPitch},
    {&DesignInputs::TurnDiameter},
    {&DesignInputs::MeasuredBandwidth},
    {&DesignInputs::CapacitiveFactor},
}};

// The search goes by member, so reordering PresentedInputs cannot mismatch captions.
const char* CaptionOf(double DesignInputs::*member) {
    return RowOf(DesignInputTable, member).caption.data(); // a literal's, ending in NUL
}

} // namespace drimvale
