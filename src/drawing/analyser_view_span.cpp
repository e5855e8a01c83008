// SPDX-License-Identifier: MIT
#include "analyser_view_span.h"

#include <algorithm>

namespace drimvale {

namespace {

constexpr double ModelSpanInBands = 4;

} // namespace

FrequencySpan AnalyserViewSpan(const DesignInputs& inputs, const DesignResults& results,
                               const Measurement* measured) {
    const double f = inputs.Frequency;
    const double low = measured ? measured->points.front().frequencyMhz
                                : f * (1 - ModelSpanInBands / results.QFactor);
    const double high = measured ? measured->points.back().frequencyMhz
                                 : f * (1 + ModelSpanInBands / results.QFactor);
    return {std::max(low, f / 2), high};
}

} // namespace drimvale
