// SPDX-License-Identifier: MIT
#include "pane_measures.h"
#include "rich_text_pane.h"

#include <QAbstractTextDocumentLayout>
#include <QApplication>
#include <QTest>

using namespace drimvale;
using namespace drimvale::testing;

namespace {

// A line of plain text at 9 points.
void appendPlain(RichTextPane& pane, const QString& line) {
    pane.appendLine({{line, {}, 9}});
}

// A pane holding "ab", "" and "cde": whole text "ab\r\n\r\ncde\r\n".
void fill(RichTextPane& pane) {
    appendPlain(pane, "ab");
    appendPlain(pane, "");
    appendPlain(pane, "cde");
}

// Each character of `block` as its flags (b, i, u, s or -) and its size in points.
QString styleShape(const QTextBlock& block) {
    QString shape;
    for (auto it = block.begin(); !it.atEnd(); ++it) {
        const QTextCharFormat f = it.fragment().charFormat();
        for (int i = 0; i < it.fragment().length(); ++i)
            shape += QString("%1%2%3%4:%5 ")
                         .arg(f.fontWeight() == QFont::Bold ? "b" : "-", f.fontItalic() ? "i" : "-",
                              f.fontUnderline() ? "u" : "-", f.fontStrikeOut() ? "s" : "-")
                         .arg(f.fontPointSize());
    }
    return shape;
}

qreal blockHeight(const RichTextPane& pane, int blockNumber) {
    QTextDocument* document = pane.document();
    return document->documentLayout()
        ->blockBoundingRect(document->findBlockByNumber(blockNumber))
        .height();
}

} // namespace

class TestRichTextPane : public QObject {
    Q_OBJECT

private slots:
    void countsEveryLineBreakAsTwo() {
        RichTextPane pane;
        QCOMPARE(pane.textLength(), 0);
        fill(pane);
        QCOMPARE(pane.textLength(), 11);
        pane.clearText();
        QCOMPARE(pane.textLength(), 0);
        QCOMPARE(pane.toPlainText(), QString());
    }

    void selectsByPanePositions_data() {
        QTest::addColumn<int>("start");
        QTest::addColumn<int>("length");
        QTest::addColumn<QString>("selected");
        QTest::addColumn<int>("selectionStart");
        QTest::newRow("first line") << 0 << 2 << "ab" << 0;
        QTest::newRow("last line") << 6 << 3 << "cde" << 6;
        QTest::newRow("across a break") << 1 << 6 << QString("b\u2029\u2029c") << 1;
        // The second character of a break is the start of the next line.
        QTest::newRow("inside a break") << 3 << 2 << QString("\u2029") << 4;
        QTest::newRow("past the end") << 9 << 50 << QString("\u2029") << 9;
        QTest::newRow("before the start") << -5 << 2 << "ab" << 0;
    }

    void selectsByPanePositions() {
        QFETCH(int, start);
        QFETCH(int, length);
        QFETCH(QString, selected);
        QFETCH(int, selectionStart);
        RichTextPane pane;
        fill(pane);
        pane.setSelectionStart(start);
        QCOMPARE(PaneSelectionLength(pane), 0);
        pane.setSelectionLength(length);
        QCOMPARE(pane.textCursor().selectedText(), selected);
        QCOMPARE(PaneSelectionStart(pane), selectionStart);
    }

    // Runs are styled as they go in: exactly their flags and size, while the line break after
    // them stays plain and the selection stays where it was.
    void appendsRunsInTheirStyles() {
        using Style = RichTextPane::Style;
        RichTextPane pane;
        fill(pane);
        pane.setSelectionStart(1);
        pane.setSelectionLength(1);
        QCOMPARE(pane.appendLine({{"x", Style::Italic | Style::StrikeOut, 20},
                                  {"", Style::Bold, 9},
                                  {"yz", Style::Bold | Style::Underline, 30}}),
                 11);
        QCOMPARE(pane.textLength(), 16);
        QCOMPARE(styleShape(pane.document()->findBlockByNumber(3)),
                 QString("-i-s:20 b-u-:30 b-u-:30 "));
        QCOMPARE(PaneSelectionStart(pane), 1);
        QCOMPARE(PaneSelectionLength(pane), 1);

        // The empty line after it is as high as one after plain text.
        RichTextPane plain;
        fill(plain);
        appendPlain(plain, "xyz");
        for (RichTextPane* shown : {&pane, &plain}) {
            shown->show();
            QVERIFY(QTest::qWaitForWindowExposed(shown));
        }
        QCOMPARE(blockHeight(pane, 4), blockHeight(plain, 4));
    }

    // Setting the first-line indent moves the first line to it; the other lines keep their
    // offset from the first as far as the left edge allows. Paragraphs appended afterwards
    // take the format over.
    void appendedLinesKeepTheParagraphIndent_data() {
        QTest::addColumn<qreal>("leftMargin");
        QTest::addColumn<qreal>("firstLineOffset");
        QTest::addColumn<qreal>("otherLines");
        QTest::newRow("no indent") << 0.0 << 0.0 << 5.0;
        QTest::newRow("hanging indent") << 18.0 << -18.0 << 23.0;
        QTest::newRow("indented block") << 12.0 << 0.0 << 5.0;
        QTest::newRow("first line beyond the others") << 0.0 << 30.0 << 0.0;
    }

    void appendedLinesKeepTheParagraphIndent() {
        QFETCH(qreal, leftMargin);
        QFETCH(qreal, firstLineOffset);
        QFETCH(qreal, otherLines);
        RichTextPane pane;
        const qreal pixelsPerPoint = pane.logicalDpiY() / 72.0;
        QTextBlockFormat start;
        start.setLeftMargin(leftMargin * pixelsPerPoint);
        start.setTextIndent(firstLineOffset * pixelsPerPoint);
        QTextCursor(pane.document()).setBlockFormat(start);

        pane.setParagraphFirstIndent(5);
        fill(pane);
        for (QTextBlock b = pane.document()->begin(); b.isValid(); b = b.next()) {
            QCOMPARE(FirstLineIndentPoints(pane, b), 5.0);
            QCOMPARE(b.blockFormat().leftMargin() / pixelsPerPoint, otherLines);
        }
    }

    void isReadOnlyButSelectable() {
        RichTextPane pane;
        fill(pane);
        pane.show();
        QVERIFY(QTest::qWaitForWindowExposed(&pane));
        pane.setFocus();
        QTest::keyClick(&pane, Qt::Key_X);
        QTest::keyClick(&pane, Qt::Key_Delete);
        QCOMPARE(pane.textLength(), 11);
        QTest::keyClick(&pane, Qt::Key_A, Qt::ControlModifier);
        QCOMPARE(PaneSelectionLength(pane), 11);
    }
};

QTEST_MAIN(TestRichTextPane)
#include "test_rich_text_pane.moc"
