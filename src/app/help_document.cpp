#include "help_document.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>

namespace drimvale {

QStringList HelpDocumentCandidates() {
    // A program started from a desktop menu runs in the home folder, so the current
    // directory alone would never find the installed document.
    return {QDir::current().filePath(HelpDocumentName),
            QDir(QStringLiteral(DRIMVALE_DATA_DIR)).filePath(HelpDocumentName),
            QDir(QCoreApplication::applicationDirPath()).filePath(HelpDocumentName)};
}

QString FindHelpDocument() {
    for (const QString& candidate : HelpDocumentCandidates())
        if (QFileInfo(candidate).isFile())
            return candidate;
    return {};
}

} // namespace drimvale
