// SPDX-License-Identifier: MIT
#include "coil_to_wind.h"

#include <cmath>

namespace drimvale::fullwave {

const char* CoilToWindSourceName(CoilToWindSource source) {
    switch (source) {
    case CoilToWindSource::Fullwave:
        return "fullwave";
    case CoilToWindSource::FullwaveFeedLine:
        return "fullwave-feedline";
    case CoilToWindSource::Model:
        break;
    }
    return "model";
}

namespace {

// A winding stops at a quarter turn: the lead leaves the former on one of four sides.
double toQuarterTurns(double turns) {
    return std::round(turns * 4) / 4;
}

} // namespace

CoilToWind CoilToWindOf(const DesignInputs& inputs, const DesignResults& results,
                        const CompletedCheck* check) {
    CoilToWind coil;
    coil.modelTurns = results.Turns;
    coil.turns = toQuarterTurns(results.Turns);
    coil.inductanceUh = results.Inductance;
    if (check) {
        const FullwaveFigures& f = check->figures;
        coil.modelResonanceMhz = f.FullwaveResonance;
        const FeedLineFigures& g = check->feedLine;
        if (check->surroundings.feedLine.present()) {
            if (g.FeedLineTurnsForResonance && g.FeedLineInductanceForResonance) {
                coil.source = CoilToWindSource::FullwaveFeedLine;
                coil.turns = toQuarterTurns(*g.FeedLineTurnsForResonance);
                coil.inductanceUh = *g.FeedLineInductanceForResonance;
            }
        } else if (f.FullwaveTurnsForResonance && f.FullwaveInductanceForResonance) {
            coil.source = CoilToWindSource::Fullwave;
            coil.turns = toQuarterTurns(*f.FullwaveTurnsForResonance);
            coil.inductanceUh = *f.FullwaveInductanceForResonance;
        }
    }
    coil.lengthMm = coil.turns * inputs.WindingPitch;
    return coil;
}

} // namespace drimvale::fullwave
