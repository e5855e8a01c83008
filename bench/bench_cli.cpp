// SPDX-License-Identifier: MIT
// drimvale-calc measured from outside, as it is run: microseconds per design of a batch and a
// sweep in csv and json, what --analysis adds, and peak memory against the size of the input.
// Output goes to /dev/null, batch tables to a temporary folder. The runs of one round
// alternate, and the figures are medians over the rounds; a paired ratio is the median of the
// per-round ratios. CPU time (user + system of the child) is printed beside the wall time, as
// it suffers less from other work on the machine.
//
// Given another build of the tool, each run of a case is paired with one of that build, in
// turns first and second, and the paired ratio (this build to that) is printed per case: a
// before-and-after figure that load on the machine moves far less than either figure alone.
//
//   bench_cli [ROUNDS [OTHER_DRIMVALE_CALC]]   (default 5 rounds, no other build)
#include "bench_util.h"
#include "calc_cli.h"

#include <QCoreApplication>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <fcntl.h>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

namespace {

struct Measured {
    double wallSeconds = 0;
    double cpuSeconds = 0;
    long peakKiB = 0;
};

// One run of the tool (this build's unless `tool` is given) with its output thrown away.
Measured run(const std::vector<std::string>& arguments, const char* tool = DRIMVALE_CALC) {
    std::vector<char*> argv;
    argv.push_back(const_cast<char*>(tool));
    for (const std::string& argument : arguments)
        argv.push_back(const_cast<char*>(argument.c_str()));
    argv.push_back(nullptr);

    const auto start = std::chrono::steady_clock::now();
    const pid_t child = fork();
    if (child == 0) {
        const int devNull = ::open("/dev/null", O_WRONLY);
        ::dup2(devNull, STDOUT_FILENO);
        ::dup2(devNull, STDERR_FILENO);
        ::execv(argv[0], argv.data());
        _exit(127);
    }
    int status = 0;
    rusage usage{};
    ::wait4(child, &status, 0, &usage);
    Measured measured;
    measured.wallSeconds =
        std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    auto seconds = [](const timeval& t) { return t.tv_sec + t.tv_usec / 1e6; };
    measured.cpuSeconds = seconds(usage.ru_utime) + seconds(usage.ru_stime);
    measured.peakKiB = usage.ru_maxrss;
    if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) {
        std::fprintf(stderr, "bench_cli: %s failed\n", tool);
        std::exit(1);
    }
    return measured;
}

double median(std::vector<double> values) {
    std::sort(values.begin(), values.end());
    const std::size_t n = values.size();
    return n % 2 ? values[n / 2] : (values[n / 2 - 1] + values[n / 2]) / 2;
}

// A batch table of `rows` designs that differ from row to row.
std::string writeBatch(const std::filesystem::path& folder, int rows) {
    const std::filesystem::path file = folder / ("batch-" + std::to_string(rows) + ".csv");
    std::ofstream table(file);
    table << "Frequency,CylinderDiameter,LengthRatio,MeasuredBandwidth,WireDiameter,WindingPitch,"
             "TurnDiameter,CapacitiveFactor\n";
    for (int i = 0; i < rows; ++i)
        table << 1.8 + (i % 10000) * 0.003 << ',' << 30 + i % 40 << ",2.5," << 150 + i % 60
              << ",1.5,2," << 30 + i % 40 << ",2\n";
    return file.string();
}

// A grid of `frequencies` x 1000 designs.
std::vector<std::string> sweepArguments(int frequencies, const char* format) {
    std::ostringstream frequency;
    frequency << "frequency=3:" << 3 + (frequencies - 1) * 0.001 << ":0.001";
    return {"--length-ratio",
            "2.5",
            "--wire-diameter",
            "1.5",
            "--winding-pitch",
            "2",
            "--turn-diameter",
            "40",
            "--capacitive-factor",
            "2",
            "--sweep",
            frequency.str(),
            "--sweep",
            "cylinder-diameter=20:29.99:0.01",
            "--format",
            format};
}

struct Case {
    Case(std::string name, std::vector<std::string> arguments, double designs)
        : name(std::move(name)), arguments(std::move(arguments)), designs(designs) {}
    std::string name;
    std::vector<std::string> arguments;
    double designs;
    std::vector<double> wall, cpu;
    std::vector<double> otherCpu; // the other build's, run by run
};

std::vector<std::string> oneDesign() {
    return {"--frequency",         "14.2", "--cylinder-diameter", "40", "--length-ratio",  "2.5",
            "--wire-diameter",     "1.5",  "--winding-pitch",     "2",  "--turn-diameter", "40",
            "--capacitive-factor", "2"};
}

void oneReportInProcess() {
    QStringList arguments{"drimvale-calc"};
    for (const std::string& argument : oneDesign())
        arguments << QString::fromStdString(argument);
    drimvale::bench::medianMilliseconds("one report, in process", 200, [&] {
        std::istringstream in;
        std::ostringstream out, err;
        drimvale::RunCalcCli(arguments, out, err, in);
    });
}

// The timed calls, the start-up last.
std::vector<Case> timedCases(const std::string& batch100k) {
    std::vector<Case> cases;
    for (const char* format : {"csv", "json"}) {
        cases.push_back({std::string("batch of 100 000, ") + format,
                         {"--batch", batch100k, "--format", format},
                         100'000});
        cases.push_back({std::string("sweep of 1 000 000, ") + format, sweepArguments(1000, format),
                         1'000'000});
    }
    cases.push_back({"batch of 100 000, csv, --analysis",
                     {"--batch", batch100k, "--format", "csv", "--analysis"},
                     100'000});
    // The plainest call: one design's report to standard output.
    cases.push_back({"one design, report", oneDesign(), 1});
    // The process's own start-up, taken off for the figures net of it.
    cases.push_back({"start-up (--version)", {"--version"}, 1});
    return cases;
}

void runRounds(std::vector<Case>& cases, int rounds, const char* other) {
    run(cases.front().arguments); // warms the page cache
    for (int round = 0; round < rounds; ++round) {
        // Each round starts with another case, so none always follows the same one.
        for (std::size_t i = 0; i < cases.size(); ++i) {
            Case& c = cases[(i + round) % cases.size()];
            if (other && round % 2 == 1)
                c.otherCpu.push_back(run(c.arguments, other).cpuSeconds);
            const Measured m = run(c.arguments);
            c.wall.push_back(m.wallSeconds);
            c.cpu.push_back(m.cpuSeconds);
            if (other && round % 2 == 0)
                c.otherCpu.push_back(run(c.arguments, other).cpuSeconds);
        }
    }
}

void printTimes(const std::vector<Case>& cases, int rounds) {
    const Case& startUp = cases.back();
    std::printf("drimvale-calc, median of %d rounds (output to /dev/null); start-up %.1f ms wall, "
                "%.1f ms CPU\n",
                rounds, median(startUp.wall) * 1e3, median(startUp.cpu) * 1e3);
    std::printf("  %-36s %22s %22s\n", "us per design", "wall (net of start-up)",
                "CPU (net of start-up)");
    for (std::size_t i = 0; i + 1 < cases.size(); ++i) {
        const Case& c = cases[i];
        auto perDesign = [&](const std::vector<double>& seconds, double less) {
            return (median(seconds) - less) / c.designs * 1e6;
        };
        std::printf("  %-36s %9.2f (%9.2f) %12.2f (%6.2f)\n", c.name.c_str(), perDesign(c.wall, 0),
                    perDesign(c.wall, median(startUp.wall)), perDesign(c.cpu, 0),
                    perDesign(c.cpu, median(startUp.cpu)));
    }
    // The plain csv batch first, and the same with the analysis.
    const Case& plain = cases[0];
    const Case& analysed = *std::find_if(cases.begin(), cases.end(), [](const Case& c) {
        return std::find(c.arguments.begin(), c.arguments.end(), "--analysis") != c.arguments.end();
    });
    std::vector<double> wallRatios, cpuRatios;
    for (int round = 0; round < rounds; ++round) {
        wallRatios.push_back(analysed.wall[round] / plain.wall[round]);
        cpuRatios.push_back(analysed.cpu[round] / plain.cpu[round]);
    }
    std::printf("  --analysis against without (batch of 100 000, csv): paired ratio %.2f wall, "
                "%.2f CPU\n",
                median(wallRatios), median(cpuRatios));
}

void printAgainstOther(const std::vector<Case>& cases, int rounds, const char* other) {
    std::printf("against %s, paired CPU ratio (this build to that):\n", other);
    for (const Case& c : cases) {
        std::vector<double> ratios;
        for (int round = 0; round < rounds; ++round)
            ratios.push_back(c.cpu[round] / c.otherCpu[round]);
        std::printf("  %-36s %.2f (that build %.2f us per design)\n", c.name.c_str(),
                    median(ratios), median(c.otherCpu) / c.designs * 1e6);
    }
}

// Peak memory hardly varies from run to run: one run of each.
void printPeakMemory(const std::string& batch1k, const std::string& batch1m) {
    const long small = run({"--batch", batch1k, "--format", "csv"}).peakKiB;
    const long largeBatch = run({"--batch", batch1m, "--format", "csv"}).peakKiB;
    const long largeSweep = run(sweepArguments(10'000, "csv")).peakKiB;
    std::printf("peak memory: batch of 1 000 %ld KiB; batch of 1 000 000 %ld KiB (%+ld); "
                "sweep of 10 000 000 %ld KiB (%+ld)\n",
                small, largeBatch, largeBatch - small, largeSweep, largeSweep - small);
}

} // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    const int rounds = argc > 1 ? std::max(1, std::atoi(argv[1])) : 5;
    const char* other = argc > 2 ? argv[2] : nullptr;
    char folderTemplate[] = "/tmp/bench_cli.XXXXXX";
    const std::filesystem::path folder = ::mkdtemp(folderTemplate);
    const std::string batch1k = writeBatch(folder, 1'000);
    const std::string batch100k = writeBatch(folder, 100'000);
    const std::string batch1m = writeBatch(folder, 1'000'000);

    std::vector<Case> cases = timedCases(batch100k);
    runRounds(cases, rounds, other);
    printTimes(cases, rounds);
    if (other)
        printAgainstOther(cases, rounds, other);
    printPeakMemory(batch1k, batch1m);
    oneReportInProcess();
    std::filesystem::remove_all(folder);
    return 0;
}
