// SPDX-License-Identifier: MIT
// The rich-text reader's last step: text in its formatting put into a QTextDocument as
// paragraphs and runs, with the faces and colours of the document's tables. What it builds
// stays quick to lay out: a paragraph of more than a thousand line breaks or runs is split,
// and text in fonts beyond the first few hundred shows in the document's default font.
#pragma once

#include "rtf_formatting.h"

#include <QColor>
#include <QString>
#include <QTextBlockFormat>
#include <QTextCharFormat>
#include <QTextCursor>

#include <map>
#include <set>
#include <tuple>
#include <vector>

class QTextDocument;

namespace drimvale::rtf {

struct FontEntry {
    int charset = -1;
    QString name;
};

// A colour table entry that names no colour: the text's own colour.
constexpr QRgb AutomaticColour = 0; // transparent, which no table entry can be

// The document's font and colour tables as far as they are read; text takes its face and
// colours from them when it goes into the document.
struct Tables {
    std::map<int, FontEntry> fonts;
    std::vector<QRgb> colours;
};

class DocumentBuilder {
public:
    // Starts one edit of `document`, which finish() ends. Lengths in the document are in
    // pixels, `pixelsPerPoint` of them to a point.
    DocumentBuilder(QTextDocument& document, const Tables& tables, double pixelsPerPoint);

    void appendText(const QString& text, const Formatting& formatting);
    // \par: the paragraph ends, taking the formatting in force; past the most paragraphs a
    // document holds, a line break instead.
    void endParagraph(const Formatting& formatting);
    // A line break in the text; past the most a paragraph holds, a new paragraph instead.
    void breakLine(const Formatting& formatting);
    // Table cells are text separated by tabs, each row a paragraph.
    void endCell(const Formatting& formatting);
    void endRow(const ParagraphState& paragraph);
    // A last paragraph without its \par still shows; none at all leaves one empty paragraph.
    void finish(const ParagraphState& paragraph);

private:
    void startParagraphIfEnded();
    void closeParagraph(const ParagraphState& paragraph);
    void flushRun();
    QTextCharFormat characterFormat();
    bool admitFont(const QString& face, const CharacterState& ch);
    QTextBlockFormat paragraphFormat(const ParagraphState& p) const;
    double twipsToPixels(int twips) const { return twips / 20.0 * pixelsPerPoint_; }

    QTextCursor cursor_;
    const Tables& tables_;
    double pixelsPerPoint_;
    std::set<std::tuple<QString, int, bool, bool>> fontsShown_; // face, size, bold, italic
    QString run_;
    CharacterState runState_;
    bool paragraphEnded_ = false;
    bool anyParagraph_ = false;
    bool cellEnded_ = false;
    int paragraphs_ = 0;                // ended so far
    int lineBreaks_ = 0;                // in the paragraph being read
    int runs_ = 0;                      // written to the paragraph being read
    qsizetype paragraphCharacters_ = 0; // in the paragraph being read
};

} // namespace drimvale::rtf
