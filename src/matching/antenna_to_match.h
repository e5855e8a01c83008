// SPDX-License-Identifier: MIT
// The antenna's impedance the matching network is designed for, at the design frequency and
// about it: the measured one where a measurement with impedances covers the frequency; else
// the full-wave check's with the coil to wind, which resonates it there; else the model's
// series resonant circuit.
#pragma once

#include "completed_check.h"
#include "matching_network.h"
#include "measurement_reading.h"

namespace drimvale {

enum class ImpedanceSource { Measured, Fullwave, Model };

// "measured", "fullwave" or "model", as the tool writes it.
const char* ImpedanceSourceName(ImpedanceSource source);

struct AntennaToMatch {
    ImpedanceSource source = ImpedanceSource::Model;
    Ohms impedance; // at the design frequency
    LoadOverFrequency overFrequency;
};

// `check` and `measurement` may be none.
AntennaToMatch AntennaToMatchOf(const DesignInputs& inputs, const DesignResults& results,
                                const fullwave::CompletedCheck* check,
                                const Measurement* measurement);

// The request for `antenna` at the design frequency.
MatchRequest MatchRequestOf(const AntennaToMatch& antenna, double mhz, double z0, double powerW);

} // namespace drimvale
