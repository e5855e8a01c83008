// SPDX-License-Identifier: MIT
// A program ended by a signal while full-wave checks run: SIGINT, SIGTERM or SIGHUP ends every
// engine and removes its folder before the program dies of the signal as it would have (a
// shell sees 128 + the signal's number). An engine runs in a process group of its own, which
// a terminal's Ctrl-C does not reach.
#pragma once

#include <thread>

namespace drimvale::fullwave {

// Watches the three signals for as long as it lives; one guard at a time.
class EngineSignalGuard {
public:
    EngineSignalGuard();
    // Gives the signals back to what handled them before.
    ~EngineSignalGuard();
    EngineSignalGuard(const EngineSignalGuard&) = delete;
    EngineSignalGuard& operator=(const EngineSignalGuard&) = delete;

private:
    std::thread watcher_;
};

} // namespace drimvale::fullwave
