// SPDX-License-Identifier: MIT
// Runs the NEC-2 engine nec2c on a deck as a separate process in a process group of its own, in
// a private temporary folder that is removed afterwards, whatever happens. Synchronous: a window
// calls it on a worker thread and cancels it from its own thread through a CancelToken.
#pragma once

#include <QByteArray>
#include <QString>

#include <atomic>

namespace drimvale::fullwave {

// Set from any thread; the run it was handed to stops within a few tens of milliseconds.
class CancelToken {
public:
    void cancel() { cancelled_.store(true); }
    bool cancelled() const { return cancelled_.load(); }

private:
    std::atomic<bool> cancelled_{false};
};

struct EngineOptions {
    QString program = QStringLiteral("nec2c"); // a name looked up in PATH, or a path
    int timeoutMs = 10000;                     // a deck with a zero-length wire never ends
    QString temporaryParent;                   // where the run's folder goes; empty: the system's
};

// Why a full-wave check gave no figures: the first four come from the generator and from
// reading the output (an output too large or no regular file is unreadable too), the rest from
// running the engine.
enum class FullwaveFailure {
    None,
    Refused,    // the deck cannot represent the design
    Unreadable, // the engine's output does not say what the deck asked
    Unreliable, // the solution fails its self-check
    EngineMissing,
    Cancelled,
    TimedOut,
    CardError, // the engine refused the deck (exit status 255)
    Crashed,   // any other failure of the engine
    NoFolder,  // the temporary folder or the deck could not be written
};

struct EngineRun {
    FullwaveFailure failure = FullwaveFailure::None;
    QString message;   // what went wrong, in one line; empty on success
    QByteArray output; // the engine's output file; empty on failure
};

// Runs `program -i d.nec -o d.out` on `deck`.
EngineRun RunEngine(const QString& deck, const EngineOptions& options = {},
                    const CancelToken* cancel = nullptr);

// Ends every engine this process runs, with what each started, and removes their folders;
// returns once all are gone. For a process about to end on a signal: from then on, no run
// returns to its caller and none starts.
void StopEveryEngine();

// The one line that says the engine is missing.
QString EngineMissingMessage();

} // namespace drimvale::fullwave
