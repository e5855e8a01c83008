// SPDX-License-Identifier: MIT
// The NEC-2 engine in the tests: whether nec2c is installed, and engines in its place, shell
// scripts that fail, hang or run slowly.
#pragma once

#include "nec_runner.h"

#include <QString>
#include <QStringList>
#include <QTemporaryDir>

namespace drimvale::testing {

bool EngineInstalled();

// Skips the test function where nec2c is not installed.
#define DRIMVALE_SKIP_WITHOUT_ENGINE()                                                             \
    do {                                                                                           \
        if (!drimvale::testing::EngineInstalled())                                                 \
            QSKIP("the NEC-2 engine nec2c is not installed (Debian package nec2c)");               \
    } while (false)

// Options that run the shell script `script` as the engine from `engines` (none there when
// empty), with runs in `runs`.
fullwave::EngineOptions FakeEngine(const QTemporaryDir& engines, const QString& script,
                                   int timeoutMs, const QTemporaryDir& runs);

// Whether the process `pid` runs: not gone, not a zombie that no one reaped.
bool ProcessRunning(const QString& pid);

// The lines of a file fake engines append to, as their process ids; none where it is missing.
QStringList LoggedLines(const QString& path);

} // namespace drimvale::testing
