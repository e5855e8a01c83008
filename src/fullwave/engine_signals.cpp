// SPDX-License-Identifier: MIT
#include "engine_signals.h"

#include "nec_runner.h"

#include <array>
#include <cerrno>
#include <csignal>
#include <fcntl.h>
#include <unistd.h>

namespace drimvale::fullwave {

namespace {

constexpr std::array<int, 3> EndingSignals{SIGINT, SIGTERM, SIGHUP};
// Written by the guard's destructor, where a signal writes its number.
constexpr unsigned char NoSignal = 0;

// The handler only tells the watcher, through a pipe: nothing else is safe in it.
int signalPipe[2] = {-1, -1};
std::array<struct sigaction, EndingSignals.size()> previous{};
std::array<bool, EndingSignals.size()> handled{};

extern "C" void tellWatcher(int signal) {
    const int savedErrno = errno;
    const unsigned char number = static_cast<unsigned char>(signal);
    [[maybe_unused]] const ssize_t written = ::write(signalPipe[1], &number, 1);
    errno = savedErrno;
}

void watch() {
    unsigned char number = NoSignal;
    ssize_t got = 0;
    do
        got = ::read(signalPipe[0], &number, 1);
    while (got < 0 && errno == EINTR);
    if (got != 1 || number == NoSignal)
        return;
    StopEveryEngine();
    // Dies of the signal, as without the guard.
    std::signal(number, SIG_DFL);
    ::raise(number);
}

} // namespace

EngineSignalGuard::EngineSignalGuard() {
    if (::pipe2(signalPipe, O_CLOEXEC) != 0)
        return;
    // A handler must never wait on a full pipe.
    ::fcntl(signalPipe[1], F_SETFL, O_NONBLOCK);
    watcher_ = std::thread(watch);
    struct sigaction action {};
    action.sa_handler = tellWatcher;
    action.sa_flags = SA_RESTART;
    sigemptyset(&action.sa_mask);
    // One ignored when the tool started (a background job's Ctrl-C, nohup's hangup) stays so.
    for (std::size_t i = 0; i < EndingSignals.size(); ++i) {
        ::sigaction(EndingSignals[i], nullptr, &previous[i]);
        handled[i] = previous[i].sa_handler != SIG_IGN;
        if (handled[i])
            ::sigaction(EndingSignals[i], &action, nullptr);
    }
}

EngineSignalGuard::~EngineSignalGuard() {
    if (!watcher_.joinable())
        return;
    for (std::size_t i = 0; i < EndingSignals.size(); ++i)
        if (handled[i])
            ::sigaction(EndingSignals[i], &previous[i], nullptr);
    // A signal caught before is read first and ends the process.
    [[maybe_unused]] const ssize_t written = ::write(signalPipe[1], &NoSignal, 1);
    watcher_.join();
    ::close(signalPipe[0]);
    ::close(signalPipe[1]);
    signalPipe[0] = signalPipe[1] = -1;
}

} // namespace drimvale::fullwave
