// SPDX-License-Identifier: MIT
#include "file_names.h"
#include "file_replacement.h"
#include "files.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>

#include <atomic>
#include <chrono>
#include <climits>
#include <csignal>
#include <fcntl.h>
#include <grp.h>
#include <optional>
#include <pwd.h>
#include <sched.h>
#include <sys/mount.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>

using namespace drimvale;
using namespace drimvale::testing;

namespace {

// Expects ReplaceFileContent to fail with a message that names the file.
QString failureOf(const QString& path, const QByteArray& bytes,
                  PipeReader pipeReader = PipeReader::Awaited) {
    try {
        ReplaceFileContent(path, bytes, pipeReader);
    } catch (const FileError& e) {
        return QString::fromUtf8(e.what());
    }
    return {};
}

QByteArray systemName(const QString& path) {
    return QFile::encodeName(path);
}

// Whom the permission cases run as: "nobody" where the tests run as root (whom permissions do
// not bind), else the user running them.
struct User {
    uid_t uid;
    gid_t gid;
};

std::optional<User> unprivilegedUser() {
    if (geteuid() != 0)
        return User{geteuid(), getegid()};
    const passwd* nobody = getpwnam("nobody");
    return nobody ? std::optional(User{nobody->pw_uid, nobody->pw_gid}) : std::nullopt;
}

bool handOver(const QString& path, const User& user) {
    return ::chown(systemName(path).constData(), user.uid, user.gid) == 0;
}

// ReplaceFileContent's failure as `failureOf` gives it, in a child process that runs as `user`
// under a file-size limit (none when 0) whose signal is ignored, so that the write fails instead.
QString failureAs(const User& user, const QString& path, const QByteArray& bytes,
                  rlim_t sizeLimit) {
    int channel[2];
    if (::pipe(channel) != 0)
        return "<no pipe>";
    const pid_t child = ::fork();
    if (child == 0) {
        ::close(channel[0]);
        const bool dropped =
            geteuid() == user.uid ||
            (::setgroups(0, nullptr) == 0 && ::setgid(user.gid) == 0 && ::setuid(user.uid) == 0);
        std::signal(SIGXFSZ, SIG_IGN);
        const rlimit limit{sizeLimit, sizeLimit};
        const bool limited = sizeLimit == 0 || ::setrlimit(RLIMIT_FSIZE, &limit) == 0;
        const QByteArray message = dropped && limited ? failureOf(path, bytes).toUtf8()
                                                      : QByteArray("<cannot set up the user>");
        ::_exit(::write(channel[1], message.constData(), message.size()) == message.size() ? 0 : 1);
    }
    ::close(channel[1]);
    QByteArray message;
    char buffer[4096];
    for (ssize_t got = 0; (got = ::read(channel[0], buffer, sizeof buffer)) > 0;)
        message.append(buffer, got);
    ::close(channel[0]);
    int status = 0;
    if (child < 0 || ::waitpid(child, &status, 0) != child || !WIFEXITED(status) ||
        WEXITSTATUS(status) != 0)
        return "<the saving process failed>";
    return QString::fromUtf8(message);
}

// A small file system of the kind a case needs, mounted in the test's own mount namespace
// (nothing outside sees it) and unmounted at the end of the case: "nearly full" has a little
// room left; "without reservation" cannot reserve space ahead of writing.
class ScratchFileSystem {
public:
    static constexpr qsizetype size = 1024 * 1024;
    static constexpr qsizetype nearlyFullRoom = 64 * 1024;

    ScratchFileSystem(const QString& kind, const QString& at) : at_(systemName(at)) {
        static const bool ownNamespace =
            ::unshare(CLONE_NEWNS) == 0 &&
            ::mount(nullptr, "/", nullptr, MS_REC | MS_PRIVATE, nullptr) == 0;
        const bool nearlyFull = kind == "nearly full";
        const QByteArray sizeOption = "size=" + QByteArray::number(size);
        const char* type = nearlyFull ? "tmpfs" : "ramfs";
        mounted_ =
            ownNamespace && ::mount(type, at_.constData(), type, 0, sizeOption.constData()) == 0;
        ready_ = mounted_ &&
                 (!nearlyFull || WriteFile(at + "/filler", QByteArray(size - nearlyFullRoom, 'f')));
    }
    ScratchFileSystem(const ScratchFileSystem&) = delete;
    ScratchFileSystem& operator=(const ScratchFileSystem&) = delete;
    ~ScratchFileSystem() {
        if (mounted_)
            ::umount2(at_.constData(), MNT_DETACH);
    }

    bool ready() const { return ready_; }

private:
    QByteArray at_;
    bool mounted_ = false;
    bool ready_ = false;
};

} // namespace

class TestFileReplacement : public QObject {
    Q_OBJECT

    QTemporaryDir folder_;

private slots:
    // Any legal name, the longest too: the new content's temporary name must fit beside it.
    void createsAndReplaces_data() {
        QTest::addColumn<QString>("name");
        QTest::newRow("report.txt") << "report.txt";
        QTest::newRow("the longest name") << QString(NAME_MAX - 4, 'r') + ".txt";
    }

    void createsAndReplaces() {
        QFETCH(QString, name);
        const QTemporaryDir scratch;
        const QString path = scratch.filePath(name);
        ReplaceFileContent(path, "first\r\n");
        QCOMPARE(FileContents(path), QByteArray("first\r\n"));
        // A new file is open to whom the user's file-creation mask allows, as any new file.
        const mode_t mask = ::umask(0);
        ::umask(mask);
        struct stat created {};
        QCOMPARE(::stat(systemName(path).constData(), &created), 0);
        QCOMPARE(created.st_mode & 07777, 0666 & ~mask);
        ReplaceFileContent(path, "");
        QCOMPARE(FileContents(path), QByteArray());
        QCOMPARE(QDir(scratch.path()).entryList(QDir::Files | QDir::Hidden), QStringList{name});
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
        QVERIFY2(message.size() > start.size() + full.size() + 5, "no reason given");
        QVERIFY(QFileInfo(folder_.filePath("adir")).isDir());
    }

    // What the old file was is kept: its permission bits, its owner, its other names.
    void replacingKeepsWhatTheFileWas_data() {
        QTest::addColumn<int>("mode");
        QTest::addColumn<bool>("anotherUsers");
        QTest::addColumn<QString>("otherName");
        QTest::newRow("read-only") << 0444 << false << "";
        QTest::newRow("private") << 0600 << false << "";
        QTest::newRow("another user's, set-ID bits") << 06750 << true << "";
        QTest::newRow("hard link written through") << 0644 << false << "hard link";
        QTest::newRow("symbolic link followed") << 0644 << false << "symbolic link";
    }

    void replacingKeepsWhatTheFileWas() {
        QFETCH(int, mode);
        QFETCH(bool, anotherUsers);
        QFETCH(QString, otherName);
        if (geteuid() != 0 && (anotherUsers || (mode & 0200) == 0))
            QSKIP("only root may replace a file it may not write");
        const QTemporaryDir scratch;
        const QString path = scratch.filePath("report.txt");
        const QString other = scratch.filePath("other.txt");
        QVERIFY(WriteFile(path, "the old report\r\n"));
        if (anotherUsers) {
            const std::optional<User> user = unprivilegedUser();
            QVERIFY(user && handOver(path, *user));
        }
        // After the owner, which clears the set-ID bits.
        QCOMPARE(::chmod(systemName(path).constData(), static_cast<mode_t>(mode)), 0);
        if (otherName == "hard link")
            QCOMPARE(::link(systemName(path).constData(), systemName(other).constData()), 0);
        if (otherName == "symbolic link")
            QVERIFY(QFile::link("report.txt", other));
        struct stat before {};
        QCOMPARE(::stat(systemName(path).constData(), &before), 0);

        ReplaceFileContent(otherName == "symbolic link" ? other : path, "the new report\r\n");

        struct stat after {};
        QCOMPARE(::stat(systemName(path).constData(), &after), 0);
        QCOMPARE(FileContents(path), QByteArray("the new report\r\n"));
        QCOMPARE(after.st_mode & 07777, static_cast<mode_t>(mode));
        QCOMPARE(after.st_uid, before.st_uid);
        QCOMPARE(after.st_gid, before.st_gid);
        if (otherName == "hard link")
            QCOMPARE(after.st_ino, before.st_ino);
        if (!otherName.isEmpty())
            QCOMPARE(FileContents(other), QByteArray("the new report\r\n"));
        QCOMPARE(QFileInfo(other).isSymLink(), otherName == "symbolic link");
        const QStringList names = otherName.isEmpty() ? QStringList{"report.txt"}
                                                      : QStringList{"other.txt", "report.txt"};
        QCOMPARE(QDir(scratch.path()).entryList(QDir::Files | QDir::Hidden | QDir::System), names);
    }

    // Saving as a user whom permissions bind (root's tests run these as "nobody"). In a
    // locked folder, which cannot take a new file, a file the user may write is rewritten in
    // place; a failure, wherever it comes, leaves the old file byte for byte.
    void savingAsAnUnprivilegedUser_data() {
        QTest::addColumn<QString>("disk");
        QTest::addColumn<bool>("lockedFolder");
        QTest::addColumn<int>("mode");
        QTest::addColumn<QByteArray>("old");
        QTest::addColumn<QByteArray>("next");
        QTest::addColumn<int>("sizeLimit");
        QTest::addColumn<QString>("failure");
        QTest::addColumn<QString>("reason");
        const QByteArray small = "the old report\r\n";
        const QByteArray large(5000, 'o');
        const QByteArray larger(3 * ScratchFileSystem::nearlyFullRoom, 'n');
        const auto reason = [](int error) { return QString::fromLocal8Bit(strerror(error)); };
        const QString none;
        const QString cannotWrite = "Cannot write file";
        const QString cannotCreate = "Cannot create file";
        QTest::newRow("in place, longer")
            << "" << true << 0644 << small << QByteArray(5000, 'n') << 0 << none << none;
        QTest::newRow("in place, shorter")
            << "" << true << 0644 << large << QByteArray("new\r\n") << 0 << none << none;
        QTest::newRow("in place, emptied")
            << "" << true << 0644 << small << QByteArray("") << 0 << none << none;
        QTest::newRow("in place, past the size limit")
            << "" << true << 0644 << small << large << 100 << cannotWrite << reason(EFBIG);
        QTest::newRow("in place, shorter but still past the size limit")
            << "" << true << 0644 << large << QByteArray(3000, 'n') << 100 << cannotWrite
            << reason(EFBIG);
        QTest::newRow("in place, disk full") << "nearly full" << true << 0644 << small << larger
                                             << 0 << cannotWrite << reason(ENOSPC);
        QTest::newRow("in place, space cannot be reserved")
            << "without reservation" << true << 0644 << small << large << 0 << cannotWrite
            << "cannot reserve";
        QTest::newRow("in place, emptied without reservation")
            << "without reservation" << true << 0644 << small << QByteArray("") << 0 << none
            << none;
        QTest::newRow("new file in a locked folder")
            << "" << true << 0644 << QByteArray() << small << 0 << cannotCreate << reason(EACCES);
        QTest::newRow("read-only file in a locked folder")
            << "" << true << 0444 << small << large << 0 << cannotCreate << reason(EACCES);
        QTest::newRow("read-only file")
            << "" << false << 0444 << small << large << 0 << cannotCreate << reason(EACCES);
        QTest::newRow("replaced") << "" << false << 0644 << small << large << 0 << none << none;
        QTest::newRow("replacement past the size limit")
            << "" << false << 0644 << small << large << 100 << cannotWrite << reason(EFBIG);
        QTest::newRow("replacement on a full disk") << "nearly full" << false << 0644 << small
                                                    << larger << 0 << cannotWrite << reason(ENOSPC);
    }

    void savingAsAnUnprivilegedUser() {
        QFETCH(QString, disk);
        QFETCH(bool, lockedFolder);
        QFETCH(int, mode);
        QFETCH(QByteArray, old);
        QFETCH(QByteArray, next);
        QFETCH(int, sizeLimit);
        QFETCH(QString, failure);
        QFETCH(QString, reason);
        const std::optional<User> user = unprivilegedUser();
        if (!user)
            QSKIP("no unprivileged user to save as");
        const QTemporaryDir scratch;
        QVERIFY(QFile::setPermissions(scratch.path(), QFile::ReadOwner | QFile::WriteOwner |
                                                          QFile::ExeOwner | QFile::ReadOther |
                                                          QFile::ExeOther));
        const QString diskRoot = scratch.filePath("disk");
        QVERIFY(QDir().mkpath(diskRoot));
        std::optional<ScratchFileSystem> fileSystem;
        if (!disk.isEmpty() && !fileSystem.emplace(disk, diskRoot).ready())
            QSKIP("cannot mount a file system here");
        const QString folder = diskRoot + "/folder";
        const QString path = folder + "/report.txt";
        QVERIFY(QDir().mkpath(folder) && handOver(folder, *user));
        if (!old.isNull()) {
            QVERIFY(WriteFile(path, old) && handOver(path, *user));
            QCOMPARE(::chmod(systemName(path).constData(), static_cast<mode_t>(mode)), 0);
        }
        const mode_t folderMode = lockedFolder ? 0555 : 0755;
        QCOMPARE(::chmod(systemName(folder).constData(), folderMode), 0);

        const QString message = failureAs(*user, path, next, static_cast<rlim_t>(sizeLimit));

        QCOMPARE(::chmod(systemName(folder).constData(), 0755), 0);
        if (failure.isEmpty()) {
            QVERIFY2(message.isEmpty(), qPrintable(message));
            QCOMPARE(FileContents(path), next);
        } else {
            QVERIFY2(message.startsWith(QString("%1 \"%2\". ").arg(failure, path)) &&
                         message.contains(reason),
                     qPrintable(message));
            QCOMPARE(FileContents(path), old.isNull() ? QByteArray("<missing>") : old);
        }
        QCOMPARE(QDir(folder).entryList(QDir::Files | QDir::Hidden | QDir::System),
                 old.isNull() && !failure.isEmpty() ? QStringList() : QStringList{"report.txt"});
    }

    // A link in a sticky folder everyone may write to (as /tmp) is followed only where its
    // owner is the saver or the folder's owner, as the kernel's protection of such folders
    // does: else another user's link could aim the save at any file the saver may write.
    void linksInSharedFolders_data() {
        QTest::addColumn<int>("folderMode");
        QTest::addColumn<bool>("folderIsTheOthers");
        QTest::addColumn<bool>("linkIsTheOthers");
        QTest::addColumn<bool>("followed");
        QTest::newRow("another user's link, shared folder") << 01777 << false << true << false;
        QTest::newRow("the saver's own link, shared folder") << 01777 << false << false << true;
        QTest::newRow("the folder owner's link, shared folder") << 01777 << true << true << true;
        QTest::newRow("another user's link, folder not sticky") << 0777 << false << true << true;
        QTest::newRow("another user's link, sticky private folder")
            << 01755 << false << true << true;
    }

    void linksInSharedFolders() {
        QFETCH(int, folderMode);
        QFETCH(bool, folderIsTheOthers);
        QFETCH(bool, linkIsTheOthers);
        QFETCH(bool, followed);
        const std::optional<User> other = unprivilegedUser();
        if ((folderIsTheOthers || linkIsTheOthers) && (geteuid() != 0 || !other))
            QSKIP("only root may give a link to another user");
        const QTemporaryDir scratch;
        const QString target = scratch.filePath("target.txt");
        const QString shared = scratch.filePath("shared");
        const QString link = shared + "/report.txt";
        QVERIFY(WriteFile(target, "not to be overwritten\n") && QDir().mkpath(shared));
        QVERIFY(QFile::link(target, link));
        if (linkIsTheOthers)
            QCOMPARE(::lchown(systemName(link).constData(), other->uid, other->gid), 0);
        if (folderIsTheOthers)
            QVERIFY(handOver(shared, *other));
        QCOMPARE(::chmod(systemName(shared).constData(), static_cast<mode_t>(folderMode)), 0);

        const QString message = failureOf(link, "the new report\r\n");

        QCOMPARE(message.isEmpty(), followed);
        QCOMPARE(FileContents(target),
                 QByteArray(followed ? "the new report\r\n" : "not to be overwritten\n"));
        QVERIFY(QFileInfo(link).isSymLink());
        if (!followed)
            QVERIFY2(message.startsWith(QString("Cannot create file \"%1\". ").arg(link)) &&
                         message.contains("link"),
                     qPrintable(message));
    }

    // A pipe is written to as a device; one nobody reads is refused at once where the caller
    // cannot wait, and one with a slow reader still takes everything.
    void pipes() {
        const QTemporaryDir scratch;
        const QString pipe = scratch.filePath("pipe");
        QString message;
        {
            const PipeWithoutReader unread(pipe);
            QVERIFY(unread.made());
            message = failureOf(pipe, "report\r\n", PipeReader::Required);
        }
        QVERIFY2(message.startsWith(QString("Cannot create file \"%1\". ").arg(pipe)) &&
                     message.contains("Nobody reads this pipe"),
                 qPrintable(message));

        // With a reader there, more than the pipe holds at once reaches it whole: the pipe is
        // written to as an ordinary, waiting one.
        const QByteArray large(1024 * 1024, 'p');
        QByteArray read;
        const int reader = ::open(systemName(pipe).constData(), O_RDONLY | O_NONBLOCK);
        QVERIFY(reader >= 0);
        std::atomic<bool> written = false;
        std::thread slowReader([&] {
            char buffer[65536];
            for (;;) {
                const ssize_t got = ::read(reader, buffer, sizeof buffer);
                if (got > 0)
                    read.append(buffer, got);
                else if (written)
                    break;
                else
                    std::this_thread::sleep_for(std::chrono::milliseconds(5));
            }
        });
        const QString failure = failureOf(pipe, large, PipeReader::Required);
        written = true;
        slowReader.join();
        ::close(reader);
        QVERIFY2(failure.isEmpty(), qPrintable(failure));
        QCOMPARE(read.size(), large.size());
    }

    // A device is written to, never replaced by a file.
    void deviceIsWrittenNotReplaced() {
        if (!QFileInfo::exists("/dev/full"))
            QSKIP("no /dev/full");
        const QString message = failureOf("/dev/full", "report\r\n");
        QVERIFY2(message.startsWith("Cannot write file \"/dev/full\". "), qPrintable(message));
        QVERIFY(!QFileInfo("/dev/full").isFile());
    }

    // Names that are not UTF-8 reach the system byte for byte.
    void namesKeepTheirBytes_data() {
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<QString>("shown"); // what the name reads as in a message
        QTest::newRow("UTF-8") << QByteArray("отчёт.txt") << QString("отчёт.txt");
        QTest::newRow("a stray byte")
            << QByteArray("r\xff.txt") << QString("r") + QChar(0xDCFF) + ".txt";
        QTest::newRow("Windows-1251") << QByteArray("\xee\xf2\xf7\xb8\xf2") << QString();
        QTest::newRow("a cut sequence") << QByteArray("a\xd0") << QString("a") + QChar(0xDCD0);
        QTest::newRow("an encoded surrogate") << QByteArray("\xed\xb3\xbf") << QString();
        QTest::newRow("an overlong slash") << QByteArray("\xc0\xaf") << QString();
    }

    void namesKeepTheirBytes() {
        QFETCH(QByteArray, bytes);
        QFETCH(QString, shown);
        const QString name = FromSystemBytes(bytes.toStdString());
        if (!shown.isEmpty())
            QCOMPARE(name, shown);
        QCOMPARE(SystemFileName(name), bytes);

        QTemporaryDir folder;
        const QString path =
            FromSystemBytes(QFile::encodeName(folder.path()).toStdString()) + "/" + name;
        ReplaceFileContent(path, "report\r\n");
        struct stat saved {};
        QCOMPARE(::stat((QFile::encodeName(folder.path()) + "/" + bytes).constData(), &saved), 0);
        QCOMPARE(saved.st_size, 8);
    }
};

QTEST_GUILESS_MAIN(TestFileReplacement)
#include "test_file_replacement.moc"
