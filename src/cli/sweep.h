// Sweeps: designs over a grid of one or more inputs' values.
#pragma once

#include "design_model.h"

#include <QString>

#include <functional>
#include <vector>

namespace drimvale::cli {

struct Sweep {
    double DesignInputs::*member;
    std::vector<double> values;
};

// NAME=FROM:TO:STEP, NAME an option name ("frequency") or a field name ("Frequency").
// Throws UsageError.
Sweep ParseSweep(const QString& text);

// Every combination of the sweeps' values over `base`, the first sweep outermost.
void ForEachCombination(const DesignInputs& base, const std::vector<Sweep>& sweeps,
                        const std::function<void(const DesignInputs&)>& visit);

} // namespace drimvale::cli
