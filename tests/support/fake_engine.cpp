// SPDX-License-Identifier: MIT
#include "fake_engine.h"

#include <QFile>
#include <QStandardPaths>

namespace drimvale::testing {

bool EngineInstalled() {
    return !QStandardPaths::findExecutable("nec2c").isEmpty();
}

fullwave::EngineOptions FakeEngine(const QTemporaryDir& engines, const QString& script,
                                   int timeoutMs, const QTemporaryDir& runs) {
    fullwave::EngineOptions options;
    options.program = engines.filePath("engine");
    options.timeoutMs = timeoutMs;
    options.temporaryParent = runs.path();
    if (!script.isEmpty()) {
        QFile engine(options.program);
        if (!engine.open(QIODevice::WriteOnly))
            qFatal("cannot write %s", qPrintable(options.program));
        engine.write("#!/bin/sh\n" + script.toUtf8() + "\n");
        engine.close();
        engine.setPermissions(engine.permissions() | QFile::ExeOwner);
    }
    return options;
}

} // namespace drimvale::testing
