// SPDX-License-Identifier: MIT
// A full-wave check made without the engine, for what shows one: a radiator that is a
// capacitor in series with a resistance growing as the square of the frequency, which the
// radiator's interpolation reproduces exactly, so that closed forms hold for it.
#pragma once

#include "completed_check.h"

namespace drimvale::testing {

// The radiator of `capacitancePf` and `ohmsAtDesign` at `designMhz`, solved over
// 0.5-3 times it as the engine's sweep is; the figures are left for the caller to set.
fullwave::CompletedCheck SeriesRcCheck(double designMhz, double capacitancePf, double ohmsAtDesign,
                                       fullwave::Surroundings surroundings = {});

} // namespace drimvale::testing
