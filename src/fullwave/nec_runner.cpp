// SPDX-License-Identifier: MIT
#include "nec_runner.h"

#include "bounded_reading.h"
#include "fullwave_text.h"
#include "message_quoting.h"

#include <QDeadlineTimer>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>

#include <condition_variable>
#include <mutex>
#include <optional>
#include <signal.h>
#include <unistd.h>

namespace drimvale::fullwave {

namespace {

// How often a waiting run looks at its cancel token and at what the engine has written.
constexpr int CancelPollMs = 20;

// The engine refuses names over 75 characters, so the files have short relative names.
constexpr QLatin1String DeckName("d.nec");
constexpr QLatin1String OutputName("d.out");
constexpr QLatin1String ErrorsName("d.err");

// The largest real output, of the longest cage the deck takes over average soil, is under
// 1 MB; nec2c writes nothing on its error stream but a card error or a fault.
constexpr qint64 MaxOutputBytes = 16 * 1024 * 1024;
constexpr qint64 MaxErrorsBytes = 1024 * 1024;

// Every run in the process, so that one stop ends them all. Once stopping, a run that ends and
// one that would start never return: the process is about to end, and nothing it would say
// of a stopped check must come first.
class RunningEngines {
public:
    static RunningEngines& instance() {
        static RunningEngines engines;
        return engines;
    }
    void enter() {
        std::unique_lock lock(mutex_);
        if (stopping_.load())
            waitForTheEnd(lock);
        ++running_;
    }
    void leave() {
        std::unique_lock lock(mutex_);
        --running_;
        idle_.notify_all();
        if (stopping_.load())
            waitForTheEnd(lock);
    }
    bool stopping() const { return stopping_.load(); }
    void stopAll() {
        std::unique_lock lock(mutex_);
        stopping_.store(true);
        idle_.wait(lock, [this] { return running_ == 0; });
    }

private:
    [[noreturn]] void waitForTheEnd(std::unique_lock<std::mutex>& lock) {
        for (;;)
            theEnd_.wait(lock);
    }

    std::mutex mutex_;
    std::condition_variable idle_;
    std::condition_variable theEnd_; // never notified
    int running_ = 0;
    std::atomic<bool> stopping_{false};
};

// A run counted among the running from before its folder is made until after it is removed.
class CountedRun {
public:
    CountedRun() { RunningEngines::instance().enter(); }
    ~CountedRun() { RunningEngines::instance().leave(); }
    CountedRun(const CountedRun&) = delete;
    CountedRun& operator=(const CountedRun&) = delete;
};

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

// The engine's file `name` outgrew any real run.
EngineRun tooLarge(QLatin1String name) {
    return name == ErrorsName
               ? failed(FullwaveFailure::Unreadable,
                        tr("the NEC-2 engine wrote more than %1 MB on its error stream, more "
                           "than any real run")
                            .arg(MaxErrorsBytes / (1024 * 1024)))
               : failed(FullwaveFailure::Unreadable,
                        tr("the NEC-2 engine wrote more than %1 MB of output, more than any "
                           "real run")
                            .arg(MaxOutputBytes / (1024 * 1024)));
}

// The engine leads a process group of its own, with every process it starts: the group ends
// with the run, before its folder is removed, however the engine ended.
class EngineGroup {
public:
    explicit EngineGroup(qint64 leader) : leader_(pid_t(leader)) {}
    ~EngineGroup() { end(); }
    EngineGroup(const EngineGroup&) = delete;
    EngineGroup& operator=(const EngineGroup&) = delete;
    void end() const {
        if (leader_ > 0)
            ::kill(-leader_, SIGKILL);
    }

private:
    pid_t leader_;
};

// Waits for the engine to end by itself; a failure where it is stopped first, or where its
// files outgrow any real run.
std::optional<EngineRun> waitForEngine(QProcess& engine, const EngineGroup& group,
                                       const QTemporaryDir& folder, const EngineOptions& options,
                                       const CancelToken* cancel) {
    const QDeadlineTimer deadline(options.timeoutMs);
    while (!engine.waitForFinished(CancelPollMs) && engine.state() != QProcess::NotRunning) {
        std::optional<EngineRun> stopped;
        if ((cancel && cancel->cancelled()) || RunningEngines::instance().stopping())
            stopped = failed(FullwaveFailure::Cancelled, tr("cancelled"));
        else if (deadline.hasExpired())
            stopped = failed(
                FullwaveFailure::TimedOut,
                tr("the NEC-2 engine did not finish within %1 s").arg(options.timeoutMs / 1000.0));
        else if (QFileInfo(folder.filePath(OutputName)).size() > MaxOutputBytes)
            stopped = tooLarge(OutputName);
        else if (QFileInfo(folder.filePath(ErrorsName)).size() > MaxErrorsBytes)
            stopped = tooLarge(ErrorsName);
        if (stopped) {
            group.end();
            engine.kill(); // should it have left its group
            engine.waitForFinished(-1);
            return stopped;
        }
    }
    return std::nullopt;
}

// What the engine left, read within bounds: a link to a device or a named pipe is refused,
// not waited on.
std::optional<EngineRun> readEngineFile(const QTemporaryDir& folder, QLatin1String name,
                                        qint64 bound, QByteArray& bytes) {
    BoundedRead read = ReadRegularFile(folder.filePath(name), bound);
    switch (read.problem) {
    case ReadProblem::None:
        bytes = std::move(read.bytes);
        return std::nullopt;
    case ReadProblem::CannotOpen: // the engine wrote none: nothing to say
        return std::nullopt;
    case ReadProblem::TooLarge:
        return tooLarge(name);
    case ReadProblem::NotRegular:
    case ReadProblem::CannotRead:
        break;
    }
    return failed(
        FullwaveFailure::Unreadable,
        tr("the NEC-2 engine's file %1 is not a regular file that can be read").arg(name));
}

EngineRun finishedRun(const QProcess& engine, const QTemporaryDir& folder) {
    if (engine.exitStatus() == QProcess::CrashExit)
        return failed(FullwaveFailure::Crashed, tr("the NEC-2 engine crashed"));
    QByteArray output, errors;
    if (auto refused = readEngineFile(folder, OutputName, MaxOutputBytes, output))
        return *refused;
    if (auto refused = readEngineFile(folder, ErrorsName, MaxErrorsBytes, errors))
        return *refused;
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

} // namespace

QString EngineMissingMessage() {
    return tr("the NEC-2 engine nec2c is not installed (Debian package nec2c)");
}

void StopEveryEngine() {
    RunningEngines::instance().stopAll();
}

EngineRun RunEngine(const QString& deck, const EngineOptions& options, const CancelToken* cancel) {
    const CountedRun counted;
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
    engine.setStandardOutputFile(QProcess::nullDevice());
    // A file, not a pipe: its size is watched, and what is read of it is bounded.
    engine.setStandardErrorFile(folder.filePath(ErrorsName));
    // A group of its own, so that stopping the engine stops what it started too; a terminal's
    // Ctrl-C reaches the program alone, whose EngineSignalGuard ends it.
    engine.setChildProcessModifier([] { ::setpgid(0, 0); });
    engine.start(options.program,
                 {QStringLiteral("-i"), DeckName, QStringLiteral("-o"), OutputName});
    if (!engine.waitForStarted())
        return failed(FullwaveFailure::EngineMissing,
                      tr("the NEC-2 engine %1 cannot be started").arg(options.program));
    const EngineGroup group(engine.processId());
    if (std::optional<EngineRun> stopped = waitForEngine(engine, group, folder, options, cancel))
        return *stopped;
    return finishedRun(engine, folder);
}

} // namespace drimvale::fullwave
