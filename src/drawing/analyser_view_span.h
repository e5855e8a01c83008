// SPDX-License-Identifier: MIT
// The frequencies the analyser's views (the Smith chart, R and X, return loss) span, and how
// finely they sample a computed trace across it.
#pragma once

#include "design_model.h"
#include "measurement_reading.h"

namespace drimvale {

struct FrequencySpan {
    double lowMhz;
    double highMhz;
};

// The measured sweep where there is one, else the model's four matched 2:1 bands either side
// of the design frequency; from half of it at the lowest.
FrequencySpan AnalyserViewSpan(const DesignInputs& inputs, const DesignResults& results,
                               const Measurement* measured);

inline constexpr int TraceSamples = 400;

} // namespace drimvale
