// SPDX-License-Identifier: MIT
// NanoVNA analysers simulated on a pseudo-terminal, from the protocols' description: the
// text shell (echo, prompt, info, help, scan and scan_bin) and the V2 register protocol
// (registers, the FIFO of records). Each measures the reflection it is given, and can
// misbehave as real devices and cables do.
#pragma once

#include <QByteArray>
#include <QString>

#include <atomic>
#include <chrono>
#include <complex>
#include <cstdint>
#include <functional>
#include <memory>
#include <thread>
#include <vector>

namespace drimvale::testing {

using ReflectionAt = std::function<std::complex<double>(double hz)>;

struct TextShellDevice {
    QByteArray board = "Board: NanoVNA-H";
    QByteArray version = "1.2.52";
    int maxPoints = 101;
    bool saysMaxPoints = true; // in info's "Version: … [p:N, …]" line
    bool binaryScan = true;    // help lists scan_bin
    bool decimalComma = false;
};

struct RegisterDevice {
    int revision = 3; // V2 Plus
    int firmwareMajor = 1;
    int firmwareMinor = 3;
    int maxPoints = 1024; // more asked for are clamped to this
    // The first point of every sweep bad, as firmware up to 1.0.1 measures it.
    bool spoilsFirstPoint = false;
};

// A sweep the V2 was set to, as its registers held it when its records were first read.
struct RegisterSweep {
    std::uint64_t startHz = 0;
    std::uint64_t stepHz = 0;
    int points = 0;
};

enum class DeviceFault {
    None,
    Silent,         // answers nothing at all
    Garbage,        // answers bytes no analyser sends
    StopsAnswering, // identifies itself, then never answers a scan
    CablePulled,    // the pty closes halfway through the first scan's reply
};

struct DeviceBehaviour {
    ReflectionAt reflection;
    DeviceFault fault = DeviceFault::None;
    int writeChunk = 0; // bytes per write, 0 for each reply in one
    std::chrono::microseconds chunkPause{0};
    // The text shell refuses scans of more points than this, whatever info says (0: no less
    // than it says).
    int refusesAbove = 0;
};

class SimulatedAnalyser {
public:
    SimulatedAnalyser(const TextShellDevice& device, DeviceBehaviour behaviour);
    SimulatedAnalyser(const RegisterDevice& device, DeviceBehaviour behaviour);
    ~SimulatedAnalyser();
    SimulatedAnalyser(const SimulatedAnalyser&) = delete;
    SimulatedAnalyser& operator=(const SimulatedAnalyser&) = delete;

    // The pseudo-terminal's device node, as the analyser's port.
    QString port() const { return port_; }
    // Scans measured to their end.
    int scans() const { return scans_; }
    // The sweeps a V2 was set to and read from, in order.
    std::vector<RegisterSweep> registerSweeps() const;
    // When the last byte of the last reply was written.
    std::chrono::steady_clock::time_point lastByteSent() const { return lastByteSent_; }

    struct Device;

private:
    void start(std::unique_ptr<Device> device);
    void run();

    int master_ = -1;
    int slave_ = -1;
    int wake_[2] = {-1, -1};
    QString port_;
    std::unique_ptr<Device> device_;
    std::atomic<int> scans_ = 0;
    std::atomic<std::chrono::steady_clock::time_point> lastByteSent_{};
    std::thread thread_;
};

} // namespace drimvale::testing
