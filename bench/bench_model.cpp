// SPDX-License-Identifier: MIT
// The model alone, ten thousand designs a run, in each extended-precision value type this
// processor builds: the processor's own and MPFR's.
#include "bench_util.h"
#include "design_steps.h"

#if DRIMVALE_BENCH_X87_EXTENDED
#include "x87_extended.h"
#endif
#if DRIMVALE_BENCH_MPFR_EXTENDED
#include "mpfr_extended.h"
#endif

#include <cstdio>
#include <vector>

namespace {

using namespace drimvale;

// Varied designs, half of them with a measured bandwidth, so both branches of steps 18 and 19
// and their logarithm run.
std::vector<DesignInputs> designs() {
    std::vector<DesignInputs> all;
    for (int i = 0; i < 10000; ++i) {
        const double diameter = 20 + i % 81 * 0.5;
        all.push_back({1.8 + i * 0.003, diameter, 1.5 + i % 7 * 0.5, i % 2 ? 180.0 + i % 50 : 0,
                       0.8 + i % 5 * 0.3, 2.5, diameter, 2 + i % 3 * 0.5});
    }
    return all;
}

template <typename Extended> void measure(const char* name, const std::vector<DesignInputs>& all) {
    DesignResults results;
    const double ms = bench::medianMilliseconds(name, 15, [&] {
        for (const DesignInputs& in : all)
            CalculateDesignIn<Extended>(in, results);
    });
    std::printf("%-48s %10.0f designs/s   %8.2f us a design\n", name, all.size() / (ms / 1000),
                ms * 1000 / all.size());
}

} // namespace

int main() {
    const std::vector<DesignInputs> all = designs();
#if DRIMVALE_BENCH_X87_EXTENDED
    measure<X87Extended>("model, processor's long double, 10 000 designs", all);
#endif
#if DRIMVALE_BENCH_MPFR_EXTENDED
    measure<MpfrExtended>("model, MPFR, 10 000 designs", all);
#endif
    return 0;
}
