// SPDX-License-Identifier: MIT
// What a measurement says physically: where the antenna resonates, how well it is matched,
// its 2:1 VSWR band and Q; against its design, the efficiency that Q allows and how many
// turns to wind on or take off the coil to bring the resonance to the design frequency.
#pragma once

#include "design_analysis.h"
#include "measurement_reading.h"

#include <QString>

#include <array>
#include <optional>

namespace drimvale {

// Why a measurement with points reports no resonance.
enum class MissingResonance {
    None,
    BeyondSweep,     // the reactance crosses no zero inside it, or VSWR is lowest at an end
    BandBeyondSweep, // VSWR falls below 2, but the 2:1 band reaches past an end
};

// The measured span and, where it says no resonance, why.
struct SweepSpan {
    double lowMhz = 0;
    double highMhz = 0;
    MissingResonance missing = MissingResonance::None;
};

struct MeasurementAnalysis {
    // MHz: where the reactance crosses zero (interpolated), or from VSWR alone its lowest
    // point; never at an end of the sweep, nor where the 2:1 band reaches past one.
    AnalysisFigure MeasuredResonance;
    AnalysisFigure MeasuredMinVswr;    // the lowest of the sweep
    AnalysisFigure MeasuredResistance; // ohm, at the resonance; not from VSWR alone
    AnalysisFigure MeasuredReactance;  // ohm
    // The 2:1 VSWR band around the resonance, its edges interpolated; not where the minimum
    // is 2 or more or an edge lies outside the sweep.
    AnalysisFigure MeasuredVswr2Low;       // MHz
    AnalysisFigure MeasuredVswr2High;      // MHz
    AnalysisFigure MeasuredVswr2Bandwidth; // kHz
    AnalysisFigure MeasuredQFromVswr2;     // a matched series circuit's Q of that band
    AnalysisFigure MeasuredQz;             // from the impedance's slope, matched or not
    // Against the design
    AnalysisFigure MeasuredEfficiencyUpperBound; // %, MeasuredQz (else the band's Q) over Chu
    AnalysisFigure BuiltTurns;
    AnalysisFigure TrimTurns; // positive: wind more; negative: take off

    SweepSpan sweep;
};

// The figures in declared order, for writers that list them.
using MeasurementField = FigureRow<MeasurementAnalysis>;
extern const std::array<MeasurementField, 12> MeasurementAnalysisFields;

// The design the measured antenna was built to, and the turns wound on its coil (BuiltDesignOf
// in design_choices.h says which where none were typed in).
struct BuiltDesign {
    DesignInputs inputs;
    DesignResults results; // as CalculateDesign stored them
    double builtTurns = 0;
};

MeasurementAnalysis AnalyseMeasurement(const Measurement& measurement,
                                       const std::optional<BuiltDesign>& design = std::nullopt);

// Adds to `analysis`, of a measurement alone, what it says against `design` (in place of what
// an earlier call added): the efficiency bound, the turns built and the turns to trim. Nothing
// where the measurement had no points. Many designs compared with one measurement analyse it once
// and add each design's figures.
void AddDesignFigures(MeasurementAnalysis& analysis, const BuiltDesign& design);

// The trim advice as a builder says it, in Russian: "снимите 1¼ витка (≈ 160 мм провода)",
// the turns in quarters, the wire those turns take on the design's coil. `trimTurns` is
// finite, as TrimTurns is where it is available.
QString TrimAdvice(double trimTurns, const DesignResults& design);

// Of the turns wound, the most a trim is advised in one step: the coil formula's step is
// exact only near resonance, and a change larger than this lands off the design frequency
// by a percent or more, so the builder winds it, measures again and trims by that reading.
constexpr double LargestTrimInOneStep = 0.1;

// Whether `trimTurns` on a coil of `builtTurns` is more than one step can be trusted for.
bool TrimNeedsSecondReading(double trimTurns, double builtTurns);

} // namespace drimvale
