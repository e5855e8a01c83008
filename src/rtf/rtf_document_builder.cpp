// SPDX-License-Identifier: MIT
#include "rtf_document_builder.h"

#include <QTextDocument>

#include <algorithm>

namespace drimvale::rtf {

namespace {

// Text layout slows down sharply with the number of lines and of differently formatted runs
// in one paragraph, so a paragraph ends early where one more line break, or one more run,
// would pass this many; no real document comes near it.
constexpr int MaxPiecesPerParagraph = 1000;
// Likewise a paragraph ends at the first space after this many characters: the whole of a
// paragraph is laid out before any of it can be shown.
constexpr qsizetype MaxParagraphCharacters = 10000;
// A paragraph costs the document far more memory than its text; past this many (a help
// document the size of the size limit holds a few thousand) a paragraph end is read as a
// line break, so that a flood of empty paragraphs takes memory in proportion to its input.
constexpr int MaxParagraphs = 10000;
// Qt finds a format among those of the document by its hash, but hashes every list of font
// families alike, so runs in many faces would be looked up one by one. The family, also held
// as a string in this otherwise unused property, gives each face a hash of its own.
constexpr int FamilyHashProperty = QTextFormat::UserProperty + 1;
// Each font (face, size and style) text is shown in costs the layout a look-up among the
// system's fonts, near a millisecond; text in fonts beyond this many shows in the pane's own
// face and size, keeping its style.
constexpr std::size_t MaxFonts = 256;

} // namespace

DocumentBuilder::DocumentBuilder(QTextDocument& document, const Tables& tables,
                                 double pixelsPerPoint)
    : cursor_(&document), tables_(tables), pixelsPerPoint_(pixelsPerPoint) {
    cursor_.beginEditBlock();
}

void DocumentBuilder::appendText(const QString& s, const Formatting& formatting) {
    if (s.isEmpty())
        return;
    startParagraphIfEnded();
    if (cellEnded_) {
        cellEnded_ = false;
        run_ += u'\t';
    }
    if (formatting.characters != runState_ && !run_.isEmpty()) {
        if (runs_ + 1 >= MaxPiecesPerParagraph) { // the run read so far is the last one
            closeParagraph(formatting.paragraph);
        } else {
            flushRun();
        }
    }
    runState_ = formatting.characters;
    // Past the bound the paragraph ends after the first space; text without one stays whole.
    QStringView rest(s);
    while (!rest.isEmpty()) {
        startParagraphIfEnded();
        const qsizetype space = rest.indexOf(
            u' ', std::max<qsizetype>(0, MaxParagraphCharacters - paragraphCharacters_));
        if (space < 0) {
            run_ += rest;
            paragraphCharacters_ += rest.size();
            return;
        }
        run_ += rest.first(space + 1);
        closeParagraph(formatting.paragraph);
        rest = rest.sliced(space + 1);
    }
}

void DocumentBuilder::endParagraph(const Formatting& formatting) {
    if (paragraphs_ >= MaxParagraphs)
        breakLine(formatting);
    else
        closeParagraph(formatting.paragraph);
}

void DocumentBuilder::breakLine(const Formatting& formatting) {
    if (lineBreaks_ >= MaxPiecesPerParagraph) {
        closeParagraph(formatting.paragraph);
    } else {
        appendText(QString(QChar::LineSeparator), formatting);
        ++lineBreaks_;
    }
}

void DocumentBuilder::endCell(const Formatting& formatting) {
    if (cellEnded_) { // the cell before was empty
        cellEnded_ = false;
        appendText(QString(QChar(u'\t')), formatting);
    }
    cellEnded_ = true;
}

void DocumentBuilder::endRow(const ParagraphState& paragraph) {
    cellEnded_ = false;
    closeParagraph(paragraph);
}

void DocumentBuilder::finish(const ParagraphState& paragraph) {
    if (!run_.isEmpty() || !anyParagraph_) {
        startParagraphIfEnded();
        flushRun();
        cursor_.setBlockFormat(paragraphFormat(paragraph));
    }
    cursor_.endEditBlock();
}

void DocumentBuilder::startParagraphIfEnded() {
    if (!paragraphEnded_)
        return;
    paragraphEnded_ = false;
    cursor_.insertBlock();
}

// The paragraph takes the properties in force at its end.
void DocumentBuilder::closeParagraph(const ParagraphState& paragraph) {
    startParagraphIfEnded();
    flushRun();
    cursor_.setBlockFormat(paragraphFormat(paragraph));
    paragraphEnded_ = true;
    anyParagraph_ = true;
    ++paragraphs_;
    lineBreaks_ = 0;
    runs_ = 0;
    paragraphCharacters_ = 0;
}

void DocumentBuilder::flushRun() {
    if (run_.isEmpty())
        return;
    ++runs_;
    cursor_.insertText(run_, characterFormat());
    run_.clear();
}

bool DocumentBuilder::admitFont(const QString& face, const CharacterState& ch) {
    if (face.isEmpty() && ch.halfPoints == 0)
        return true;
    const auto font = std::make_tuple(face, ch.halfPoints, ch.bold, ch.italic);
    if (fontsShown_.size() < MaxFonts)
        fontsShown_.insert(font);
    return fontsShown_.contains(font);
}

QTextCharFormat DocumentBuilder::characterFormat() {
    const CharacterState& ch = runState_;
    QTextCharFormat format;
    const auto entry = tables_.fonts.find(ch.font);
    const QString face = entry == tables_.fonts.end() ? QString() : entry->second.name;
    if (admitFont(face, ch)) {
        if (!face.isEmpty()) {
            format.setFontFamilies({face});
            format.setProperty(FamilyHashProperty, face);
        }
        if (ch.halfPoints > 0)
            format.setFontPointSize(ch.halfPoints / 2.0);
    }
    if (ch.bold)
        format.setFontWeight(QFont::Bold);
    if (ch.italic)
        format.setFontItalic(true);
    if (ch.underline)
        format.setFontUnderline(true);
    if (ch.strike)
        format.setFontStrikeOut(true);
    const std::vector<QRgb>& colours = tables_.colours;
    const auto colour = [&colours](int index) {
        return index > 0 && std::size_t(index) < colours.size() ? colours[std::size_t(index)]
                                                                : AutomaticColour;
    };
    if (const QRgb c = colour(ch.colour); c != AutomaticColour)
        format.setForeground(QColor(c));
    if (const QRgb c = colour(ch.highlight); c != AutomaticColour)
        format.setBackground(QColor(c));
    if (ch.vertical != 0)
        format.setVerticalAlignment(ch.vertical > 0 ? QTextCharFormat::AlignSuperScript
                                                    : QTextCharFormat::AlignSubScript);
    return format;
}

QTextBlockFormat DocumentBuilder::paragraphFormat(const ParagraphState& p) const {
    QTextBlockFormat format;
    format.setAlignment(p.alignment);
    format.setLeftMargin(twipsToPixels(p.left));
    format.setRightMargin(twipsToPixels(p.right));
    format.setTextIndent(twipsToPixels(p.first));
    // A hanging first line (a list item) tabs to where the other lines start, as word
    // processors do.
    if (p.first < 0)
        format.setTabPositions({QTextOption::Tab(twipsToPixels(-p.first), QTextOption::LeftTab)});
    format.setTopMargin(twipsToPixels(p.before));
    format.setBottomMargin(twipsToPixels(p.after));
    return format;
}

} // namespace drimvale::rtf
