// SPDX-License-Identifier: MIT
#include "nec_runner.h"

#include "fullwave_text.h"
#include "message_quoting.h"

#include <QDeadlineTimer>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>

namespace drimvale::fullwave {

namespace {

// How often a waiting run looks at its cancel token.
constexpr int CancelPollMs = 20;

// The engine refuses names over 75 characters, so the files have short relative names.
constexpr QLatin1String DeckName("d.nec");
constexpr QLatin1String OutputName("d.out");

bool programExists(const QString& program) {
    if (program.contains(QLatin1Char('/'))) {
        const QFileInfo file(program);
        return file.isFile() && file.isExecutable();
    }
    return !QStandardPaths::findExecutable(program).isEmpty();
}

// The engine's last words: the last non-empty line of its error stream or, where it wrote
// none, of its output file, where it states a card error; its control bytes written out, as
// they would act on a terminal.
QString lastLine(const QByteArray& errors, const QByteArray& output) {
    for (const QByteArray& text : {errors, output}) {
        const QList<QByteArray> lines = text.split('\n');
        for (auto line = lines.crbegin(); line != lines.crend(); ++line)
            if (!line->trimmed().isEmpty())
                return QString::fromStdString(Escaped(line->trimmed().toStdString()));
    }
    return {};
}

EngineRun failed(FullwaveFailure failure, const QString& message) {
    return {failure, message, {}};
}

} // namespace

QString EngineMissingMessage() {
    return tr("the NEC-2 engine nec2c is not installed (Debian package nec2c)");
}

EngineRun RunEngine(const QString& deck, const EngineOptions& options, const CancelToken* cancel) {
    if (cancel && cancel->cancelled())
        return failed(FullwaveFailure::Cancelled, tr("cancelled"));
    if (!programExists(options.program))
        return failed(FullwaveFailure::EngineMissing,
                      options.program == QLatin1String("nec2c")
                          ? EngineMissingMessage()
                          : tr("the NEC-2 engine %1 is not installed").arg(options.program));
    // Qt's temporary folder is empty where TMPDIR names none that exists: the folder would be
    // made in the root, or the message would name nothing.
    const QString systemTemporary =
        QDir::tempPath().isEmpty() ? qEnvironmentVariable("TMPDIR") : QDir::tempPath();
    const QString parent =
        options.temporaryParent.isEmpty() ? systemTemporary : options.temporaryParent;
    QTemporaryDir folder(parent + QStringLiteral("/drimvale-nec-XXXXXX"));
    QFile deckFile(folder.filePath(DeckName));
    if (!folder.isValid() || !deckFile.open(QIODevice::WriteOnly) ||
        deckFile.write(deck.toLatin1()) < 0 || !deckFile.flush())
        return failed(FullwaveFailure::NoFolder,
                      tr("cannot write the deck in a temporary folder in %1").arg(parent));
    deckFile.close();

    QProcess engine;
    engine.setWorkingDirectory(folder.path());
    engine.setProcessChannelMode(QProcess::SeparateChannels);
    engine.setStandardOutputFile(QProcess::nullDevice());
    engine.start(options.program,
                 {QStringLiteral("-i"), DeckName, QStringLiteral("-o"), OutputName});
    if (!engine.waitForStarted())
        return failed(FullwaveFailure::EngineMissing,
                      tr("the NEC-2 engine %1 cannot be started").arg(options.program));

    const QDeadlineTimer deadline(options.timeoutMs);
    while (!engine.waitForFinished(CancelPollMs) && engine.state() != QProcess::NotRunning) {
        const bool cancelled = cancel && cancel->cancelled();
        if (cancelled || deadline.hasExpired()) {
            engine.kill();
            engine.waitForFinished(-1);
            return cancelled ? failed(FullwaveFailure::Cancelled, tr("cancelled"))
                             : failed(FullwaveFailure::TimedOut,
                                      tr("the NEC-2 engine did not finish within %1 s")
                                          .arg(options.timeoutMs / 1000.0));
        }
    }

    QFile outputFile(folder.filePath(OutputName));
    QByteArray output;
    if (outputFile.open(QIODevice::ReadOnly))
        output = outputFile.readAll();
    const QByteArray errors = engine.readAllStandardError();
    if (engine.exitStatus() == QProcess::CrashExit)
        return failed(FullwaveFailure::Crashed, tr("the NEC-2 engine crashed"));
    if (engine.exitCode() == 255)
        return failed(FullwaveFailure::CardError,
                      tr("the NEC-2 engine refused the deck: %1").arg(lastLine(errors, output)));
    if (engine.exitCode() != 0)
        return failed(FullwaveFailure::Crashed,
                      tr("the NEC-2 engine failed with exit status %1: %2")
                          .arg(engine.exitCode())
                          .arg(lastLine(errors, output)));
    return {FullwaveFailure::None, {}, output};
}

} // namespace drimvale::fullwave
