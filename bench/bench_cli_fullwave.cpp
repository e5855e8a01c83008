// SPDX-License-Identifier: MIT
// A sweep of designs (1 000 by default, or the count given) through drimvale-calc --fullwave,
// run as a user runs it: its wall time and processor time (the tool's and its engines') on one
// core and on all of them, to show how the parallel checks scale.
#include <QCoreApplication>
#include <QElapsedTimer>
#include <QProcess>
#include <QThread>

#include <cstdio>
#include <cstdlib>
#include <sched.h>
#include <sys/resource.h>

namespace {

double childrenCpuSeconds() {
    rusage usage{};
    getrusage(RUSAGE_CHILDREN, &usage);
    return double(usage.ru_utime.tv_sec + usage.ru_stime.tv_sec) +
           double(usage.ru_utime.tv_usec + usage.ru_stime.tv_usec) / 1e6;
}

// Runs the sweep on the first `cores` of the processors this process may use: the tool
// inherits the affinity and starts one engine for each of them.
void runOn(int cores, const cpu_set_t& all, int designs) {
    cpu_set_t chosen;
    CPU_ZERO(&chosen);
    for (int cpu = 0, taken = 0; cpu < CPU_SETSIZE && taken < cores; ++cpu)
        if (CPU_ISSET(cpu, &all)) {
            CPU_SET(cpu, &chosen);
            ++taken;
        }
    sched_setaffinity(0, sizeof chosen, &chosen);
    const double step = 0.01;
    const QString sweep =
        QStringLiteral("frequency=7:%1:%2").arg(7 + (designs - 1) * step + step / 2).arg(step);
    QProcess tool;
    tool.setStandardOutputFile(QProcess::nullDevice());
    const double cpuBefore = childrenCpuSeconds();
    QElapsedTimer wall;
    wall.start();
    tool.start(DRIMVALE_CALC,
               {"--cylinder-diameter", "40", "--length-ratio", "2.5", "--wire-diameter", "1.5",
                "--winding-pitch", "2", "--turn-diameter", "40", "--capacitive-factor", "2",
                "--sweep", sweep, "--fullwave", "--format", "csv"});
    tool.waitForFinished(-1);
    const double seconds = wall.nsecsElapsed() / 1e9;
    const double cpu = childrenCpuSeconds() - cpuBefore;
    std::printf("%d designs on %d core(s): wall %.1f s, processor %.1f s (%.1f ms a design), "
                "exit status %d\n",
                designs, cores, seconds, cpu, cpu * 1e3 / designs, tool.exitCode());
    sched_setaffinity(0, sizeof all, &all);
}

} // namespace

int main(int argc, char** argv) {
    QCoreApplication application(argc, argv);
    const int designs = argc > 1 ? std::atoi(argv[1]) : 1000;
    cpu_set_t all;
    sched_getaffinity(0, sizeof all, &all);
    const int cores = CPU_COUNT(&all);
    runOn(1, all, designs);
    if (cores > 1)
        runOn(cores, all, designs);
    return 0;
}
