// SPDX-License-Identifier: MIT
// A NanoVNA on a serial port: found by its USB identity, identified by talking to it, and
// swept over a range with the points the device allows, in segments where it allows fewer.
// Blocking: it belongs on a thread of its own, never on the window's. Every reply is awaited
// with a timeout, and a sweep stops soon after it is asked to.
#pragma once

#include "measurement_reading.h"

#include <QString>

#include <chrono>
#include <exception>
#include <functional>
#include <memory>
#include <optional>
#include <stop_token>
#include <vector>

namespace drimvale {

// The text command shell (the original NanoVNA, -H, -H4) or the binary register protocol
// (V2, V2 Plus, LiteVNA).
enum class AnalyserFamily { TextShell, Registers };

// The family a USB identity belongs to; none for any other device.
std::optional<AnalyserFamily> FamilyOfUsbIdentity(quint16 vendor, quint16 product);

struct SerialPortEntry {
    QString location;                     // the device node, /dev/ttyACM0
    QString description;                  // what the port says it is, if it says
    std::optional<AnalyserFamily> family; // by its USB identity
};

// The serial ports, those with an analyser's USB identity first.
std::vector<SerialPortEntry> SerialPorts();

struct AnalyserIdentity {
    AnalyserFamily family = AnalyserFamily::TextShell;
    QString name;            // "NanoVNA-H 4", "NanoVNA V2 Plus4"
    QString firmware;        // as the device gives it: "1.2.52"
    int maxPoints = 101;     // the most one scan measures
    bool binaryScan = false; // the text shell's scan_bin
};

// A device's failure or refusal, in English, translatable ("drimvale::analyser").
class AnalyserError : public std::exception {
public:
    explicit AnalyserError(QString message);
    const QString& message() const { return message_; }
    const char* what() const noexcept override { return utf8_.constData(); }

private:
    QString message_;
    QByteArray utf8_;
};

// A sweep stopped at the caller's request.
class SweepCancelled : public std::exception {
public:
    const char* what() const noexcept override { return "sweep cancelled"; }
};

struct SweepRange {
    double startMhz = 0;
    double stopMhz = 0;
    int points = 101;
};

// The most points a sweep takes, and the fewest that place a resonance.
inline constexpr int MinSweepPoints = 3;
inline constexpr int MaxSweepPoints = 10001;

// How long a reply may take. A text scan's reply begins only once the device has measured
// every point, so its wait grows with the points.
struct AnalyserTimeouts {
    std::chrono::milliseconds reply{1500};
    std::chrono::milliseconds scanPerPoint{60};
};

// The range a tuning sweep takes around where the antenna should resonate: three of its 2:1
// bands wide (`vswr2WidthMhz`, where known), never narrower than 3 % either side.
SweepRange SweepRangeAround(double centreMhz, std::optional<double> vswr2WidthMhz, int points);

// The range's problem in English, or empty where the range can be swept.
QString SweepRangeProblem(const SweepRange& range);

// Called after each segment with the points measured so far and the sweep's points.
using SweepProgress = std::function<void(int done, int total)>;

namespace analyser {
class DeviceProtocol;
}

class Analyser {
public:
    // Opens the port (its device node) and identifies the device. Throws AnalyserError.
    explicit Analyser(const QString& location, AnalyserTimeouts timeouts = {});
    // Leaves the device sweeping on its own again.
    ~Analyser();
    Analyser(const Analyser&) = delete;
    Analyser& operator=(const Analyser&) = delete;

    const AnalyserIdentity& identity() const { return identity_; }

    // The reflections over `range`, in ascending frequency, as the device measured them with
    // its own calibration. Throws AnalyserError, or SweepCancelled once `stop` is asked.
    std::vector<MeasuredReflection> sweep(const SweepRange& range, std::stop_token stop = {},
                                          const SweepProgress& progress = {});

private:
    std::unique_ptr<analyser::DeviceProtocol> protocol_;
    AnalyserIdentity identity_;
};

// The first port with an analyser's USB identity. Throws AnalyserError naming the others.
QString FoundAnalyserPort();

// The name a sweep goes by as a measurement, where a file's would: the device and its firmware.
QString SweepName(const AnalyserIdentity& identity);

// A sweep as a Touchstone 1-port file: S11 real and imaginary against 50 ohm, in Hz.
QByteArray SweepTouchstone(const std::vector<MeasuredReflection>& sweep, const QString& device);

} // namespace drimvale
