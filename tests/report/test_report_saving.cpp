/*
 * Checks how report lines are turned into bytes and how those bytes reach the disk. The encoding
 * tests work in memory, while the others call SaveTextFile and then look at the file, its folder
 * or the error message. Failures are provoked with real system conditions: a missing folder, a
 * directory in the file's place, a folder without write permission, a file size limit and a full
 * device. POSIX calls set some of these up, and process-wide settings are put back before the
 * results are checked.
 */
#include "examples.h"
#include "files.h"
#include "report_saving.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>

#include <csignal>
#include <sys/resource.h>
#include <unistd.h>

using namespace drimvale;
using namespace drimvale::testing;

namespace {

// Expects SaveTextFile to fail with a message that names the file.
QString failureOf(const QString& path, const QByteArray& bytes) {
    try {
        SaveTextFile(path, bytes);
    } catch (const FileError& e) {
        return QString::fromUtf8(e.what());
    }
    // Empty when nothing was thrown, so the callers' startsWith checks fail if a save unexpectedly
    // succeeds.
    return {};
}

} // namespace

// The test functions share one temporary folder for the whole run, so a file left by one is
// visible to those that run after it.
class TestReportSaving : public QObject {
    Q_OBJECT

    QTemporaryDir folder_;

private slots:
    void windows1251WithCrLf() {
        QCOMPARE(ReportFileBytes(examples::expectedReport("B")),
                 examples::expectedSavedReport("B"));
    }

    void linesAndCharacters_data() {
        QTest::addColumn<QStringList>("lines");
        QTest::addColumn<QByteArray>("bytes");
        QTest::newRow("nothing") << QStringList() << QByteArray();
        QTest::newRow("empty lines stay")
            << QStringList{"a", "", "b"} << QByteArray("a\r\n\r\nb\r\n");
        QTest::newRow("Cyrillic") << QStringList{"Ом"} << QByteArray("\xce\xec\r\n");
        // Each character the code page lacks becomes one question mark, even the emoji, which
        // takes two QChars.
        QTest::newRow("outside the code page") << QStringList{"1٫50 😀"} << QByteArray("1?50 ?\r\n");
    }

    void linesAndCharacters() {
        QFETCH(QStringList, lines);
        QFETCH(QByteArray, bytes);
        QCOMPARE(ReportFileBytes(lines), bytes);
    }

    void createsAndReplaces() {
        const QString path = folder_.filePath("report.txt");
        SaveTextFile(path, "first\r\n");
        QCOMPARE(FileContents(path), QByteArray("first\r\n"));
        SaveTextFile(path, "");
        QCOMPARE(FileContents(path), QByteArray());
        // Nothing but the report may remain, so a temporary file left by saving would show. This
        // also requires that no earlier test leaves a file in the folder.
        QCOMPARE(QDir(folder_.path()).entryList(QDir::Files), QStringList{"report.txt"});
    }

    void failuresNameTheFileAndKeepWhatWasThere_data() {
        QTest::addColumn<QString>("path");
        QTest::addColumn<QString>("start");
        QTest::newRow("missing folder") << "no/such/folder/report.txt"
                                        << "Cannot create file";
        QTest::newRow("a directory") << "adir"
                                     << "Cannot create file";
    }

    void failuresNameTheFileAndKeepWhatWasThere() {
        QFETCH(QString, path);
        QFETCH(QString, start);
        QVERIFY(QDir(folder_.path()).mkpath("adir"));
        const QString full = folder_.filePath(path);
        const QString message = failureOf(full, "report\r\n");
        QVERIFY2(message.startsWith(QString("%1 \"%2\". ").arg(start, full)), qPrintable(message));
        // The 5 are the space, two quotes, full stop and space around the path; anything beyond
        // them is the reason.
        QVERIFY2(message.size() > start.size() + full.size() + 5, "no reason given");
        QVERIFY(QFileInfo(folder_.filePath("adir")).isDir());
    }

    void unwritableFolder() {
        if (geteuid() == 0)
            QSKIP("permissions do not bind root");
        const QString locked = folder_.filePath("locked");
        QVERIFY(QDir().mkpath(locked));
        QFile::setPermissions(locked, QFileDevice::ReadOwner | QFileDevice::ExeOwner);
        const QString message = failureOf(locked + "/report.txt", "x");
        // Write permission comes back before the check, which may leave the function early.
        QFile::setPermissions(locked, QFileDevice::ReadOwner | QFileDevice::WriteOwner |
                                          QFileDevice::ExeOwner);
        QVERIFY2(message.startsWith("Cannot create file"), qPrintable(message));
    }

    // A write that fails part-way (here: past a file size limit) leaves the old file whole.
    void failurePartWayKeepsTheOldFile() {
        const QString path = folder_.filePath("kept.txt");
        QVERIFY(WriteFile(path, "the old report\r\n"));
        rlimit saved{};
        getrlimit(RLIMIT_FSIZE, &saved);
        // Passing the size limit raises SIGXFSZ, which ends the process by default. Ignored, it
        // lets the write fail with an error instead.
        const auto previous = std::signal(SIGXFSZ, SIG_IGN);
        rlimit small = saved;
        // Only the soft limit is lowered, so an unprivileged process may raise it again.
        small.rlim_cur = 100;
        setrlimit(RLIMIT_FSIZE, &small);
        const QString message = failureOf(path, QByteArray(5000, 'x'));
        setrlimit(RLIMIT_FSIZE, &saved);
        std::signal(SIGXFSZ, previous);
        QVERIFY2(message.startsWith(QString("Cannot write file \"%1\". ").arg(path)),
                 qPrintable(message));
        QCOMPARE(FileContents(path), QByteArray("the old report\r\n"));
        QCOMPARE(QDir(folder_.path()).entryList({"kept*"}, QDir::Files), QStringList{"kept.txt"});
    }

    // A device is written to, never replaced by a file.
    void deviceIsWrittenNotReplaced() {
        if (!QFileInfo::exists("/dev/full"))
            QSKIP("no /dev/full");
        const QString message = failureOf("/dev/full", "report\r\n");
        QVERIFY2(message.startsWith("Cannot write file \"/dev/full\". "), qPrintable(message));
        // Had saving put a new file in place of the device, this path would now be a regular file.
        QVERIFY(!QFileInfo("/dev/full").isFile());
    }
};

QTEST_GUILESS_MAIN(TestReportSaving)
#include "test_report_saving.moc"
