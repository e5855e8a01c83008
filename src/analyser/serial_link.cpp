// SPDX-License-Identifier: MIT
#include "serial_link.h"

#include "file_names.h"

#include <unistd.h>

#include <algorithm>

namespace drimvale::analyser {

namespace {

using namespace std::chrono_literals;

// The longest a wait goes on without looking whether the sweep is to stop.
constexpr std::chrono::milliseconds WaitSlice = 50ms;

bool accessible(const QString& location) {
    return ::access(SystemFileName(location).constData(), R_OK | W_OK) == 0;
}

} // namespace

SerialLink::SerialLink(const QString& location) : location_(location) {
    port_.setPortName(location);
    // The baud rate means nothing to a USB CDC device; 115200 8N1 is what every client sets.
    port_.setBaudRate(QSerialPort::Baud115200);
    port_.setDataBits(QSerialPort::Data8);
    port_.setParity(QSerialPort::NoParity);
    port_.setStopBits(QSerialPort::OneStop);
    port_.setFlowControl(QSerialPort::NoFlowControl);
    if (port_.open(QIODevice::ReadWrite))
        return;
    switch (port_.error()) {
    case QSerialPort::DeviceNotFoundError:
        throw AnalyserError(tr("%1: no such port; is the analyser plugged in?").arg(location));
    case QSerialPort::PermissionError:
        if (!accessible(location))
            throw AnalyserError(
                tr("%1: not permitted; the user must be in the dialout group (sudo usermod "
                   "-aG dialout $USER, then log in again)")
                    .arg(location));
        throw AnalyserError(tr("%1 is busy: another program has it open. Just after plugging "
                               "in, ModemManager may be probing it: wait a few seconds, or keep "
                               "it off with a udev rule setting ID_MM_DEVICE_IGNORE")
                                .arg(location));
    default:
        throw AnalyserError(tr("%1 cannot be opened: %2").arg(location, port_.errorString()));
    }
}

void SerialLink::write(QByteArrayView bytes) {
    if (port_.write(bytes.data(), bytes.size()) != bytes.size())
        lost();
    while (port_.bytesToWrite() > 0)
        if (!port_.waitForBytesWritten(int(WaitSlice.count())) &&
            port_.error() != QSerialPort::TimeoutError)
            lost();
}

bool SerialLink::receive(std::chrono::milliseconds timeout, std::stop_token stop) {
    const auto deadline = std::chrono::steady_clock::now() + timeout;
    while (true) {
        if (port_.bytesAvailable() > 0) {
            buffer_ += port_.readAll();
            return true;
        }
        if (stop.stop_requested())
            throw SweepCancelled();
        const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(
            deadline - std::chrono::steady_clock::now());
        if (left <= 0ms)
            return false;
        if (!port_.waitForReadyRead(int(std::min(left, WaitSlice).count()))) {
            if (port_.error() != QSerialPort::TimeoutError && port_.error() != QSerialPort::NoError)
                lost();
            port_.clearError();
        }
    }
}

QByteArray SerialLink::readExactly(qsizetype count, std::chrono::milliseconds timeout,
                                   std::stop_token stop) {
    while (buffer_.size() < count)
        if (!receive(timeout, stop))
            throw AnalyserError(silenceMessage());
    QByteArray taken = buffer_.left(count);
    buffer_.remove(0, count);
    return taken;
}

QByteArray SerialLink::readThrough(QByteArrayView end, std::chrono::milliseconds first,
                                   std::chrono::milliseconds timeout, std::stop_token stop,
                                   qsizetype limit) {
    qsizetype searched = 0;
    for (auto wait = first;; wait = timeout) {
        if (const qsizetype at = buffer_.indexOf(end, std::max<qsizetype>(0, searched)); at >= 0) {
            QByteArray taken = buffer_.left(at + end.size());
            buffer_.remove(0, taken.size());
            return taken;
        }
        searched = buffer_.size() - end.size() + 1;
        if (buffer_.size() > limit)
            throw AnalyserError(
                tr("the device on %1 sends without end what no NanoVNA says").arg(location_));
        if (!receive(wait, stop))
            throw AnalyserError(silenceMessage());
    }
}

void SerialLink::drain(std::chrono::milliseconds quiet) {
    buffer_.clear();
    while (receive(quiet, {}))
        buffer_.clear();
}

QByteArray SerialLink::readUntilQuiet(std::chrono::milliseconds first,
                                      std::chrono::milliseconds quiet) {
    if (buffer_.isEmpty() && !receive(first, {}))
        return {};
    while (receive(quiet, {})) {
    }
    return std::exchange(buffer_, {});
}

QString SerialLink::silenceMessage() const {
    return tr("the device on %1 stopped answering; unplug it, plug it in again and "
              "reconnect")
        .arg(location_);
}

void SerialLink::lost() const {
    throw AnalyserError(
        tr("the connection to the analyser on %1 was lost: was the cable pulled?").arg(location_));
}

} // namespace drimvale::analyser
