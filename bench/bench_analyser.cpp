// SPDX-License-Identifier: MIT
// The analyser's sweeps in the real antenna window, against a simulated NanoVNA (binary
// scan): the time from the device's last byte to the window's updated verdict, for 101 and
// 1 001 points, and the window's thread's processor time while it sweeps continuously against
// idle. Prints figures.
#include "antenna_window.h"
#include "application.h"
#include "design_document.h"
#include "examples.h"
#include "forms.h"
#include "main_window_driver.h"
#include "series_rlc.h"
#include "simulated_analyser.h"
#include "uInterface.h"

#include <QAction>
#include <QComboBox>
#include <QDoubleSpinBox>
#include <QEventLoop>
#include <QPushButton>
#include <QSpinBox>
#include <QTest>
#include <QTimer>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <ctime>
#include <vector>

namespace {

using namespace drimvale;
using namespace drimvale::testing;
using Clock = std::chrono::steady_clock;

template <typename Widget = QPushButton> Widget* part(const char* name) {
    return FoundAntennaWindow()->findChild<Widget*>(name);
}

double threadCpuMs() {
    timespec now{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
    return double(now.tv_sec) * 1e3 + double(now.tv_nsec) / 1e6;
}

// Sweeps `runs` times; prints the median and the largest time from the device's last byte to
// the verdict the sweep changed.
void timeSweeps(const SimulatedAnalyser& device, int points, int runs) {
    part<QSpinBox>("sweepPoints")->setValue(points);
    DesignDocument& document = FoundAntennaWindow()->document();
    Clock::time_point verdictAt;
    // An event loop of its own, not a polling wait, which would sleep between its looks.
    QEventLoop loop;
    const auto connection =
        QObject::connect(&document, &DesignDocument::analysisChanged, &loop, [&] {
            verdictAt = Clock::now();
            loop.quit();
        });
    std::vector<double> times;
    for (int i = 0; i < runs; ++i) {
        verdictAt = {};
        QTest::mouseClick(part("singleSweep"), Qt::LeftButton);
        QTimer::singleShot(30000, &loop, &QEventLoop::quit);
        loop.exec();
        if (verdictAt == Clock::time_point())
            return;
        QTest::qWait(20); // the sweep's end of the link done too
        times.push_back(
            std::chrono::duration<double, std::milli>(verdictAt - device.lastByteSent()).count());
    }
    QObject::disconnect(connection);
    std::sort(times.begin(), times.end());
    std::printf("%5d points: last byte to verdict median %7.2f ms, max %7.2f ms (%d sweeps)\n",
                points, times[times.size() / 2], times.back(), runs);
}

// The window's thread's processor time over `seconds`, as a share of one processor.
double busyShare(double seconds) {
    const double cpu = threadCpuMs();
    QTest::qWait(int(seconds * 1000));
    return (threadCpuMs() - cpu) / (seconds * 10);
}

} // namespace

int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    Application application(argc, argv);
    ProgramFixture program;
    if (!program.prepare() || !program.start())
        return 1;
    Fill(examples::B);
    ClickCalculate();
    Form1->findChild<QAction*>("antennaWindowAction")->trigger();
    DesignResults results;
    CalculateDesign(examples::B, results);
    const double resonance = BuiltResonanceMhz(examples::B, results, results.Turns + 1);
    const SeriesRlc antenna{50, resonance, 90};
    const TextShellDevice h4{"Board: NanoVNA-H 4", "1.2.52", 401, true, true, false};
    const SimulatedAnalyser device(h4, {[&](double hz) {
                                       const auto z = antenna.impedance(hz / 1e6);
                                       return (z - 50.0) / (z + 50.0);
                                   }});
    part<QComboBox>("analyserPort")->setEditText(device.port());
    QTest::mouseClick(part("analyserConnect"), Qt::LeftButton);
    if (!QTest::qWaitFor([] { return part("singleSweep")->isEnabled(); }, 10000))
        return 1;
    part<QDoubleSpinBox>("sweepStart")->setValue(resonance * 0.95);
    part<QDoubleSpinBox>("sweepStop")->setValue(resonance * 1.05);
    for (const int points : {101, 1001})
        timeSweeps(device, points, 21);

    part<QSpinBox>("sweepPoints")->setValue(101);
    const double idle = busyShare(3);
    QTest::mouseClick(part("continuousSweep"), Qt::LeftButton);
    const int scansBefore = device.scans();
    const double sweeping = busyShare(3);
    const int scans = device.scans() - scansBefore;
    QTest::mouseClick(part("continuousSweep"), Qt::LeftButton);
    std::printf("window thread: idle %.1f %% of a processor, sweeping 101 points continuously "
                "%.1f %% (%d sweeps in 3 s)\n",
                idle, sweeping, scans);
    return 0;
}
