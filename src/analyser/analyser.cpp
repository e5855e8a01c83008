// SPDX-License-Identifier: MIT
#include "analyser.h"

#include "device_protocol.h"
#include "message_quoting.h"
#include "serial_link.h"

#include <QSerialPortInfo>

#include <algorithm>
#include <cmath>

namespace drimvale {

using analyser::tr;

AnalyserError::AnalyserError(QString message)
    : message_(std::move(message)), utf8_(message_.toUtf8()) {}

std::optional<AnalyserFamily> FamilyOfUsbIdentity(quint16 vendor, quint16 product) {
    // ST's virtual COM port, which the text-shell firmware keeps, and the V2's own.
    if (vendor == 0x0483 && product == 0x5740)
        return AnalyserFamily::TextShell;
    if (vendor == 0x04b4 && product == 0x0008)
        return AnalyserFamily::Registers;
    return std::nullopt;
}

std::vector<SerialPortEntry> SerialPorts() {
    std::vector<SerialPortEntry> ports;
    for (const QSerialPortInfo& info : QSerialPortInfo::availablePorts()) {
        SerialPortEntry entry{info.systemLocation(), info.description(), std::nullopt};
        if (info.hasVendorIdentifier() && info.hasProductIdentifier())
            entry.family = FamilyOfUsbIdentity(info.vendorIdentifier(), info.productIdentifier());
        ports.push_back(entry);
    }
    std::stable_partition(ports.begin(), ports.end(),
                          [](const SerialPortEntry& port) { return port.family.has_value(); });
    return ports;
}

QString FoundAnalyserPort() {
    const std::vector<SerialPortEntry> ports = SerialPorts();
    if (!ports.empty() && ports.front().family)
        return ports.front().location;
    QStringList others;
    for (const SerialPortEntry& port : ports)
        others << port.location;
    if (others.isEmpty())
        throw AnalyserError(tr("no analyser found: there is no serial port; is the analyser "
                               "plugged in by USB and switched on?"));
    throw AnalyserError(tr("no analyser found among the serial ports (%1); name its port "
                           "if it is one of them")
                            .arg(others.join(QStringLiteral(", "))));
}

SweepRange SweepRangeAround(double centreMhz, std::optional<double> vswr2WidthMhz, int points) {
    const double half = std::max(0.03 * centreMhz, 1.5 * vswr2WidthMhz.value_or(0));
    return {centreMhz - half, centreMhz + half, points};
}

QString SweepName(const AnalyserIdentity& identity) {
    return QStringLiteral("%1 %2").arg(identity.name, identity.firmware);
}

QString SweepRangeProblem(const SweepRange& range) {
    if (!(range.startMhz > 0 && range.stopMhz > range.startMhz))
        return tr("the range %1 to %2 MHz is not a range: the start must be above 0 and below "
                  "the stop")
            .arg(range.startMhz)
            .arg(range.stopMhz);
    if (range.stopMhz > 1e5)
        return tr("the range ends at %1 MHz, above any analyser's").arg(range.stopMhz);
    if (range.points < MinSweepPoints || range.points > MaxSweepPoints)
        return tr("%1 points: a sweep takes %2 to %3")
            .arg(range.points)
            .arg(MinSweepPoints)
            .arg(MaxSweepPoints);
    return {};
}

Analyser::Analyser(const QString& location, AnalyserTimeouts timeouts) {
    auto link = std::make_unique<analyser::SerialLink>(location);
    protocol_ = analyser::ProbeFamily(*link, timeouts) == AnalyserFamily::TextShell
                    ? analyser::TextShellProtocol(std::move(link), timeouts)
                    : analyser::RegisterProtocol(std::move(link), timeouts);
    identity_ = protocol_->identify();
}

Analyser::~Analyser() {
    protocol_->leave();
}

std::vector<MeasuredReflection> Analyser::sweep(const SweepRange& range, std::stop_token stop,
                                                const SweepProgress& progress) {
    if (const QString problem = SweepRangeProblem(range); !problem.isEmpty())
        throw AnalyserError(problem);
    const auto firstHz = std::uint64_t(std::llround(range.startMhz * 1e6));
    const auto lastHz = std::uint64_t(std::llround(range.stopMhz * 1e6));
    const auto at = [&](int index) {
        return analyser::SweepGridHz(identity_.family, firstHz, lastHz, range.points, index);
    };
    // Segments of the whole grid, each as many points as one scan takes but never one alone:
    // a scan measures at least two.
    const int most = std::max(3, identity_.maxPoints);
    std::vector<MeasuredReflection> sweep;
    sweep.reserve(std::size_t(range.points));
    for (int first = 0; first < range.points;) {
        int count = std::min(most, range.points - first);
        if (range.points - first - count == 1)
            --count;
        const int last = first + count - 1;
        const auto segment = protocol_->sweepSegment(at(first), at(last), count, stop);
        for (const MeasuredReflection& point : segment)
            if (sweep.empty() || point.frequencyMhz > sweep.back().frequencyMhz)
                sweep.push_back(point);
        first = last + 1;
        if (progress)
            progress(first, range.points);
    }
    return sweep;
}

namespace analyser {

std::uint64_t SweepGridHz(AnalyserFamily family, std::uint64_t firstHz, std::uint64_t lastHz,
                          int points, int index) {
    const std::uint64_t span = lastHz - firstHz;
    const auto intervals = std::uint64_t(points - 1);
    const auto i = std::uint64_t(index);
    if (family == AnalyserFamily::Registers)
        return firstHz + i * ((span + intervals / 2) / intervals);
    // The firmware's own formula, which keeps to integers and never overflows 32 bits.
    return firstHz + (span / intervals) * i + (intervals / 2 + (span % intervals) * i) / intervals;
}

QString ShownReply(QByteArrayView reply) {
    return QString::fromStdString(
        Escaped(std::string_view(reply.data(), std::size_t(reply.size())), 60));
}

} // namespace analyser

} // namespace drimvale
