// SPDX-License-Identifier: MIT
// What the analysis tests share: a design analysed, closeness, and example B's Q factors.
#pragma once

#include "design_analysis.h"
#include "examples.h"

#include <QStringList>

#include <cmath>

namespace drimvale::testing {

inline DesignAnalysis analysed(const DesignInputs& inputs,
                               BandwidthKind kind = BandwidthKind::Circuit) {
    return AnalyseDesign(inputs, examples::Calculated(inputs), kind);
}

inline bool closeTo(double actual, double expected, double relative) {
    return std::fabs(actual - expected) <= relative * std::fabs(expected);
}

// Example B's Q factors (by hand, as in exampleB) at its resonance, for the response.
namespace exampleBFigures {
constexpr double resonance = 14.2; // MHz
constexpr double modelQ = 17.325425736185984;
constexpr double circuitQ = 78.88888888888889; // its 180 kHz read as a circuit's 3 dB
constexpr double chuQ = 8817.611866440142;
} // namespace exampleBFigures

inline QStringList measuredFigures() {
    return {"MeasuredQ", "TotalSeriesResistance", "EfficiencyUpperBound",
            "UnexplainedLossResistance"};
}

} // namespace drimvale::testing
