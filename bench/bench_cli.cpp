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
// Formatting numbers is most of a row. Each csv case is also set against its floor: the same
// count of std::to_chars calls as the tool makes, on the same numbers, timed in this process
// in the same rounds; the paired ratio says how far the rest of the tool adds to it.
//
//   bench_cli [ROUNDS [OTHER_DRIMVALE_CALC]]   (default 5 rounds, no other build)
#include "bench_util.h"
#include "calc_cli.h"

#include <QCoreApplication>

#include <algorithm>
#include <charconv>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <fcntl.h>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <string_view>
#include <sys/resource.h>
#include <sys/wait.h>
#include <time.h>
#include <unistd.h>
#include <vector>

namespace {

struct Measured {
    double wallSeconds = 0;
    double cpuSeconds = 0;
    long peakKiB = 0;
};

// One run of the tool (this build's unless `tool` is given), its standard output into
// `output`; its standard error thrown away.
Measured run(const std::vector<std::string>& arguments, const char* tool = DRIMVALE_CALC,
             const char* output = "/dev/null") {
    std::vector<char*> argv;
    argv.push_back(const_cast<char*>(tool));
    for (const std::string& argument : arguments)
        argv.push_back(const_cast<char*>(argument.c_str()));
    argv.push_back(nullptr);

    const auto start = std::chrono::steady_clock::now();
    const pid_t child = fork();
    if (child == 0) {
        const int devNull = ::open("/dev/null", O_WRONLY);
        const int out = ::open(output, O_WRONLY | O_CREAT | O_TRUNC, 0644);
        ::dup2(out, STDOUT_FILENO);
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

// The value a share `p` of `values` lies below, interpolated between the nearest two.
double quantile(std::vector<double> values, double p) {
    std::sort(values.begin(), values.end());
    const double at = p * static_cast<double>(values.size() - 1);
    const std::size_t below = static_cast<std::size_t>(at);
    const std::size_t above = std::min(below + 1, values.size() - 1);
    return values[below] + (values[above] - values[below]) * (at - static_cast<double>(below));
}

double median(const std::vector<double>& values) {
    return quantile(values, 0.5);
}

// "1.23 (quartiles 1.20-1.31)"
std::string spread(const std::vector<double>& values) {
    char text[64];
    std::snprintf(text, sizeof text, "%.2f (quartiles %.2f-%.2f)", median(values),
                  quantile(values, 0.25), quantile(values, 0.75));
    return text;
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

// What the tool formats of a csv output: each number of its first `rows` rows that differs
// from the one above it in its column, as a column's number is formatted only then.
struct FormattedNumbers {
    std::vector<double> numbers;
    double rows = 0;
};

FormattedNumbers formattedNumbers(const std::string& csvFile, std::size_t rows) {
    std::ifstream in(csvFile);
    std::string line;
    std::getline(in, line); // the header
    FormattedNumbers formatted;
    std::vector<std::string> above;
    for (; formatted.rows < rows && std::getline(in, line); ++formatted.rows) {
        std::size_t column = 0;
        for (std::size_t start = 0; start <= line.size(); ++column) {
            const std::size_t end = std::min(line.find(',', start), line.size());
            const std::string_view cell(line.data() + start, end - start);
            above.resize(std::max(above.size(), column + 1));
            double value = 0;
            if (!cell.empty() && cell != above[column] &&
                std::from_chars(cell.data(), cell.data() + cell.size(), value).ec == std::errc())
                formatted.numbers.push_back(value);
            above[column] = cell;
            start = end + 1;
        }
    }
    return formatted;
}

double processCpuSeconds() {
    timespec now{};
    ::clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &now);
    return static_cast<double>(now.tv_sec) + static_cast<double>(now.tv_nsec) / 1e9;
}

// What the floor wrote, kept where the compiler must leave it.
volatile std::size_t floorBytes = 0;

// One pass of the floor: std::to_chars's shortest text of each number, CPU seconds.
double floorPass(const std::vector<double>& numbers) {
    char text[64];
    std::size_t written = 0;
    const double start = processCpuSeconds();
    for (double value : numbers)
        written +=
            static_cast<std::size_t>(std::to_chars(text, text + sizeof text, value).ptr - text);
    const double seconds = processCpuSeconds() - start;
    floorBytes = floorBytes + written;
    return seconds;
}

struct Case {
    Case(std::string name, std::vector<std::string> arguments, double designs)
        : name(std::move(name)), arguments(std::move(arguments)), designs(designs) {}
    std::string name;
    std::vector<std::string> arguments;
    double designs;
    std::vector<double> wall, cpu;
    std::vector<double> otherCpu; // the other build's, run by run
    FormattedNumbers floor;       // for a csv case
    std::vector<double> floorCpu; // one pass, round by round
    bool csv() const {
        return std::find(arguments.begin(), arguments.end(), "csv") != arguments.end();
    }
    bool analysis() const {
        return std::find(arguments.begin(), arguments.end(), "--analysis") != arguments.end();
    }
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
    std::vector<std::string> analysedSweep = sweepArguments(1000, "csv");
    analysedSweep.push_back("--analysis");
    cases.push_back({"sweep of 1 000 000, csv, --analysis", analysedSweep, 1'000'000});
    // The plainest call: one design's report to standard output.
    cases.push_back({"one design, report", oneDesign(), 1});
    // The process's own start-up, taken off for the figures net of it.
    cases.push_back({"start-up (--version)", {"--version"}, 1});
    return cases;
}

// Each csv case's output once, for the numbers its floor formats: of a sweep, the first
// 100 000 rows.
void readFloors(std::vector<Case>& cases, const std::filesystem::path& folder) {
    const std::string output = (folder / "output.csv").string();
    for (Case& c : cases)
        if (c.csv()) {
            run(c.arguments, DRIMVALE_CALC, output.c_str());
            c.floor = formattedNumbers(output, 100'000);
        }
    std::filesystem::remove(output);
}

void runRounds(std::vector<Case>& cases, int rounds, const char* other) {
    run(cases.front().arguments); // warms the page cache
    for (int round = 0; round < rounds; ++round) {
        for (Case& c : cases)
            if (c.csv())
                c.floorCpu.push_back(floorPass(c.floor.numbers));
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
}

// Round by round, `of` of each round (a run of the case, or one pass of its floor).
template <typename Of> std::vector<double> perRound(int rounds, Of of) {
    std::vector<double> values;
    for (int round = 0; round < rounds; ++round)
        values.push_back(of(static_cast<std::size_t>(round)));
    return values;
}

// CPU seconds per design net of start-up, and its floor's, in one round.
double netPerDesign(const Case& c, const Case& startUp, std::size_t round) {
    return (c.cpu[round] - startUp.cpu[round]) / c.designs;
}
double floorPerDesign(const Case& c, std::size_t round) {
    return c.floorCpu[round] / c.floor.rows;
}

// What --analysis costs a batch and a sweep, and each csv case against its floor.
void printPairedRatios(const std::vector<Case>& cases, int rounds) {
    const Case& startUp = cases.back();
    auto csvCase = [&](const char* kind, bool analysis) -> const Case& {
        return *std::find_if(cases.begin(), cases.end(), [&](const Case& c) {
            return c.name.rfind(kind, 0) == 0 && c.csv() && c.analysis() == analysis;
        });
    };
    std::printf("paired ratios, median (quartiles) of %d rounds:\n", rounds);
    for (const char* kind : {"batch", "sweep"}) {
        const Case& plain = csvCase(kind, false);
        const Case& analysed = csvCase(kind, true);
        std::printf(
            "  --analysis against without (%s, csv): CPU net of start-up %s, wall %s; "
            "their floors %s\n",
            kind,
            spread(perRound(rounds,
                            [&](std::size_t r) {
                                return netPerDesign(analysed, startUp, r) /
                                       netPerDesign(plain, startUp, r);
                            }))
                .c_str(),
            spread(
                perRound(rounds, [&](std::size_t r) { return analysed.wall[r] / plain.wall[r]; }))
                .c_str(),
            spread(perRound(rounds, [&](std::size_t r) {
                return floorPerDesign(analysed, r) / floorPerDesign(plain, r);
            })).c_str());
    }
    std::printf("against the floor, std::to_chars once for each number the tool formats (CPU net "
                "of start-up to the floor's):\n");
    for (const Case& c : cases)
        if (c.csv())
            std::printf("  %-36s %s; floor %.2f us per design, %.1f calls\n", c.name.c_str(),
                        spread(perRound(rounds,
                                        [&](std::size_t r) {
                                            return netPerDesign(c, startUp, r) /
                                                   floorPerDesign(c, r);
                                        }))
                            .c_str(),
                        median(c.floorCpu) / c.floor.rows * 1e6,
                        static_cast<double>(c.floor.numbers.size()) / c.floor.rows);
}

void printAgainstOther(const std::vector<Case>& cases, int rounds, const char* other) {
    std::printf("against %s, paired CPU ratio (this build to that):\n", other);
    for (const Case& c : cases)
        std::printf(
            "  %-36s %s (that build %.2f us per design)\n", c.name.c_str(),
            spread(perRound(rounds, [&](std::size_t r) { return c.cpu[r] / c.otherCpu[r]; }))
                .c_str(),
            median(c.otherCpu) / c.designs * 1e6);
}

// Peak memory hardly varies from run to run: one run of each, before this process holds the
// floors' numbers, which a child counts as its own until it starts the tool.
std::string peakMemory(const std::string& batch1k, const std::string& batch1m) {
    const long small = run({"--batch", batch1k, "--format", "csv"}).peakKiB;
    const long largeBatch = run({"--batch", batch1m, "--format", "csv"}).peakKiB;
    const long largeSweep = run(sweepArguments(10'000, "csv")).peakKiB;
    char text[200];
    std::snprintf(text, sizeof text,
                  "peak memory: batch of 1 000 %ld KiB; batch of 1 000 000 %ld KiB (%+ld); "
                  "sweep of 10 000 000 %ld KiB (%+ld)\n",
                  small, largeBatch, largeBatch - small, largeSweep, largeSweep - small);
    return text;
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

    const std::string memory = peakMemory(batch1k, batch1m);
    std::vector<Case> cases = timedCases(batch100k);
    readFloors(cases, folder);
    runRounds(cases, rounds, other);
    printTimes(cases, rounds);
    printPairedRatios(cases, rounds);
    if (other)
        printAgainstOther(cases, rounds, other);
    std::fputs(memory.c_str(), stdout);
    oneReportInProcess();
    std::filesystem::remove_all(folder);
    return 0;
}
