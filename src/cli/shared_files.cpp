// SPDX-License-Identifier: MIT
#include "shared_files.h"

#include "cli_text.h"
#include "cli_values.h"
#include "file_names.h"

#include <QDir>
#include <QFileInfo>

#include <sys/stat.h>

namespace drimvale::cli {

namespace {

// Whether two names stand for one file: the same device and inode where both exist, else the
// same path once the folders' links and dots are resolved.
bool sameFile(const QString& one, const QString& other) {
    struct stat first {};
    struct stat second {};
    if (::stat(SystemFileName(one).constData(), &first) == 0 &&
        ::stat(SystemFileName(other).constData(), &second) == 0)
        return first.st_dev == second.st_dev && first.st_ino == second.st_ino;
    const auto resolved = [](const QString& name) {
        const QFileInfo file(name);
        const QString folder = file.absoluteDir().canonicalPath();
        return folder.isEmpty() ? QDir::cleanPath(file.absoluteFilePath())
                                : folder + u'/' + file.fileName();
    };
    return resolved(one) == resolved(other);
}

void refuseSameFile(const NamedFile& one, const NamedFile& other) {
    if (!one.second.isEmpty() && !other.second.isEmpty() && sameFile(one.second, other.second))
        throw UsageError(DrimvaleCalc::tr("--%1 and --%2 name the same file")
                             .arg(one.first, other.first)
                             .toStdString());
}

} // namespace

void RefuseSharedFiles(std::span<const NamedFile> outputs, std::span<const NamedFile> inputs) {
    for (std::size_t i = 0; i < outputs.size(); ++i) {
        for (std::size_t j = i + 1; j < outputs.size(); ++j)
            refuseSameFile(outputs[i], outputs[j]);
        for (const NamedFile& input : inputs)
            refuseSameFile(outputs[i], input);
    }
}

} // namespace drimvale::cli
