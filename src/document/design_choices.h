// SPDX-License-Identifier: MIT
// What the builder chooses for a design beyond its eight inputs: how the measured bandwidth
// was taken, the transmit power, where the full-wave check puts the antenna, the measurement
// of the antenna as built, the turns really wound and the line the matching networks match it
// to. One value, kept by the project file, shown on the sheet, asked for by the tool's options
// and edited in the antenna window.
#pragma once

#include "coil_to_wind.h"
#include "design_analysis.h"
#include "fullwave_deck.h"
#include "measurement_analysis.h"
#include "measurement_reading.h"

#include <optional>

namespace drimvale {

// The coaxial cable most transmitters are built for.
inline constexpr double DefaultMatchingZ0Ohm = 50;

struct DesignChoices {
    BandwidthKind bandwidthKind = BandwidthKind::Circuit;
    double transmitPowerW = DefaultTransmitPowerW; // for the analysis' operating figures
    // None where no choice was made: the check then solves the antenna in free space.
    std::optional<fullwave::Surroundings> surroundings = {};
    std::optional<LoadedMeasurement> measurement = {};
    std::optional<double> builtTurns = {}; // none: as the builder was told
    double matchingZ0Ohm = DefaultMatchingZ0Ohm;

    fullwave::Surroundings surroundingsOrFreeSpace() const {
        return surroundings.value_or(fullwave::Surroundings{});
    }
};

// The design as its measured antenna was built: with the turns typed in, else with those the
// builder was told to wind, the coil to wind of `check` (the model's without one).
inline BuiltDesign BuiltDesignOf(const DesignInputs& inputs, const DesignResults& results,
                                 std::optional<double> typedTurns,
                                 const fullwave::CompletedCheck* check) {
    return {inputs, results,
            typedTurns.value_or(fullwave::CoilToWindOf(inputs, results, check).turns)};
}

} // namespace drimvale
