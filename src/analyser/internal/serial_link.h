// SPDX-License-Identifier: MIT
// The serial port an analyser is on, read and written blocking with timeouts: every wait is
// cut into short slices, so that a stop asked for ends it soon.
#pragma once

#include "analyser.h"

#include <QByteArray>
#include <QCoreApplication>
#include <QSerialPort>

#include <chrono>
#include <stop_token>

namespace drimvale::analyser {

inline QString tr(const char* text) {
    return QCoreApplication::translate("drimvale::analyser", text);
}

class SerialLink {
public:
    // Opens `location` raw at 115200 8N1 without flow control. Throws AnalyserError: busy, not
    // permitted (the dialout group), missing.
    explicit SerialLink(const QString& location);

    const QString& location() const { return location_; }

    void write(QByteArrayView bytes);
    // Exactly `count` bytes; the wait for each piece is `timeout`. Throws AnalyserError where
    // the device stops sending, SweepCancelled on `stop`.
    QByteArray readExactly(qsizetype count, std::chrono::milliseconds timeout,
                           std::stop_token stop = {});
    // Everything up to and with `end`; `first` is the wait for the first byte, `timeout` for
    // each later piece. At most `limit` bytes.
    QByteArray readThrough(QByteArrayView end, std::chrono::milliseconds first,
                           std::chrono::milliseconds timeout, std::stop_token stop = {},
                           qsizetype limit = 1 << 20);
    // Whatever arrives until the line is quiet for `quiet`, thrown away.
    void drain(std::chrono::milliseconds quiet);
    // What arrives, the first byte within `first`, until the line is quiet for `quiet`; empty
    // where nothing came.
    QByteArray readUntilQuiet(std::chrono::milliseconds first, std::chrono::milliseconds quiet);

    // The message for a device that stopped answering.
    QString silenceMessage() const;

private:
    // Waits for more bytes into `buffer_` for up to `timeout`; false when none came.
    bool receive(std::chrono::milliseconds timeout, std::stop_token stop);
    [[noreturn]] void lost() const;

    QString location_;
    QSerialPort port_;
    QByteArray buffer_; // received, not yet taken
};

} // namespace drimvale::analyser
