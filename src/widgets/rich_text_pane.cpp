// SPDX-License-Identifier: MIT
#include "rich_text_pane.h"

#include <QTextBlock>
#include <QTextDocument>

#include <algorithm>

namespace drimvale {

RichTextPane::RichTextPane(QWidget* parent) : QTextEdit(parent) {
    setReadOnly(true);
    setTextInteractionFlags(Qt::TextSelectableByMouse | Qt::TextSelectableByKeyboard);
    setUndoRedoEnabled(false); // nothing is ever undone in a read-only view
    setLineWrapMode(QTextEdit::WidgetWidth);
    setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
}

void RichTextPane::clearText() {
    clear();
}

namespace {

// Exactly the flags of `styles`: each one on if in the set, off if not.
QTextCharFormat styleFormat(RichTextPane::Styles styles) {
    using Style = RichTextPane::Style;
    QTextCharFormat format;
    format.setFontWeight(styles.testFlag(Style::Bold) ? QFont::Bold : QFont::Normal);
    format.setFontItalic(styles.testFlag(Style::Italic));
    format.setFontUnderline(styles.testFlag(Style::Underline));
    format.setFontStrikeOut(styles.testFlag(Style::StrikeOut));
    return format;
}

// A line goes into the last (empty) paragraph.
QTextCursor endOfText(QTextDocument* document) {
    QTextCursor end(document);
    end.movePosition(QTextCursor::End);
    return end;
}

void endLine(QTextCursor& end) {
    // The last paragraph ends; the new last one takes over its paragraph format. The break
    // itself carries no style, so an empty line that follows is as high as the pane's font.
    end.insertBlock(end.blockFormat(), QTextCharFormat());
}

} // namespace

int RichTextPane::appendLine(std::initializer_list<Run> runs) {
    QTextCursor end = endOfText(document());
    const int start = toPanePosition(end.position());
    for (const Run& run : runs) {
        QTextCharFormat format = styleFormat(run.styles);
        format.setFontPointSize(run.points);
        end.insertText(run.text, format);
    }
    endLine(end);
    return start;
}

int RichTextPane::textLength() const {
    const QTextDocument* doc = document();
    return doc->characterCount() - 1 + doc->blockCount() - 1;
}

QStringList RichTextPane::lines() const {
    QStringList text;
    for (QTextBlock block = document()->begin(); block.isValid(); block = block.next())
        text << block.text();
    if (text.back().isEmpty())
        text.removeLast();
    return text;
}

int RichTextPane::toDocumentPosition(int position) const {
    const QTextDocument* doc = document();
    position = std::max(position, 0);
    // The pane position of a paragraph's start is its document position plus the number of
    // line breaks before it, one per paragraph; it grows with the paragraph number.
    int low = 0, high = doc->blockCount() - 1;
    while (low < high) {
        const int middle = (low + high + 1) / 2;
        if (doc->findBlockByNumber(middle).position() + middle <= position)
            low = middle;
        else
            high = middle - 1;
    }
    // Within paragraph `low` the two counts differ by its `low` earlier line breaks; the
    // second character of a line break lands on the start of the next paragraph.
    return std::min(position - low, doc->characterCount() - 1);
}

int RichTextPane::toPanePosition(int documentPosition) const {
    return documentPosition + document()->findBlock(documentPosition).blockNumber();
}

QTextCursor& RichTextPane::selection() {
    if (groupDepth_ == 0)
        cursor_ = textCursor(); // the user may have selected something since
    return cursor_;
}

void RichTextPane::selectionMoved() {
    if (groupDepth_ == 0)
        showSelection();
}

void RichTextPane::showSelection() {
    setTextCursor(cursor_);
    ensureCursorVisible();
}

void RichTextPane::setSelectionStart(int position) {
    selection().setPosition(toDocumentPosition(position));
    selectionMoved();
}

void RichTextPane::setSelectionLength(int count) {
    QTextCursor& c = selection();
    const int start = toPanePosition(c.selectionStart());
    c.setPosition(toDocumentPosition(start));
    c.setPosition(toDocumentPosition(start + std::max(count, 0)), QTextCursor::KeepAnchor);
    selectionMoved();
}

void RichTextPane::setParagraphFirstIndent(qreal points) {
    const QTextCursor& c = selection();
    const qreal first = pointsToPixels(points);
    QTextCursor editor(document());
    editor.beginEditBlock();
    const QTextBlock last = document()->findBlock(c.selectionEnd());
    for (QTextBlock block = document()->findBlock(c.selectionStart()); block.isValid();
         block = block.next()) {
        // The first line moves to `first`; the other lines keep their offset from it, as far
        // as the left edge allows.
        QTextBlockFormat format = block.blockFormat();
        const qreal left = std::max<qreal>(0, first - format.textIndent());
        format.setLeftMargin(left);
        format.setTextIndent(first - left);
        editor.setPosition(block.position());
        editor.setBlockFormat(format);
        if (block == last)
            break;
    }
    editor.endEditBlock();
}

// Document indents are in pixels of the screen the text is laid out for.
qreal RichTextPane::pointsToPixels(qreal points) const {
    return points * logicalDpiY() / 72.0;
}

RichTextPane::EditGroup::EditGroup(RichTextPane& pane) : pane_(pane) {
    if (pane_.groupDepth_++ == 0) {
        pane_.cursor_ = pane_.textCursor();
        pane_.cursor_.beginEditBlock();
    }
}

RichTextPane::EditGroup::~EditGroup() {
    if (--pane_.groupDepth_ == 0) {
        pane_.cursor_.endEditBlock();
        pane_.showSelection();
    }
}

} // namespace drimvale
