// SPDX-License-Identifier: MIT
// drimvale-calc ended by a signal during its full-wave check, run as the program itself: every
// engine ends with what it started, every temporary folder goes, and the tool dies of the
// signal, as a shell expects, without a word of the checks it stopped.
#include "examples.h"
#include "fake_engine.h"

#include <QDir>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>
#include <QThread>

#include <algorithm>
#include <csignal>
#include <unistd.h>

using namespace drimvale;
using namespace drimvale::testing;

class TestCalcCliSignals : public QObject {
    Q_OBJECT

private slots:
    void endsItsEngines_data() {
        QTest::addColumn<int>("signal");
        QTest::addColumn<bool>("toTheGroup"); // as a terminal sends Ctrl-C to its foreground job
        QTest::addColumn<int>("designs");
        // A batch with an engine a core, all running at once.
        const int batch = std::min(8, QThread::idealThreadCount());
        QTest::newRow("Ctrl-C") << SIGINT << true << 1;
        QTest::newRow("SIGTERM") << SIGTERM << false << 1;
        QTest::newRow("SIGHUP") << SIGHUP << false << 1;
        QTest::newRow("Ctrl-C, a batch") << SIGINT << true << batch;
        QTest::newRow("SIGTERM, a batch") << SIGTERM << false << batch;
        QTest::newRow("SIGHUP, a batch") << SIGHUP << false << batch;
    }
    void endsItsEngines() {
        QFETCH(int, signal);
        QFETCH(bool, toTheGroup);
        QFETCH(int, designs);
        QTemporaryDir engines, runs;
        const QString log = engines.filePath("log");
        // A wrapper without exec: the shell, and the engine it waits for.
        const fullwave::EngineOptions engine = FakeEngine(
            engines, QStringLiteral("echo $$ >> %1\nsleep 60 &\necho $! >> %1\nwait").arg(log),
            60000, runs);
        QProcess tool;
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.insert("DRIMVALE_NEC2C", engine.program);
        environment.insert("TMPDIR", runs.path());
        tool.setProcessEnvironment(environment);
        tool.setChildProcessModifier([] { ::setpgid(0, 0); });
        QStringList arguments = examples::calcOptions(examples::B) << "--fullwave";
        if (designs > 1) {
            arguments.remove(arguments.indexOf("--winding-pitch"), 2);
            arguments << "--sweep" << QStringLiteral("winding-pitch=1:%1:1").arg(designs);
        }
        tool.start(DRIMVALE_CALC, arguments);
        QVERIFY(tool.waitForStarted());
        QTRY_VERIFY2_WITH_TIMEOUT(LoggedLines(log).size() == 2 * designs,
                                  tool.readAllStandardError().constData(), 20000);
        const pid_t pid = pid_t(tool.processId());
        QCOMPARE(::kill(toTheGroup ? -pid : pid, signal), 0);
        QVERIFY(tool.waitForFinished(10000));
        QCOMPARE(tool.exitStatus(), QProcess::CrashExit);
        QCOMPARE(tool.exitCode(), signal);
        // Nothing said of the checks it stopped: the signal ended the call.
        const QByteArray said = tool.readAllStandardError() + tool.readAllStandardOutput();
        QVERIFY2(!said.contains("cancelled"), said.constData());
        const QStringList left =
            QDir(runs.path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot);
        QVERIFY2(left.isEmpty(), qPrintable(left.join(' ')));
        // Killed, an engine's process may take a moment to go.
        for (const QString& process : LoggedLines(log))
            QTRY_VERIFY2_WITH_TIMEOUT(!ProcessRunning(process), qPrintable(process), 5000);
    }
};

QTEST_GUILESS_MAIN(TestCalcCliSignals)
#include "test_calc_cli_signals.moc"
