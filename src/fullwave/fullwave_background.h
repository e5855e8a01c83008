// SPDX-License-Identifier: MIT
// The full-wave check started on a thread pool, for a window that must not block and a tool
// that checks many designs at once.
#pragma once

#include "fullwave_check.h"

#include <QFuture>

#include <memory>

class QThreadPool;

namespace drimvale::fullwave {

// Starts the check of a design on `pool` and returns at once. The run works on its own copy of
// the design and holds `cancel` (may be null) until it ends, so the caller may drop both.
QFuture<FullwaveResult> StartFullwaveCheck(QThreadPool& pool, const QString& designName,
                                           const DesignInputs& inputs, const DesignResults& results,
                                           const Surroundings& surroundings,
                                           const EngineOptions& engine,
                                           std::shared_ptr<const CancelToken> cancel);

} // namespace drimvale::fullwave
