// SPDX-License-Identifier: MIT
// The tool ended by a signal while the full-wave check runs: SIGINT, SIGTERM or SIGHUP ends
// every engine and removes its folder before the tool dies of the signal as it would have
// (a shell sees 128 + the signal's number).
#pragma once

#include <thread>

namespace drimvale::cli {

// Watches the three signals for as long as it lives; one at a time.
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

} // namespace drimvale::cli
