// SPDX-License-Identifier: MIT
// Example B's full-wave check: the processor time the engine takes for the sweep and the
// pattern (its own count and the kernel's), and the wall time of the whole check with the
// process start, the files and the reading. Prints the figures of one run as well.
#include "bench_util.h"
#include "examples.h"
#include "fullwave_check.h"

#include <QCoreApplication>

#include <cstdio>
#include <sys/resource.h>

namespace {

using namespace drimvale;

double childrenCpuMs() {
    rusage usage{};
    getrusage(RUSAGE_CHILDREN, &usage);
    return (usage.ru_utime.tv_sec + usage.ru_stime.tv_sec) * 1e3 +
           (usage.ru_utime.tv_usec + usage.ru_stime.tv_usec) / 1e3;
}

} // namespace

int main(int argc, char** argv) {
    QCoreApplication application(argc, argv);
    DesignResults results;
    CalculateDesign(examples::B, results);
    constexpr int Runs = 11;
    for (auto [name, ground] : {std::pair{"free space", fullwave::Ground::FreeSpace},
                                std::pair{"perfect ground, 5 m", fullwave::Ground::Perfect},
                                std::pair{"average soil, 5 m", fullwave::Ground::AverageSoil}}) {
        const fullwave::Surroundings surroundings{ground, 5};
        fullwave::FullwaveResult result;
        const double childrenBefore = childrenCpuMs();
        const QString what = QStringLiteral("example B's full-wave check, %1").arg(name);
        bench::medianMilliseconds(what.toUtf8().constData(), Runs, [&] {
            result = fullwave::RunFullwaveCheck(QStringLiteral("example B"), examples::B, results,
                                                surroundings);
        });
        if (result.failure != fullwave::FullwaveFailure::None) {
            std::printf("  %s\n", qPrintable(result.message));
            continue;
        }
        std::printf("  engine processor time: %.1f ms per run (kernel's count, warm-ups "
                    "included), last run by its own count %.0f ms\n",
                    (childrenCpuMs() - childrenBefore) / (Runs + 5), *result.figures.FullwaveCpuMs);
        std::printf("  self-check: averaged power gain %.4f\n", result.averagePowerGain);
        for (const auto& field : fullwave::FullwaveFields)
            if (const auto figure = result.figures.*field.member)
                std::printf("  %-32s %12.6g %s\n", field.name, *figure, field.unit);
    }
    return 0;
}
