// SPDX-License-Identifier: MIT
// Reads a rich-text (RTF) document into a QTextDocument, well enough for a help text written
// in any common word processor: paragraphs with their alignment and indents, bold, italic,
// underline, strike-out, sizes, font faces and colours, code pages and Unicode, lists
// through their ready-made text, fields through their result, table cells as text
// separated by tabs. Pictures, objects, headers, footers and other non-text parts are left
// out.
//
// Hostile or broken files are read safely: no recursion (an explicit group stack with a
// depth cap), time linear in the input, memory bounded by it, \binN and huge parameters
// clamped; a truncated file or unbalanced braces keep the text read so far; nothing after
// the final closing brace is read. What the document holds stays quick to lay out: a
// paragraph of more than a thousand line breaks or runs is split, and text in fonts beyond
// the first few hundred shows in the document's default font.
//
// Knows nothing of windows: it fills a document.
#pragma once

#include <QByteArray>

class QTextDocument;

namespace drimvale {

// True when `data` starts, after optional blanks, with "{\rtf".
bool IsRichText(const QByteArray& data);

// Replaces the content of `document` with the rich text `data`, read from its first opening
// brace (the caller tells rich text from other text with IsRichText()). Lengths in the
// document (indents, spacing) are in pixels, `pixelsPerPoint` of them to a point.
void ReadRichText(const QByteArray& data, QTextDocument& document, double pixelsPerPoint);

} // namespace drimvale
