// SPDX-License-Identifier: MIT
// The V2 family's binary register protocol: one-byte opcodes, register writes that set up the
// sweep, and a FIFO of 32-byte records read in blocks of at most 255.
#include "device_protocol.h"

#include <QtEndian>

namespace drimvale::analyser {

namespace {

using namespace std::chrono_literals;

enum Opcode : char {
    Indicate = 0x0D,
    Read1 = 0x10,
    ReadFifo = 0x18,
    Write1 = 0x20,
    Write2 = 0x21,
    Write8 = 0x23,
};
enum Register : char {
    SweepStart = 0x00,
    SweepStep = 0x10,
    SweepPoints = 0x20,
    ValuesPerFrequency = 0x22,
    DataMode = 0x26,
    ValuesFifo = 0x30,
};
constexpr int RecordBytes = 32;
constexpr int MostRecordsARead = 255;
// The most a record takes to come, the device measuring it first.
constexpr std::chrono::milliseconds PerRecord = 35ms;
// The lowest frequency the V2 boards are specified for.
constexpr std::uint64_t LowestHz = 50'000;

// Firmware up to 1.0.1 measures the first point of every sweep wrongly. Its registers give
// major and minor alone, so 1.0.1 reads as 1.0.
bool spoilsFirstPoint(int major, int minor) {
    return major < 1 || (major == 1 && minor == 0);
}

template <typename Value> QByteArray written(char opcode, char address, Value value) {
    QByteArray bytes{1, opcode};
    bytes += address;
    char little[sizeof(Value)];
    qToLittleEndian(value, little);
    bytes.append(little, sizeof(Value));
    return bytes;
}

class Registers final : public DeviceProtocol {
public:
    using DeviceProtocol::DeviceProtocol;

    AnalyserIdentity identify() override;
    std::vector<MeasuredReflection> sweepSegment(std::uint64_t firstHz, std::uint64_t lastHz,
                                                 int points, std::stop_token stop) override;
    void leave() noexcept override;

private:
    // The reflections at each of the running sweep's `points`, by index.
    std::vector<std::complex<double>> readSweep(int points, std::stop_token stop);

    bool unfinished_ = false;       // records of a cancelled read may still come
    bool spoilsFirstPoint_ = false; // each sweep measures one point more, dropped
};

QString boardName(int revision, bool lite) {
    if (lite)
        return QStringLiteral("LiteVNA 64");
    switch (revision) {
    case 3:
        return QStringLiteral("NanoVNA V2 Plus");
    case 4:
        return QStringLiteral("NanoVNA V2 Plus4");
    default:
        return QStringLiteral("NanoVNA V2_%1").arg(revision);
    }
}

} // namespace

AnalyserIdentity Registers::identify() {
    const char read[] = {Read1,      char(0xF0), Read1,      char(0xF1), Read1,
                         char(0xF2), Read1,      char(0xF3), Read1,      char(0xF4)};
    link_->write(QByteArrayView(read, sizeof read));
    const QByteArray reply = link_->readExactly(5, timeouts_.reply);
    const auto byte = [&](int i) { return int(static_cast<unsigned char>(reply[i])); };
    const int variant = byte(0), protocol = byte(1), revision = byte(2);
    const int major = byte(3), minor = byte(4);
    if (major == 0xFF)
        throw AnalyserError(tr("the analyser on %1 is in its bootloader (DFU) mode: switch it "
                               "off and on again without holding its button")
                                .arg(link_->location()));
    if (protocol != 1)
        throw AnalyserError(tr("the analyser on %1 speaks version %2 of the V2 register "
                               "protocol; this program knows version 1")
                                .arg(link_->location())
                                .arg(protocol));
    AnalyserIdentity identity;
    identity.family = AnalyserFamily::Registers;
    const bool lite = variant == 2 && revision == 2 && major == 2 && minor == 2;
    identity.name = boardName(revision, lite);
    identity.firmware = QStringLiteral("%1.%2").arg(major).arg(minor);
    spoilsFirstPoint_ = spoilsFirstPoint(major, minor);
    // USB_POINTS_MAX: 1024 on the V2 and V2 Plus, far more on the Plus4 and the LiteVNA.
    const int usbPointsMax = lite || revision >= 4 ? 65535 : 1024;
    identity.maxPoints = std::min(MaxSweepPoints, usbPointsMax - int(spoilsFirstPoint_));
    return identity;
}

std::vector<MeasuredReflection> Registers::sweepSegment(std::uint64_t firstHz, std::uint64_t lastHz,
                                                        int points, std::stop_token stop) {
    if (std::exchange(unfinished_, false))
        link_->drain(50ms);
    const std::uint64_t step = (lastHz - firstHz) / std::uint64_t(points - 1);
    // Where the spoiled point cannot lie a step below the start, it is the start, and the
    // sweep ends a step beyond the stop instead.
    const int dropped = int(spoilsFirstPoint_);
    const std::uint64_t sweptFirstHz =
        spoilsFirstPoint_ && firstHz >= LowestHz + step ? firstHz - step : firstHz;
    const int sweptPoints = points + dropped;
    link_->write(written<std::uint64_t>(Write8, SweepStart, sweptFirstHz) +
                 written<std::uint64_t>(Write8, SweepStep, step) +
                 written<std::uint16_t>(Write2, SweepPoints, std::uint16_t(sweptPoints)) +
                 written<std::uint16_t>(Write2, ValuesPerFrequency, 1) +
                 written<std::uint8_t>(Write1, ValuesFifo, 0));
    const std::vector<std::complex<double>> measured = readSweep(sweptPoints, stop);
    std::vector<MeasuredReflection> sweep;
    for (std::size_t i = std::size_t(dropped); i < measured.size(); ++i)
        sweep.push_back({double(sweptFirstHz + i * step) / 1e6, measured[i]});
    return sweep;
}

std::vector<std::complex<double>> Registers::readSweep(int points, std::stop_token stop) {
    std::vector<std::optional<std::complex<double>>> measured(static_cast<std::size_t>(points));
    int filled = 0;
    // Records come from wherever the running sweep is and wrap around; a device that clamps
    // the points to fewer never sends the rest.
    for (int read = 0; filled < points; read += MostRecordsARead) {
        if (read > 2 * points + MostRecordsARead)
            throw AnalyserError(tr("the analyser measured %1 of the %2 points asked for: it "
                                   "takes fewer in one sweep")
                                    .arg(filled)
                                    .arg(points));
        const int count = std::min(MostRecordsARead, points - filled);
        link_->write(QByteArray{1, ReadFifo} + char(ValuesFifo) + char(count));
        QByteArray records;
        try {
            records = link_->readExactly(qsizetype(count) * RecordBytes,
                                         timeouts_.reply + PerRecord * count, stop);
        } catch (const SweepCancelled&) {
            unfinished_ = true;
            throw;
        }
        for (int r = 0; r < count; ++r) {
            const char* record = records.constData() + qsizetype(r) * RecordBytes;
            const auto value = [&](int at) {
                return double(qFromLittleEndian<qint32>(record + at));
            };
            const std::complex<double> forward(value(0), value(4)), reflected(value(8), value(12));
            const auto index = std::size_t(qFromLittleEndian<std::uint16_t>(record + 24));
            if (index >= measured.size() || forward == 0.0)
                throw AnalyserError(tr("the analyser on %1 sends records no V2 firmware writes")
                                        .arg(link_->location()));
            if (!measured[index])
                ++filled;
            measured[index] = reflected / forward;
        }
    }
    std::vector<std::complex<double>> sweep;
    for (const auto& point : measured)
        sweep.push_back(*point);
    return sweep;
}

void Registers::leave() noexcept {
    try {
        // Out of USB data mode: the device's screen sweeps again.
        link_->write(written<std::uint8_t>(Write1, DataMode, 2));
    } catch (...) {
        // The device is gone: nothing to restore.
    }
}

AnalyserFamily ProbeFamily(SerialLink& link, const AnalyserTimeouts& timeouts) {
    // The text firmware's banner and any stale reply first.
    link.drain(100ms);
    // NOPs to the register parser, ignored control bytes to the shell; then a CR: INDICATE
    // to the one, an empty line to the other.
    link.write(QByteArray(8, '\0') + char(Indicate));
    const QByteArray reply = link.readUntilQuiet(timeouts.reply, 150ms);
    if (reply == "2")
        return AnalyserFamily::Registers;
    if (reply.endsWith("ch> "))
        return AnalyserFamily::TextShell;
    if (reply.isEmpty())
        throw AnalyserError(tr("the device on %1 does not answer: is it an analyser, and "
                               "switched on?")
                                .arg(link.location()));
    throw AnalyserError(tr("the device on %1 answers what no NanoVNA says: %2")
                            .arg(link.location(), ShownReply(reply)));
}

std::unique_ptr<DeviceProtocol> RegisterProtocol(std::unique_ptr<SerialLink> link,
                                                 const AnalyserTimeouts& timeouts) {
    return std::make_unique<Registers>(std::move(link), timeouts);
}

} // namespace drimvale::analyser
