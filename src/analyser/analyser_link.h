// SPDX-License-Identifier: MIT
// An analyser driven from the window's thread: the device is opened, identified and swept on
// a thread of its own, and what it gives comes back as signals on the thread that made the
// link. One request at a time; a sweep can be cancelled.
#pragma once

#include "analyser.h"

#include <QObject>
#include <QThread>

#include <memory>
#include <stop_token>

namespace drimvale {

class AnalyserLink : public QObject {
    Q_OBJECT

public:
    explicit AnalyserLink(AnalyserTimeouts timeouts = {}, QObject* parent = nullptr);
    // Cancels a sweep, leaves the device as it was found and ends the thread.
    ~AnalyserLink() override;

    void connectTo(const QString& location);
    void disconnectDevice();
    void sweep(const SweepRange& range);
    void cancel();

    bool isConnected() const { return connected_; }
    // A request under way: connecting, sweeping or disconnecting.
    bool isBusy() const { return pending_ > 0; }

signals:
    void connected(const drimvale::AnalyserIdentity& identity);
    void disconnected();
    void progress(int done, int total);
    void swept(const std::vector<drimvale::MeasuredReflection>& sweep);
    void cancelled();
    // The device's failure; the link is disconnected after it. English, translatable.
    void failed(const QString& message);

private:
    // Runs `work` on the device's thread; a failure there disconnects.
    template <typename Work> void onDeviceThread(Work work);
    void finished();

    AnalyserTimeouts timeouts_;
    QThread thread_;
    QObject* deviceContext_ = nullptr;   // lives on thread_
    std::unique_ptr<Analyser> analyser_; // made, used and ended on thread_ alone
    std::stop_source stop_;
    bool connected_ = false;
    int pending_ = 0; // requests sent to the device's thread and not yet answered
};

} // namespace drimvale
