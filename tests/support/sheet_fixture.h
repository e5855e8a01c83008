// SPDX-License-Identifier: MIT
// A design as the sheet shows it, calculated, with the comma the report writes in Russian.
#pragma once

#include "sheet_design.h"

namespace drimvale::testing {

inline SheetDesign CalculatedSheet(const DesignInputs& inputs,
                                   BandwidthKind kind = BandwidthKind::Circuit) {
    SheetDesign design{inputs, {}, ",", {.bandwidthKind = kind}};
    CalculateDesign(design.inputs, design.results);
    return design;
}

} // namespace drimvale::testing
