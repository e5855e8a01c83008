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

bool ProcessRunning(const QString& pid) {
    QFile status(QStringLiteral("/proc/%1/stat").arg(pid));
    if (pid.isEmpty() || !status.open(QIODevice::ReadOnly))
        return false;
    // "pid (name) state ...": the name may hold blanks and parentheses, the state follows the
    // last parenthesis.
    const QByteArray line = status.readAll();
    const qsizetype nameEnd = line.lastIndexOf(')');
    return nameEnd >= 0 && line.size() > nameEnd + 2 && line[nameEnd + 2] != 'Z' &&
           line[nameEnd + 2] != 'X';
}

QStringList LoggedLines(const QString& path) {
    QFile log(path);
    if (!log.open(QIODevice::ReadOnly))
        return {};
    return QString::fromLatin1(log.readAll()).split('\n', Qt::SkipEmptyParts);
}

} // namespace drimvale::testing
