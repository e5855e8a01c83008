// SPDX-License-Identifier: MIT
// The analysis of a design said in a few lines of plain Russian, for the antenna window and
// the printed sheet. Plain C++; the numbers are written as the report writes its values.
#pragma once

#include "design_analysis.h"

#include <string>
#include <string_view>
#include <vector>

namespace drimvale {

enum class VerdictTone {
    Neutral,
    Caution, // something the builder should not take at face value
};

struct VerdictLine {
    std::string text; // UTF-8
    VerdictTone tone = VerdictTone::Neutral;
};

// `analysis` as AnalyseDesign gave it for `bandwidthKind`.
std::vector<VerdictLine> DesignVerdict(const DesignInputs& inputs, const DesignResults& results,
                                       const DesignAnalysis& analysis, BandwidthKind bandwidthKind,
                                       std::string_view decimalSeparator);

// What the model does with the capacitive factor, and the ratio the computed geometry has.
std::string CapacitiveFactorNote(const DesignInputs& inputs, const DesignAnalysis& analysis,
                                 std::string_view decimalSeparator);

// What the report's efficiency is (the model's assumption) and the estimate from theory beside
// it, for outputs that show the report.
std::string ReportEfficiencyNote(const DesignAnalysis& analysis, std::string_view decimalSeparator);

} // namespace drimvale
