// SPDX-License-Identifier: MIT
#include "help_document.h"

#include "codepages.h"
#include "rich_text_pane.h"
#include "rtf_reader.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStringDecoder>
#include <QTextDocument>

#include <algorithm>
#include <string_view>

namespace drimvale {

namespace {

void readPlainText(const QByteArray& data, QTextDocument& document) {
    QStringDecoder utf8(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
    QString text = utf8.decode(data);
    if (utf8.hasError())
        text = QString::fromStdU16String(DecodeCodePage(
            std::string_view(data.constData(), std::size_t(data.size())), CyrillicCodePage));
    if (text.startsWith(QChar(0xFEFF)))
        text.remove(0, 1);
    text.replace(QStringLiteral("\r\n"), QStringLiteral("\n")).replace(u'\r', u'\n');
    if (text.endsWith(u'\n'))
        text.chop(1);
    document.setPlainText(text);
}

} // namespace

QStringList HelpDocumentCandidates() {
    // A program started from a desktop menu runs in the home folder, so the current
    // directory alone would never find the installed document. The data folder is sought
    // relative to the executable before the configured prefix, so that an installation
    // moved elsewhere (cmake --install --prefix, a package unpacked anywhere) finds its own.
    const QDir executableDir(QCoreApplication::applicationDirPath());
    const QString documentName = QStringLiteral("help_eh.rtf");
    return {QDir::current().filePath(documentName),
            QDir::cleanPath(executableDir.filePath(QStringLiteral(DRIMVALE_DATA_DIR_FROM_BINDIR) +
                                                   u'/' + documentName)),
            QDir(QStringLiteral(DRIMVALE_DATA_DIR)).filePath(documentName),
            executableDir.filePath(documentName)};
}

std::optional<QByteArray> ReadHelpDocument() {
    for (const QString& candidate : HelpDocumentCandidates()) {
        // Only files count: a folder opens too, and a pipe would wait for a writer.
        if (!QFileInfo(candidate).isFile())
            continue;
        QFile file(candidate);
        if (!file.open(QIODevice::ReadOnly))
            continue;
        // A buffer the size the file system reports, and one byte more, which tells a file
        // that is larger than it says (or than allowed) from one exactly at its size.
        const qint64 reported = std::min(file.size(), MaxHelpDocumentBytes) + 1;
        QByteArray content = file.read(reported);
        if (content.size() == reported)
            content += file.read(MaxHelpDocumentBytes + 1 - reported);
        if (file.error() == QFileDevice::NoError && content.size() <= MaxHelpDocumentBytes)
            return content;
    }
    return std::nullopt;
}

void ShowHelpDocument(const QByteArray& content, RichTextPane& pane) {
    QTextDocument& document = *pane.document();
    if (IsRichText(content)) {
        ReadRichText(content, document, pane.logicalDpiY() / 72.0);
    } else {
        document.clear();
        readPlainText(content, document);
    }
    pane.setSelectionStart(0);
    pane.setSelectionLength(pane.textLength());
    pane.setParagraphFirstIndent(5);
    pane.setSelectionStart(0);
}

} // namespace drimvale
