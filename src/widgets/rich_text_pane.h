// SPDX-License-Identifier: MIT
// A read-only rich-text view of lines, with the handful of operations its users need (the
// report in the main window, the help document in the help window). Positions count every
// line break as two characters (CR LF), as the whole text would if it were saved, so a
// position worked out from textLength() addresses the same character in the pane.
#pragma once

#include <QTextCursor>
#include <QTextEdit>

#include <initializer_list>

namespace drimvale {

class RichTextPane : public QTextEdit {
    Q_OBJECT

public:
    enum class Style {
        Bold = 0x1,
        Italic = 0x2,
        Underline = 0x4,
        StrikeOut = 0x8,
    };
    Q_DECLARE_FLAGS(Styles, Style)

    // A stretch of a line with exactly these flags, at this size.
    struct Run {
        QString text;
        Styles styles;
        qreal points;
    };

    explicit RichTextPane(QWidget* parent = nullptr);

    // Removes all text and formatting.
    void clearText();
    // Adds the runs, each styled as it says, as the new last line, followed by a line break;
    // returns the position where the line starts. The selection does not move.
    int appendLine(std::initializer_list<Run> runs);
    // Characters of the whole text, each line break counted as two.
    int textLength() const;
    // The whole text, line by line (without the empty place after the last line break).
    QStringList lines() const;

    // An empty selection at `position`.
    void setSelectionStart(int position);
    // The selection covers `count` characters from its start and is scrolled into view.
    void setSelectionLength(int count);
    // Moves the first line of each paragraph that holds the selection to `points` from the
    // left edge; its other lines keep their offset from the first.
    void setParagraphFirstIndent(qreal points);

    // Groups a run of edits into one: the document is laid out and the selection scrolled
    // into view once, when the last group ends, instead of after every step.
    class EditGroup {
    public:
        explicit EditGroup(RichTextPane& pane);
        ~EditGroup();
        EditGroup(const EditGroup&) = delete;
        EditGroup& operator=(const EditGroup&) = delete;

    private:
        RichTextPane& pane_;
    };

private:
    int toDocumentPosition(int position) const;
    int toPanePosition(int documentPosition) const;
    QTextCursor& selection();
    void selectionMoved();
    void showSelection();
    qreal pointsToPixels(qreal points) const;

    // The pane's selection while edits are grouped; otherwise the view's own cursor.
    QTextCursor cursor_;
    int groupDepth_ = 0;
};

Q_DECLARE_OPERATORS_FOR_FLAGS(RichTextPane::Styles)

} // namespace drimvale
