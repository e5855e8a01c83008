// SPDX-License-Identifier: MIT
// A rich-text pane read as the program's users count it: positions with every line break as
// two characters (CR LF, as the text is saved), indents in points.
#pragma once

#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextEdit>

namespace drimvale::testing {

// The document position `position` with the line break before each paragraph counted twice.
inline int PanePosition(const QTextEdit& pane, int position) {
    return position + pane.document()->findBlock(position).blockNumber();
}

inline int PaneSelectionStart(const QTextEdit& pane) {
    return PanePosition(pane, pane.textCursor().selectionStart());
}

inline int PaneSelectionLength(const QTextEdit& pane) {
    const QTextCursor selection = pane.textCursor();
    return PanePosition(pane, selection.selectionEnd()) -
           PanePosition(pane, selection.selectionStart());
}

// Where the first line of `block` starts, in points from the left edge.
inline qreal FirstLineIndentPoints(const QTextEdit& pane, const QTextBlock& block) {
    const QTextBlockFormat format = block.blockFormat();
    return (format.leftMargin() + format.textIndent()) * 72.0 / pane.logicalDpiY();
}

} // namespace drimvale::testing
