// SPDX-License-Identifier: MIT
// Example B's full-wave check: the processor time of a whole check (the engine's for the sweep
// and the pattern, by the kernel's count and its own, and this process's for the deck, the
// process, the files, the reading and the circuit) and its wall time, in free space and over
// both grounds, and in free space with 5 m of feed line against the bare check. Prints the
// figures of one run as well.
#include "bench_util.h"
#include "examples.h"
#include "fullwave_check.h"

#include <QCoreApplication>

#include <cstdio>
#include <sys/resource.h>

namespace {

using namespace drimvale;

double cpuMs(int who) {
    rusage usage{};
    getrusage(who, &usage);
    return (usage.ru_utime.tv_sec + usage.ru_stime.tv_sec) * 1e3 +
           (usage.ru_utime.tv_usec + usage.ru_stime.tv_usec) / 1e3;
}

} // namespace

int main(int argc, char** argv) {
    QCoreApplication application(argc, argv);
    DesignResults results;
    CalculateDesign(examples::B, results);
    constexpr int Runs = 11;
    fullwave::Surroundings withFeedLine;
    withFeedLine.feedLine.lengthM = 5;
    double bareMs = 0;
    for (const auto& [caseName, caseSurroundings] :
         {std::pair{"free space", fullwave::Surroundings{}},
          std::pair{"perfect ground, 5 m", fullwave::Surroundings{fullwave::Ground::Perfect, 5}},
          std::pair{"average soil, 5 m", fullwave::Surroundings{fullwave::Ground::AverageSoil, 5}},
          std::pair{"free space, 5 m of feed line hanging free", withFeedLine}}) {
        // Copies: a lambda below takes them, which a structured binding cannot give.
        const char* const name = caseName;
        const fullwave::Surroundings surroundings = caseSurroundings;
        fullwave::FullwaveResult result;
        const double engineBefore = cpuMs(RUSAGE_CHILDREN), ownBefore = cpuMs(RUSAGE_SELF);
        const QString what = QStringLiteral("example B's full-wave check, %1").arg(name);
        bench::medianMilliseconds(what.toUtf8().constData(), Runs, [&] {
            result = fullwave::RunFullwaveCheck(QStringLiteral("example B"), examples::B, results,
                                                surroundings);
        });
        const double engineMs = (cpuMs(RUSAGE_CHILDREN) - engineBefore) / (Runs + 5);
        const double ownMs = (cpuMs(RUSAGE_SELF) - ownBefore) / (Runs + 5);
        if (result.failure != fullwave::FullwaveFailure::None) {
            std::printf("  %s\n", qPrintable(result.message));
            continue;
        }
        std::printf("  processor time per check: %.1f ms, the engine %.1f ms (by its own count "
                    "%.0f ms), this process %.1f ms (deck, process, reading, circuit)\n",
                    engineMs + ownMs, engineMs, *result.figures.FullwaveCpuMs, ownMs);
        std::printf("  self-check: averaged power gain %.4f\n", result.averagePowerGain);
        if (!surroundings.feedLine.present() && surroundings.ground == fullwave::Ground::FreeSpace)
            bareMs = engineMs + ownMs;
        else if (surroundings.feedLine.present() && bareMs > 0)
            std::printf("  %.2f times the bare check in free space\n", (engineMs + ownMs) / bareMs);
        auto print = [](const auto& fields, const auto& figures) {
            for (const auto& field : fields)
                if (const auto figure = figures.*field.member)
                    std::printf("  %-32s %12.6g %s\n", field.name, *figure, field.unit);
        };
        print(fullwave::FullwaveFields, result.figures);
        print(fullwave::FeedLineFields, result.feedLine);
    }
    return 0;
}
