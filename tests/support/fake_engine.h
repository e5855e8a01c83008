// SPDX-License-Identifier: MIT
// Engines in place of nec2c for the tests: shell scripts that fail, hang or run slowly.
#pragma once

#include "nec_runner.h"

#include <QString>
#include <QTemporaryDir>

namespace drimvale::testing {

// Options that run the shell script `script` as the engine from `engines` (none there when
// empty), with runs in `runs`.
fullwave::EngineOptions FakeEngine(const QTemporaryDir& engines, const QString& script,
                                   int timeoutMs, const QTemporaryDir& runs);

} // namespace drimvale::testing
