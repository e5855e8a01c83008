// SPDX-License-Identifier: MIT
// The antenna's impedance the matching network is designed for, at the design frequency and
// about it: the measured one where a measurement with impedances covers the frequency; else
// the antenna as built on the full-wave check's radiator (its feed line's where given) with
// the coil to wind, which resonates it there; else the model's series resonant circuit.
#pragma once

#include "completed_check.h"
#include "matching_network.h"
#include "measurement_reading.h"

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace drimvale {

enum class ImpedanceSource { Measured, Fullwave, Model };

struct AntennaToMatch {
    ImpedanceSource source = ImpedanceSource::Model;
    Ohms impedance; // at the design frequency
    LoadOverFrequency overFrequency;
};

// `check` and `measurement` may be none.
AntennaToMatch AntennaToMatchOf(const DesignInputs& inputs, const DesignResults& results,
                                const fullwave::CompletedCheck* check,
                                const Measurement* measurement);

// The networks that match a design's antenna to the line, and which impedance they match.
struct AntennaMatching {
    ImpedanceSource source = ImpedanceSource::Model;
    Ohms impedance;
    double z0 = 50;
    std::vector<LNetwork> networks;
    std::optional<TransformerMatch> transformer;
};

// The networks for `antenna` at `mhz` and `powerW`; none where its resistance is not positive.
std::optional<AntennaMatching> MatchAntenna(const AntennaToMatch& antenna, double mhz, double z0,
                                            double powerW);

// MatchAntenna of AntennaToMatchOf at the design frequency, as the window, the sheet and the
// tool match a design.
std::optional<AntennaMatching> MatchDesign(const DesignInputs& inputs, const DesignResults& results,
                                           const fullwave::CompletedCheck* check,
                                           const std::optional<LoadedMeasurement>& measured,
                                           double z0, double powerW);

// What the networks are, in Russian with `decimalSeparator`, a line each after a heading line:
// the window's, the sheet's and the tool's report.
std::vector<std::string> MatchingLines(const AntennaMatching& matching,
                                       std::string_view decimalSeparator);
// The heading line: the line and the impedance matched to it.
std::string MatchingHeading(const AntennaMatching& matching, std::string_view decimalSeparator);
// One part as those lines say it, "катушка 0,135 мкГн (E12 0,15 мкГн), 68,56 В, 5,774 А", its
// value, its E12 value and what it carries parted by `between`.
std::string MatchingPartText(const MatchingPart& part, std::string_view decimalSeparator,
                             std::string_view between = " ");

} // namespace drimvale
