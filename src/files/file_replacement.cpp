// SPDX-License-Identifier: MIT
#include "file_replacement.h"

#include "file_names.h"

#include <QRandomGenerator>

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

#include <utility>

namespace drimvale {

namespace {

[[noreturn]] void fail(const char* what, const QString& path, const QString& reason) {
    throw FileError(
        QStringLiteral("%1 \"%2\". %3").arg(QString::fromLatin1(what), path, reason).toStdString());
}

[[noreturn]] void fail(const char* what, const QString& path, int error) {
    fail(what, path, QString::fromLocal8Bit(std::strerror(error)));
}

// An open file, closed when it goes out of scope unless closed before.
class OpenFile {
public:
    explicit OpenFile(int descriptor) : descriptor_(descriptor) {}
    OpenFile(OpenFile&& other) noexcept : descriptor_(std::exchange(other.descriptor_, -1)) {}
    OpenFile(const OpenFile&) = delete;
    OpenFile& operator=(const OpenFile&) = delete;
    OpenFile& operator=(OpenFile&&) = delete;
    ~OpenFile() {
        if (descriptor_ >= 0)
            ::close(descriptor_);
    }

    bool isOpen() const { return descriptor_ >= 0; }
    int descriptor() const { return descriptor_; }

    // 0, or the error of closing: some file systems report a failed write only now.
    int close() {
        const int result = ::close(descriptor_);
        descriptor_ = -1;
        return result == 0 ? 0 : errno;
    }

    // 0, or the error that stopped writing everything.
    int writeAll(const QByteArray& bytes) {
        const char* next = bytes.constData();
        qsizetype left = bytes.size();
        while (left > 0) {
            const ssize_t written = ::write(descriptor_, next, static_cast<size_t>(left));
            if (written < 0 && errno == EINTR)
                continue;
            if (written <= 0)
                return written < 0 ? errno : EIO;
            next += written;
            left -= written;
        }
        return 0;
    }

    int sync() const { return ::fsync(descriptor_) == 0 ? 0 : errno; }

private:
    int descriptor_;
};

OpenFile openForWriting(const QString& path, const QByteArray& target) {
    OpenFile file(::open(target.constData(), O_WRONLY | O_CLOEXEC | O_NOCTTY));
    if (!file.isOpen())
        fail("Cannot create file", path, errno);
    return file;
}

// Writing past the file-size limit would cut the file off part-way and, unless the signal is
// ignored, end the program with SIGXFSZ: such a file is refused before anything is written.
int sizeLimitError(qsizetype size) {
    rlimit limit{};
    return getrlimit(RLIMIT_FSIZE, &limit) == 0 && limit.rlim_cur != RLIM_INFINITY &&
                   static_cast<rlim_t>(size) > limit.rlim_cur
               ? EFBIG
               : 0;
}

// Whether the link `link` may be followed by this process under the rule the kernel applies
// with fs.protected_symlinks: in a sticky folder everyone may write to, only a link of the
// follower's own or of the folder's owner. Elsewhere any link may be.
bool mayFollow(const QByteArray& link) {
    struct stat linkStatus {};
    struct stat folderStatus {};
    const qsizetype slash = link.lastIndexOf('/');
    const QByteArray folder = slash < 0 ? QByteArray(".") : slash == 0 ? "/" : link.left(slash);
    if (::lstat(link.constData(), &linkStatus) != 0 ||
        ::stat(folder.constData(), &folderStatus) != 0)
        return true; // no link to follow after all: the caller's own checks come next
    const bool shared = (folderStatus.st_mode & S_ISVTX) && (folderStatus.st_mode & S_IWOTH);
    return !shared || linkStatus.st_uid == ::geteuid() || linkStatus.st_uid == folderStatus.st_uid;
}

// A symbolic link stays a link: the file it finally points to is written.
// The file a name finally stands for, links followed, as the system's bytes.
QByteArray finalTarget(const QString& path) {
    constexpr int linkDepthLimit = 40; // the kernel's own limit on following links
    QByteArray target = SystemFileName(path);
    for (int depth = 0; depth < linkDepthLimit; ++depth) {
        char link[4096];
        const ssize_t length = ::readlink(target.constData(), link, sizeof link);
        if (length < 0 || length == sizeof link)
            break;
        if (!mayFollow(target))
            fail("Cannot create file", path,
                 QStringLiteral("It is a link another user made in a folder everyone may write "
                                "to; it was not followed"));
        const QByteArray linked(link, length);
        const qsizetype slash = target.lastIndexOf('/');
        target = linked.startsWith('/') || slash < 0 ? linked : target.left(slash + 1) + linked;
    }
    return target;
}

// A device or a pipe is written to, never replaced. A pipe nobody reads is refused at once
// where a reader is required, rather than waited on.
void writeToDevice(const QString& path, const QByteArray& target, const QByteArray& bytes,
                   PipeReader pipeReader) {
    const int waiting = pipeReader == PipeReader::Required ? O_NONBLOCK : 0;
    OpenFile device(::open(target.constData(), O_WRONLY | O_CLOEXEC | O_NOCTTY | waiting));
    if (!device.isOpen() && errno == ENXIO && waiting)
        fail("Cannot create file", path, QStringLiteral("Nobody reads this pipe"));
    if (!device.isOpen())
        fail("Cannot create file", path, errno);
    // Once open, written as any pipe: waiting for the reader to take what does not fit.
    const int flags = ::fcntl(device.descriptor(), F_GETFL);
    if (waiting && (flags < 0 || ::fcntl(device.descriptor(), F_SETFL, flags & ~O_NONBLOCK) != 0))
        fail("Cannot write file", path, errno);
    int error = device.writeAll(bytes);
    if (error == 0)
        error = device.close();
    if (error != 0)
        fail("Cannot write file", path, error);
}

// Reserves the disk space for `newSize` bytes from the start of the file, growing it to that
// size where it is longer; 0 or the error, the file keeping its old size after a failure.
int reserveSpace(int descriptor, off_t oldSize, off_t newSize) {
    if (newSize == 0)
        return 0;
    int result = 0;
    do
        result = ::fallocate(descriptor, 0, 0, newSize);
    while (result != 0 && errno == EINTR);
    if (result == 0)
        return 0;
    const int error = errno;
    // A reservation that failed part-way may have grown the file; shrinking needs no space.
    struct stat now {};
    if (::fstat(descriptor, &now) == 0 && now.st_size != oldSize &&
        ::ftruncate(descriptor, oldSize) != 0)
        return errno;
    return error;
}

// The file itself is rewritten. Nothing of the old content is overwritten before the space for
// the new content is reserved (the full disk, the quota and the file system's size limits are
// all met there, while the old content is still whole), and the old tail is cut off only once
// the new content is in. A file system that cannot reserve space is refused rather than
// risked. Only an input/output error in the middle of writing can still leave a mixed file.
void rewriteInPlace(const QString& path, const QByteArray& target, const QByteArray& bytes) {
    OpenFile file = openForWriting(path, target);
    struct stat old {};
    if (::fstat(file.descriptor(), &old) != 0)
        fail("Cannot write file", path, errno);
    const off_t newSize = bytes.size();
    if (const int error = reserveSpace(file.descriptor(), old.st_size, newSize)) {
        if (error == EOPNOTSUPP)
            fail("Cannot write file", path,
                 QStringLiteral("Its file system cannot reserve the space to rewrite it safely; "
                                "it was left as it was"));
        fail("Cannot write file", path, error);
    }
    int error = file.writeAll(bytes);
    if (error == 0 && newSize < old.st_size && ::ftruncate(file.descriptor(), newSize) != 0)
        error = errno;
    if (error == 0)
        error = file.sync();
    if (error == 0)
        error = file.close();
    if (error != 0)
        fail("Cannot write file", path, error);
}

// A new file beside `target` for the new content, under a short hidden name that fits in
// the folder whatever the target's length; closed (-1, errno set) when the folder cannot take
// one.
OpenFile createBeside(const QByteArray& target, mode_t mode, QByteArray& name) {
    static constexpr char letters[] =
        "abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789";
    constexpr int attempts = 100;
    constexpr int randomLetters = 6;
    const QByteArray folder = target.left(target.lastIndexOf('/') + 1);
    for (int attempt = 0; attempt < attempts; ++attempt) {
        name = folder + '.';
        for (int i = 0; i < randomLetters; ++i)
            name += letters[QRandomGenerator::global()->bounded(int(sizeof letters) - 1)];
        OpenFile file(::open(name.constData(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, mode));
        if (file.isOpen() || errno != EEXIST)
            return file;
    }
    return OpenFile(-1);
}

// The replacement takes over the old file's owner and group where the process may (root may
// give both; an owner who belongs to the group may give the group), then its permission bits,
// after the owner because changing the owner clears the set-user-ID and set-group-ID bits.
// Neither stops the save where it fails: the new file then stays its saver's and private.
void takeOverOwnerAndMode(int descriptor, const struct stat& old) {
    if (::fchown(descriptor, old.st_uid, old.st_gid) != 0 &&
        ::fchown(descriptor, static_cast<uid_t>(-1), old.st_gid) != 0) {
        // Only root may give a file away, and only a member may give it a group.
    }
    if (::fchmod(descriptor, old.st_mode & 07777) != 0) {
        // A file system that cannot hold these bits keeps the private ones.
    }
}

// Writes the new content into `file`, a new file beside `target`, and puts it in the target's
// place; on failure the new file is removed and the target is untouched.
void replaceWith(OpenFile& file, const QByteArray& name, const QString& path,
                 const QByteArray& target, const struct stat* old, const QByteArray& bytes) {
    int error = file.writeAll(bytes);
    // After writing, which would clear the set-ID bits of a file that had them.
    if (error == 0 && old != nullptr)
        takeOverOwnerAndMode(file.descriptor(), *old);
    if (error == 0)
        error = file.sync();
    if (error == 0)
        error = file.close();
    if (error == 0 && ::rename(name.constData(), target.constData()) != 0)
        error = errno;
    if (error != 0) {
        ::unlink(name.constData());
        fail("Cannot write file", path, error);
    }
}

} // namespace

void ReplaceFileContent(const QString& path, const QByteArray& bytes, PipeReader pipeReader) {
    const QByteArray target = finalTarget(path);
    struct stat old {};
    const bool exists = ::stat(target.constData(), &old) == 0;
    if (!exists && errno != ENOENT)
        fail("Cannot create file", path, errno);
    if (exists && S_ISDIR(old.st_mode))
        fail("Cannot create file", path, EISDIR);
    if (exists && !S_ISREG(old.st_mode)) {
        writeToDevice(path, target, bytes, pipeReader);
        return;
    }
    // A file the process may not write is not replaced either, just as it could not be rewritten.
    if (exists && ::faccessat(AT_FDCWD, target.constData(), W_OK, AT_EACCESS) != 0)
        fail("Cannot create file", path, errno);
    if (const int error = sizeLimitError(bytes.size()))
        fail("Cannot write file", path, error);
    // A file with several names (hard links) is written through, so that every name shows the
    // new content, as after an ordinary overwrite; replacing it would silently split this name
    // from the others, which would keep the old content.
    if (exists && old.st_nlink > 1) {
        rewriteInPlace(path, target, bytes);
        return;
    }
    // The new file is private until it has taken over the old one's owner and mode.
    QByteArray name;
    OpenFile file = createBeside(target, exists ? 0600 : 0666, name);
    if (!file.isOpen()) {
        const int error = errno;
        // A folder the process may not add to can still hold a file it may write.
        if (exists && (error == EACCES || error == EPERM)) {
            rewriteInPlace(path, target, bytes);
            return;
        }
        fail("Cannot create file", path, error);
    }
    replaceWith(file, name, path, target, exists ? &old : nullptr, bytes);
}

} // namespace drimvale
