// SPDX-License-Identifier: MIT
// Sweeps: designs over a grid of one or more inputs' values.
#pragma once

#include "design_inputs.h"

#include <QString>

#include <cstddef>
#include <functional>
#include <optional>
#include <vector>

namespace drimvale::cli {

// The name that sweeps the full-wave check's feed line, in metres, instead of an input.
inline constexpr const char* FeedLineSweepName = "feed-line";

// One input's values from FROM to TO, made as they are needed; or the feed line's length.
class Sweep {
public:
    // NAME=FROM:TO:STEP, NAME an option name ("frequency"), a field name ("Frequency") or
    // "feed-line". Throws UsageError.
    explicit Sweep(const QString& text);

    // The input swept; none where the feed line is.
    const DesignInputDescription* input() const { return input_; }
    std::size_t count() const { return count_; }
    double value(std::size_t index) const;

private:
    const DesignInputDescription* input_ = nullptr;
    double from_ = 0, to_ = 0, step_ = 0;
    double whole_ = 0; // the step count, when it is a whole number
    bool onGrid_ = false;
    std::size_t count_ = 0;
};

// Refuses a grid of more designs than a run may make. Throws UsageError.
void CheckGridSize(const std::vector<Sweep>& sweeps);

// Every combination of the sweeps' values over `base`, the first sweep outermost, with the
// feed line's length where it is swept.
void ForEachCombination(
    const DesignInputs& base, const std::vector<Sweep>& sweeps,
    const std::function<void(const DesignInputs&, std::optional<double> feedLineM)>& visit);

} // namespace drimvale::cli
