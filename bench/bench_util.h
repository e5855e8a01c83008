// SPDX-License-Identifier: MIT
// Small helpers the benchmarks share: they print figures, they never judge them.
#pragma once

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <vector>

namespace drimvale::bench {

// Runs `work` `runs` times after a few warm-up runs; prints the median and the spread.
template <typename Work> double medianMilliseconds(const char* what, int runs, Work work) {
    for (int i = 0; i < 5; ++i)
        work();
    std::vector<double> times;
    for (int i = 0; i < runs; ++i) {
        const auto start = std::chrono::steady_clock::now();
        work();
        times.push_back(
            std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start)
                .count());
    }
    std::sort(times.begin(), times.end());
    const double median = times[times.size() / 2];
    std::printf("%-48s median %8.3f ms   min %8.3f   p90 %8.3f   (%d runs)\n", what, median,
                times.front(), times[times.size() * 9 / 10], runs);
    return median;
}

} // namespace drimvale::bench
