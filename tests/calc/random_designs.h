// SPDX-License-Identifier: MIT
// Random designs for tests that run the model over many inputs.
#pragma once

#include "design_model.h"

#include <cstdint>
#include <random>

namespace drimvale::testing {

class RandomDesigns {
public:
    explicit RandomDesigns(std::uint64_t seed) : random_(seed) {}

    // Any doubles: zero, ordinary, tiny to huge, subnormal, negative, the largest; most
    // such designs fault somewhere.
    DesignInputs anything();

    // An antenna someone might enter: values with a few decimals in ordinary ranges, half
    // of them with a measured bandwidth.
    DesignInputs plausible();

private:
    double anyValue();
    // Uniform in [low, high), rounded to a multiple of `step` as a typed value would be.
    double typed(double low, double high, double step);

    std::mt19937_64 random_;
};

} // namespace drimvale::testing
