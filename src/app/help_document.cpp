#include "help_document.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>

namespace drimvale {

QStringList HelpDocumentCandidates() {
    // A program started from a desktop menu runs in the home folder, so the current
    // directory alone would never find the installed document. The data folder is sought
    // relative to the executable before the configured prefix, so that an installation
    // moved elsewhere (cmake --install --prefix, a package unpacked anywhere) finds its own.
    const QDir executableDir(QCoreApplication::applicationDirPath());
    return {QDir::current().filePath(HelpDocumentName),
            QDir::cleanPath(executableDir.filePath(QStringLiteral(DRIMVALE_DATA_DIR_FROM_BINDIR) +
                                                   u'/' + HelpDocumentName)),
            QDir(QStringLiteral(DRIMVALE_DATA_DIR)).filePath(HelpDocumentName),
            executableDir.filePath(HelpDocumentName)};
}

QString FindHelpDocument() {
    for (const QString& candidate : HelpDocumentCandidates())
        if (QFileInfo(candidate).isFile())
            return candidate;
    return {};
}

} // namespace drimvale
