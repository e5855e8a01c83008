// SPDX-License-Identifier: MIT
// The coil the builder is told to wind: the turns that resonate the antenna at the design
// frequency where a full-wave check knows them, else the model's own, and which of the two it
// is. One value for the drawing, the wiring page, the marking strip, the verdict and the tool.
#pragma once

#include "completed_check.h"
#include "figure_table.h"

#include <QString>

#include <array>
#include <optional>

namespace drimvale::fullwave {

enum class CoilToWindSource {
    Fullwave,         // the full-wave check's coil for resonance
    FullwaveFeedLine, // the check's with the feed line in its surroundings
    Model,            // no check: the report's coil, unverified
};

// "fullwave", "fullwave-feedline" or "model", as the tool writes it.
const char* CoilToWindSourceName(CoilToWindSource source);

struct CoilToWind {
    CoilToWindSource source = CoilToWindSource::Model;
    double turns = 0;        // to the nearest quarter turn
    double inductanceUh = 0; // the inductance those turns are for
    double lengthMm = 0;     // of the winding, the turns at the design's pitch
    // The report's coil beside it: its turns, and where the check puts its resonance (none
    // without a check, or where it does not resonate within the sweep).
    double modelTurns = 0;
    std::optional<double> modelResonanceMhz;
};

// The coil to wind for a design the model completed, from `check` where there is one (and it
// found a coil for resonance; with the feed line where its surroundings have one, as the
// antenna is installed), else the model's.
CoilToWind CoilToWindOf(const DesignInputs& inputs, const DesignResults& results,
                        const CompletedCheck* check);
// The same from the figures of a check that succeeded, where there was one, and those with
// the feed line where the check solved one.
CoilToWind CoilToWindOf(const DesignInputs& inputs, const DesignResults& results,
                        const FullwaveFigures* checked, const FeedLineFigures* withFeedLine);
// Without a check: the model's.
inline CoilToWind CoilToWindOf(const DesignInputs& inputs, const DesignResults& results) {
    return CoilToWindOf(inputs, results, nullptr, nullptr);
}

// The figures the tool writes of it (csv, json), in that order; the source follows as text.
using CoilToWindField = FigureRow<CoilToWind, double>;
extern const std::array<CoilToWindField, 3> CoilToWindFields;

// What to wind, in Russian, for the window's verdict and the sheet: the checked coil with
// where it resonates and the model's beside it, or the model's with the warning that no check
// confirmed it. `designMhz` is the frequency the design is for.
QString CoilToWindSentence(const CoilToWind& coil, double designMhz,
                           const QString& decimalSeparator);

} // namespace drimvale::fullwave
