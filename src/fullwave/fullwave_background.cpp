// SPDX-License-Identifier: MIT
#include "fullwave_background.h"

#include <QtConcurrent/QtConcurrentRun>

namespace drimvale::fullwave {

QFuture<FullwaveResult> StartFullwaveCheck(QThreadPool& pool, const QString& designName,
                                           const DesignInputs& inputs, const DesignResults& results,
                                           const Surroundings& surroundings,
                                           const EngineOptions& engine,
                                           std::shared_ptr<const CancelToken> cancel) {
    return QtConcurrent::run(&pool, [=, cancel = std::move(cancel)] {
        return RunFullwaveCheck(designName, inputs, results, surroundings, engine, cancel.get());
    });
}

} // namespace drimvale::fullwave
