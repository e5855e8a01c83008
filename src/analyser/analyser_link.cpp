// SPDX-License-Identifier: MIT
#include "analyser_link.h"

#include "serial_link.h"

namespace drimvale {

AnalyserLink::AnalyserLink(AnalyserTimeouts timeouts, QObject* parent)
    : QObject(parent), timeouts_(timeouts) {
    deviceContext_ = new QObject;
    deviceContext_->moveToThread(&thread_);
    connect(&thread_, &QThread::finished, deviceContext_, &QObject::deleteLater);
    thread_.start();
}

AnalyserLink::~AnalyserLink() {
    stop_.request_stop();
    // The device is left as it was found before the thread ends.
    QMetaObject::invokeMethod(
        deviceContext_, [this] { analyser_.reset(); }, Qt::BlockingQueuedConnection);
    thread_.quit();
    thread_.wait();
}

template <typename Work> void AnalyserLink::onDeviceThread(Work work) {
    ++pending_;
    QMetaObject::invokeMethod(deviceContext_, [this, work] {
        const auto back = [this](auto report) {
            QMetaObject::invokeMethod(this, [this, report] {
                finished();
                report();
            });
        };
        try {
            work(back);
        } catch (const SweepCancelled&) {
            back([this] { emit cancelled(); });
        } catch (const AnalyserError& error) {
            analyser_.reset();
            back([this, message = error.message()] {
                connected_ = false;
                emit failed(message);
            });
        }
    });
}

void AnalyserLink::finished() {
    --pending_;
}

void AnalyserLink::connectTo(const QString& location) {
    onDeviceThread([this, location](auto back) {
        analyser_ = std::make_unique<Analyser>(location, timeouts_);
        back([this, identity = analyser_->identity()] {
            connected_ = true;
            emit connected(identity);
        });
    });
}

void AnalyserLink::disconnectDevice() {
    stop_.request_stop();
    onDeviceThread([this](auto back) {
        analyser_.reset();
        back([this] {
            connected_ = false;
            emit disconnected();
        });
    });
}

void AnalyserLink::sweep(const SweepRange& range) {
    stop_ = std::stop_source();
    onDeviceThread([this, range, stop = stop_.get_token()](auto back) {
        if (!analyser_)
            throw AnalyserError(analyser::tr("no analyser is connected"));
        const auto reflections = analyser_->sweep(range, stop, [this](int done, int total) {
            QMetaObject::invokeMethod(this, [this, done, total] { emit progress(done, total); });
        });
        back([this, reflections] { emit swept(reflections); });
    });
}

void AnalyserLink::cancel() {
    stop_.request_stop();
}

} // namespace drimvale
