// SPDX-License-Identifier: MIT
// The help document: where it is looked for, how much of it is read, and how it is shown.
#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>

#include <optional>

namespace drimvale {

class RichTextPane;

// A help document is a few kilobytes (ours about ten). A larger file than this is not read:
// however linear reading and layout are, a text of many megabytes would hold start-up and
// the help window for seconds and take hundreds of megabytes.
constexpr qint64 MaxHelpDocumentBytes = 1024 * 1024;

// The places the help document may be, in the order they are tried: the current directory,
// the installed data folder found from the executable's folder, the installed data folder
// of the configured prefix, the folder of the executable.
QStringList HelpDocumentCandidates();

// The content of the first candidate that can be read whole: one that is missing, cannot be
// opened or is larger than MaxHelpDocumentBytes is passed over. Empty when none can.
std::optional<QByteArray> ReadHelpDocument();

// Shows `content` in `pane` as the help window does: read as rich text when it is, otherwise
// as plain text (UTF-8 when valid, Windows-1251 otherwise); the first line of every paragraph
// indented by 5 points; the caret at the top with nothing selected.
void ShowHelpDocument(const QByteArray& content, RichTextPane& pane);

} // namespace drimvale
