// SPDX-License-Identifier: MIT
#include "simulated_analyser.h"

#include <QList>
#include <QtEndian>

#include <fcntl.h>
#include <poll.h>
#include <pty.h>
#include <termios.h>
#include <unistd.h>

#include <bit>
#include <cmath>
#include <cstdio>
#include <mutex>
#include <stdexcept>
#include <vector>

namespace drimvale::testing {

struct SimulatedAnalyser::Device {
    explicit Device(DeviceBehaviour behaviour) : behaviour(std::move(behaviour)) {}
    virtual ~Device() = default;
    // Takes the commands complete in `input` and gives what the device answers.
    virtual QByteArray take(QByteArray& input) = 0;

    DeviceBehaviour behaviour;
    std::atomic<int>* scans = nullptr;
    mutable std::mutex sweepsRead;
    std::vector<RegisterSweep> registerSweeps; // under sweepsRead
    bool hangUpMidReply = false;               // the cable goes while this reply is sent
    bool mute = false;                         // answers nothing from now on
};

namespace {

template <typename Value> void appendLittle(QByteArray& bytes, Value value) {
    char little[sizeof(Value)];
    qToLittleEndian(value, little);
    bytes.append(little, sizeof(Value));
}

// The shell of the text firmware: a line editor that echoes, then the command's lines and the
// prompt.
class TextShell final : public SimulatedAnalyser::Device {
public:
    TextShell(const TextShellDevice& device, DeviceBehaviour behaviour)
        : Device(std::move(behaviour)), device_(device) {}

    QByteArray take(QByteArray& input) override {
        QByteArray out;
        const QByteArray taken = std::exchange(input, {});
        for (const char c : taken) {
            if (c == '\r') {
                out += "\r\n";
                execute(line_, out);
                line_.clear();
                if (mute)
                    return out;
                out += "ch> ";
            } else if (static_cast<unsigned char>(c) >= 0x20 && line_.size() < 63) {
                line_ += c;
                out += c;
            }
        }
        return out;
    }

private:
    void execute(const QByteArray& line, QByteArray& out);
    void scan(const QList<QByteArray>& words, bool binary, QByteArray& out);

    TextShellDevice device_;
    QByteArray line_;
};

void TextShell::execute(const QByteArray& line, QByteArray& out) {
    const QList<QByteArray> words = line.simplified().split(' ');
    const QByteArray& name = words.constFirst();
    if (name.isEmpty() || name == "resume" || name == "pause")
        return;
    if (name == "info") {
        out += device_.board + "\r\n2016-2020 Copyright\r\nVersion: " + device_.version;
        if (device_.saysMaxPoints)
            out += " [p:" + QByteArray::number(device_.maxPoints) + ", IF:12k, ADC:384k]";
        out += "\r\nBuild Time: Jan  1 2027\r\n";
    } else if (name == "version") {
        out += device_.version + "\r\n";
    } else if (name == "help") {
        out += QByteArray("Commands: help info version reset freq data frequencies scan") +
               (device_.binaryScan ? " scan_bin" : "") + " sweep pause resume cal\r\n";
    } else if (name == "scan" || (name == "scan_bin" && device_.binaryScan)) {
        scan(words, name == "scan_bin", out);
    } else {
        out += name + "?\r\n";
    }
}

void TextShell::scan(const QList<QByteArray>& words, bool binary, QByteArray& out) {
    if (words.size() < 3 || words.size() > 5) {
        out += "usage: scan {start(Hz)} {stop(Hz)} [points] [outmask]\r\n";
        return;
    }
    const std::uint64_t start = words[1].toULongLong(), stop = words[2].toULongLong();
    const int points = words.size() > 3 ? words[3].toInt() : device_.maxPoints;
    const int mask = (words.size() > 4 ? words[4].toInt() : 0) | (binary ? 0x80 : 0);
    const int limit = behaviour.refusesAbove > 0 ? behaviour.refusesAbove : device_.maxPoints;
    if (start == 0 || stop == 0 || start > stop) {
        out += "frequency range is invalid\r\n";
        return;
    }
    if (points < 1 || points > limit) {
        out += "sweep points exceeds range " + QByteArray::number(limit) + "\r\n";
        return;
    }
    if (behaviour.fault == DeviceFault::StopsAnswering) {
        mute = true;
        return;
    }
    if (mask & 0x80) {
        appendLittle<std::uint16_t>(out, std::uint16_t(mask));
        appendLittle<std::uint16_t>(out, std::uint16_t(points));
    }
    const std::uint64_t span = stop - start, n = std::uint64_t(std::max(points - 1, 1));
    for (std::uint64_t i = 0; i < std::uint64_t(points); ++i) {
        const auto hz = std::uint32_t(start + (span / n) * i + (n / 2 + (span % n) * i) / n);
        // The firmware measures in float32 and prints %f with 9 decimals.
        const std::complex<float> s11(behaviour.reflection(hz));
        if (mask & 0x80) {
            appendLittle<std::uint32_t>(out, hz);
            appendLittle<std::uint32_t>(out, std::bit_cast<std::uint32_t>(s11.real()));
            appendLittle<std::uint32_t>(out, std::bit_cast<std::uint32_t>(s11.imag()));
            continue;
        }
        char text[96];
        std::snprintf(text, sizeof text, "%u %.9f %.9f \r\n", unsigned(hz), double(s11.real()),
                      double(s11.imag()));
        QByteArray line(text);
        if (device_.decimalComma)
            line.replace('.', ',');
        out += line;
    }
    hangUpMidReply = behaviour.fault == DeviceFault::CablePulled;
    ++*scans;
}

// The V2's register file and FIFO of records.
class RegisterFile final : public SimulatedAnalyser::Device {
public:
    RegisterFile(const RegisterDevice& device, DeviceBehaviour behaviour)
        : Device(std::move(behaviour)), device_(device) {
        registers_[0xF0] = 2;
        registers_[0xF1] = 1;
        registers_[0xF2] = char(device.revision);
        registers_[0xF3] = char(device.firmwareMajor);
        registers_[0xF4] = char(device.firmwareMinor);
    }

    QByteArray take(QByteArray& input) override {
        QByteArray out;
        qsizetype at = 0;
        while (at < input.size()) {
            const qsizetype used = command(input.constData() + at, input.size() - at, out);
            if (used == 0)
                break; // the rest of the command is still to come
            at += used;
        }
        input.remove(0, at);
        return out;
    }

private:
    qsizetype command(const char* bytes, qsizetype size, QByteArray& out);
    void records(int count, QByteArray& out);
    template <typename Value> Value value(int address) const {
        return qFromLittleEndian<Value>(registers_.data() + address);
    }

    RegisterDevice device_;
    std::array<char, 256 + 8> registers_{};
    int next_ = 0;             // the index the running sweep is at
    bool sweepUnread_ = false; // set to a new sweep since the last read
};

qsizetype RegisterFile::command(const char* bytes, qsizetype size, QByteArray& out) {
    const auto opcode = static_cast<unsigned char>(bytes[0]);
    const auto address = size > 1 ? static_cast<unsigned char>(bytes[1]) : 0;
    if (opcode == 0x00)
        return 1;
    if (opcode == 0x0D) {
        out += '2';
        return 1;
    }
    if (opcode >= 0x10 && opcode <= 0x13) {
        if (size < 2)
            return 0;
        out.append(registers_.data() + address, 1 << (opcode - 0x10));
        return 2;
    }
    if (opcode == 0x18) {
        if (size < 3)
            return 0;
        records(static_cast<unsigned char>(bytes[2]), out);
        return 3;
    }
    if (opcode >= 0x20 && opcode <= 0x23) {
        const int length = 1 << (opcode - 0x20);
        if (size < 2 + length)
            return 0;
        std::copy(bytes + 2, bytes + 2 + length, registers_.begin() + address);
        // A new sweep starts somewhere in the middle of its points, as a running one would be.
        if (address < 0x24) {
            next_ = value<std::uint16_t>(0x20) / 3;
            sweepUnread_ = true;
        }
        return 2 + length;
    }
    return size >= 3 ? 3 : 0;
}

void RegisterFile::records(int count, QByteArray& out) {
    if (behaviour.fault == DeviceFault::StopsAnswering) {
        mute = true;
        return;
    }
    const int points = std::min<int>(value<std::uint16_t>(0x20), device_.maxPoints);
    const auto start = value<std::uint64_t>(0x00), step = value<std::uint64_t>(0x10);
    if (std::exchange(sweepUnread_, false)) {
        const std::scoped_lock lock(sweepsRead);
        registerSweeps.push_back({start, step, value<std::uint16_t>(0x20)});
    }
    constexpr double Scale = 1 << 30;
    for (int r = 0; r < count && points > 0; ++r) {
        const int index = next_;
        next_ = (next_ + 1) % points;
        if (index == points - 1)
            ++*scans;
        // A reflection no antenna near it gives.
        const std::complex<double> s11 = index == 0 && device_.spoilsFirstPoint
                                             ? std::complex<double>(0.3, 0.4)
                                             : behaviour.reflection(double(start + index * step));
        QByteArray record;
        for (const double part : {Scale, 0.0, s11.real() * Scale, s11.imag() * Scale, 0.0, 0.0})
            appendLittle<std::int32_t>(record, std::int32_t(std::lround(part)));
        appendLittle<std::uint16_t>(record, std::uint16_t(index));
        record.append(5, '\0');
        std::uint8_t check = 0x46;
        for (const char b : std::as_const(record))
            check = std::uint8_t((check ^ ((check << 1) | 1)) ^ std::uint8_t(b));
        record += char(check);
        out += record;
    }
    hangUpMidReply = behaviour.fault == DeviceFault::CablePulled;
}

} // namespace

SimulatedAnalyser::SimulatedAnalyser(const TextShellDevice& device, DeviceBehaviour behaviour) {
    start(std::make_unique<TextShell>(device, std::move(behaviour)));
}

SimulatedAnalyser::SimulatedAnalyser(const RegisterDevice& device, DeviceBehaviour behaviour) {
    start(std::make_unique<RegisterFile>(device, std::move(behaviour)));
}

std::vector<RegisterSweep> SimulatedAnalyser::registerSweeps() const {
    const std::scoped_lock lock(device_->sweepsRead);
    return device_->registerSweeps;
}

void SimulatedAnalyser::start(std::unique_ptr<Device> device) {
    device_ = std::move(device);
    device_->scans = &scans_;
    char name[256] = {};
    termios raw{};
    ::cfmakeraw(&raw);
    if (::openpty(&master_, &slave_, name, &raw, nullptr) != 0 || ::pipe(wake_) != 0)
        throw std::runtime_error("no pseudo-terminal");
    ::fcntl(master_, F_SETFL, ::fcntl(master_, F_GETFL) | O_NONBLOCK);
    port_ = QString::fromLocal8Bit(name);
    thread_ = std::thread([this] { run(); });
}

SimulatedAnalyser::~SimulatedAnalyser() {
    [[maybe_unused]] const auto written = ::write(wake_[1], "x", 1);
    thread_.join();
    for (const int fd : {master_, slave_, wake_[0], wake_[1]})
        if (fd >= 0)
            ::close(fd);
}

namespace {

// Waits until `fd` is ready for `events` or the simulator is to end; false for the end.
bool await(int fd, short events, int wake) {
    pollfd polled[2] = {{fd, events, 0}, {wake, POLLIN, 0}};
    while (::poll(polled, 2, -1) < 0) {
    }
    return !(polled[1].revents & POLLIN);
}

} // namespace

void SimulatedAnalyser::run() {
    QByteArray input;
    while (await(master_, POLLIN, wake_[0])) {
        char bytes[4096];
        const ssize_t got = ::read(master_, bytes, sizeof bytes);
        if (got <= 0) {
            // No one has the port open: wait for someone to.
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
            continue;
        }
        if (device_->behaviour.fault == DeviceFault::Silent || device_->mute)
            continue;
        input.append(bytes, got);
        QByteArray reply = device_->behaviour.fault == DeviceFault::Garbage
                               ? QByteArray("\xfe\x13garbage AT+CSQ?\r\n\x87", 20)
                               : device_->take(input);
        if (device_->behaviour.fault == DeviceFault::Garbage)
            input.clear();
        if (device_->hangUpMidReply)
            reply.truncate(reply.size() / 2);
        const qsizetype chunk =
            device_->behaviour.writeChunk > 0 ? device_->behaviour.writeChunk : reply.size();
        for (qsizetype at = 0; at < reply.size();) {
            if (!await(master_, POLLOUT, wake_[0]))
                return;
            const ssize_t put = ::write(master_, reply.constData() + at,
                                        std::size_t(std::min(chunk, reply.size() - at)));
            if (put > 0)
                at += put;
            if (at < reply.size() && device_->behaviour.chunkPause.count() > 0)
                std::this_thread::sleep_for(device_->behaviour.chunkPause);
        }
        if (!reply.isEmpty())
            lastByteSent_ = std::chrono::steady_clock::now();
        if (device_->hangUpMidReply) {
            // The cable goes: the device's end of the line is gone.
            ::close(std::exchange(master_, -1));
            ::close(std::exchange(slave_, -1));
            return;
        }
    }
}

} // namespace drimvale::testing
