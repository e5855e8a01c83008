// SPDX-License-Identifier: MIT
// A completed full-wave check as the antenna window and the design sheet show it: its
// figures beside the model's, in Russian like the rest of those, and the response of the
// antenna the model designed, for the plot.
#pragma once

#include "fullwave_check.h"

#include <QString>

#include <functional>
#include <optional>
#include <vector>

namespace drimvale::fullwave {

// A check of one design that succeeded: where it was solved, its figures and the bare
// radiator over the sweep.
struct CompletedCheck {
    Surroundings surroundings;
    FullwaveFigures figures;
    RadiatorImpedance radiator;
    FeedLineFigures feedLine;     // with the surroundings' feed line; all none without
    FullwaveFigures withFeedLine; // the same figures for the antenna with it; all none without
    std::optional<RadiatorImpedance> feedLineRadiator = {}; // the radiator with it
};

// What `result` completed; none where the check failed.
std::optional<CompletedCheck> CompletedCheckOf(const FullwaveResult& result,
                                               const Surroundings& surroundings);

// One figure of the comparison: what it is, the model's value, the full-wave value ("—"
// where either has none).
struct ComparedFigure {
    QString caption;
    QString model;
    QString fullwave;
};

std::vector<ComparedFigure> CompareFigures(const DesignInputs& inputs, const DesignResults& results,
                                           const CompletedCheck& check,
                                           const QString& decimalSeparator);

// Where the radiator was solved and how long the engine took, in one line.
QString SurroundingsLine(const CompletedCheck& check, const QString& decimalSeparator);

// What the feed line does, in one sentence: how much of the radiation the braid gives and
// where it moves the resonance with the report's coil; empty without a feed line.
QString FeedLineSentence(const CompletedCheck& check, const QString& decimalSeparator);

// An antenna's VSWR between the ends of the check's sweep, with where it resonates and its Q
// there, as a series resonant circuit's curve is drawn.
struct DesignedResponse {
    double resonanceMhz = 0;
    double q = 0; // at that resonance, from the slope of the reactance
    double lowMhz = 0;
    double highMhz = 0;
    std::function<double(double mhz)> vswr;
};

// The antenna the model designed, the report's turns as wound, at its full-wave resonance,
// matched to the line there by an ideal lossless transformer. None where the design does not
// resonate within the sweep.
std::optional<DesignedResponse> DesignedAntennaResponse(const CompletedCheck& check,
                                                        const DesignInputs& inputs,
                                                        const DesignResults& results);

// An antenna's impedance between the ends of the check's sweep.
struct ImpedanceCurve {
    double lowMhz = 0;
    double highMhz = 0;
    std::function<Impedance(double mhz)> at;
};

// The antenna as built, the coil to wind (CoilToWindOf) in series with the radiator the check
// solved, with its feed line where the surroundings have one: what an analyser at the feed
// point measures.
ImpedanceCurve AsWoundImpedance(const CompletedCheck& check, const DesignInputs& inputs,
                                const DesignResults& results);

// That antenna unmatched, its VSWR against a line of `lineOhms` as an analyser shows it; none
// where it does not resonate within the sweep.
std::optional<DesignedResponse> AsWoundResponse(const CompletedCheck& check,
                                                const DesignInputs& inputs,
                                                const DesignResults& results, double lineOhms);

} // namespace drimvale::fullwave
