// SPDX-License-Identifier: MIT
#include "bounded_reading.h"

#include "file_names.h"

#include <QtGlobal>

#include <algorithm>
#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace drimvale {

namespace {

BoundedRead refused(ReadProblem problem, int error = 0) {
    return {problem, error ? qt_error_string(error) : QString(), {}};
}

// Reads up to `limit` bytes; false with errno set on a failure.
bool readUpTo(int descriptor, QByteArray& bytes, qsizetype limit) {
    constexpr qsizetype Chunk = 64 * 1024;
    while (bytes.size() < limit) {
        const qsizetype had = bytes.size();
        bytes.resize(had + std::min(Chunk, limit - had));
        const ssize_t got = ::read(descriptor, bytes.data() + had, std::size_t(bytes.size() - had));
        if (got < 0 && errno == EINTR) {
            bytes.resize(had);
            continue;
        }
        bytes.resize(had + std::max<qsizetype>(got, 0));
        if (got < 0)
            return false;
        if (got == 0)
            break;
    }
    return true;
}

class Descriptor {
public:
    explicit Descriptor(int descriptor) : descriptor_(descriptor) {}
    ~Descriptor() {
        if (descriptor_ >= 0)
            ::close(descriptor_);
    }
    Descriptor(const Descriptor&) = delete;
    Descriptor& operator=(const Descriptor&) = delete;
    int get() const { return descriptor_; }

private:
    int descriptor_;
};

} // namespace

BoundedRead ReadRegularFile(const QString& path, qsizetype maxBytes, PipeWriter pipeWriter) {
    // Opening a named pipe for reading waits for a writer unless it does not block.
    const Descriptor file(
        ::open(SystemFileName(path).constData(), O_RDONLY | O_NONBLOCK | O_CLOEXEC));
    if (file.get() < 0)
        return refused(ReadProblem::CannotOpen, errno);
    struct stat status {};
    if (::fstat(file.get(), &status) != 0)
        return refused(ReadProblem::CannotRead, errno);
    const bool pipe = S_ISFIFO(status.st_mode) && pipeWriter == PipeWriter::Awaited;
    if (!S_ISREG(status.st_mode) && !pipe)
        return refused(ReadProblem::NotRegular);
    // Opened, a pipe waits for what its writer still writes; with none, it ends at once.
    if (pipe && ::fcntl(file.get(), F_SETFL, ::fcntl(file.get(), F_GETFL) & ~O_NONBLOCK) != 0)
        return refused(ReadProblem::CannotRead, errno);
    // One byte past the bound tells a file too large without reading it whole; a file that
    // grows while it is read is cut there too.
    BoundedRead read;
    read.bytes.reserve(qsizetype(std::min<off_t>(status.st_size, maxBytes)) + 1);
    if (!readUpTo(file.get(), read.bytes, maxBytes + 1))
        return refused(ReadProblem::CannotRead, errno);
    if (read.bytes.size() > maxBytes)
        return refused(ReadProblem::TooLarge);
    return read;
}

} // namespace drimvale
