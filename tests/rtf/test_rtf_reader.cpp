// SPDX-License-Identifier: MIT
#include "rtf_reader.h"

#include <QAbstractTextDocumentLayout>
#include <QDir>
#include <QFile>
#include <QGuiApplication>
#include <QTest>
#include <QTextBlock>
#include <QTextDocument>

#include <algorithm>

using namespace drimvale;

namespace {

// The paragraphs' text as the document holds it, one line each. (One point is one pixel
// here, so indents read back in points.)
QString textOf(const QByteArray& rtf) {
    QTextDocument document;
    ReadRichText(rtf, document, 1.0);
    QStringList paragraphs;
    // Unlike a walk that stops at the last block, this one includes it, so a stray empty paragraph
    // at the end would show as a trailing line break.
    for (QTextBlock block = document.begin(); block.isValid(); block = block.next())
        paragraphs << block.text();
    return paragraphs.join(u'\n');
}

// Each run as text|flags|size|family|colour, flags from "biusSu" (bold, italic, underline,
// strike-out, superscript, subscript), runs joined by " + ".
QString runsOf(const QByteArray& rtf) {
    QTextDocument document;
    ReadRichText(rtf, document, 1.0);
    QStringList runs;
    // Runs of all paragraphs go into one list, so a paragraph break leaves no mark in the result.
    for (QTextBlock block = document.begin(); block.isValid(); block = block.next())
        for (auto it = block.begin(); !it.atEnd(); ++it) {
            const QTextCharFormat f = it.fragment().charFormat();
            QString flags;
            if (f.fontWeight() == QFont::Bold)
                flags += 'b';
            if (f.fontItalic())
                flags += 'i';
            if (f.fontUnderline())
                flags += 'u';
            if (f.fontStrikeOut())
                flags += 's';
            if (f.verticalAlignment() == QTextCharFormat::AlignSuperScript)
                flags += '^';
            if (f.verticalAlignment() == QTextCharFormat::AlignSubScript)
                flags += '_';
            // Size 0 and an empty family or colour mean that the reader left the property unset,
            // so the pane's own defaults apply. For example, "a||0||" is plain text with no
            // formatting of its own.
            runs << QString("%1|%2|%3|%4|%5")
                        .arg(it.fragment().text(), flags)
                        .arg(f.hasProperty(QTextFormat::FontPointSize) ? f.fontPointSize() : 0)
                        .arg(f.fontFamilies().toStringList().value(0),
                             f.hasProperty(QTextFormat::ForegroundBrush)
                                 ? f.foreground().color().name()
                                 : QString());
        }
    return runs.join(" + ");
}

} // namespace

// Small RTF strings go through ReadRichText into a QTextDocument and are read back as text by
// textOf or as formatted runs by runsOf. The paragraph, size and font tests look at the document's
// blocks directly, since those two strings do not show margins, alignment or split points.
class TestRtfReader : public QObject {
    Q_OBJECT

private slots:
    void text_data() {
        QTest::addColumn<QByteArray>("rtf");
        QTest::addColumn<QString>("text");
        // A \par ends its paragraph without opening another, so the final one adds no empty line.
        QTest::newRow("paragraphs")
            << QByteArray("{\\rtf1 Hello\\par World\\par}") << "Hello\nWorld";
        QTest::newRow("last paragraph without \\par") << QByteArray("{\\rtf1 a\\par b}") << "a\nb";
        QTest::newRow("empty paragraphs") << QByteArray("{\\rtf1 a\\par\\par b\\par}") << "a\n\nb";
        QTest::newRow("line ends in the file are not text")
            << QByteArray("{\\rtf1 a\r\nb\nc}") << "abc";
        // The symbols stand for a no-break space, a soft hyphen and a non-breaking hyphen,
        // followed by the escaped braces and backslash.
        QTest::newRow("control symbols") << QByteArray("{\\rtf1 a\\~b\\-c\\_d\\{\\}\\\\}")
                                         << QString("a\u00A0b\u00ADc\u2011d{}\\");
        QTest::newRow("quotes and dashes")
            << QByteArray(
                   "{\\rtf1\\lquote a\\rquote \\ldblquote b\\rdblquote\\emdash\\endash\\bullet}")
            << QString("\u2018a\u2019\u201Cb\u201D\u2014\u2013\u2022");
        // \line becomes U+2028, a break inside the paragraph, so the text stays in one block.
        QTest::newRow("tab and line")
            << QByteArray("{\\rtf1 a\\tab b\\line c}") << QString("a\tb\u2028c");
        // The parameter of \rtf1 ends at the first character that is not a digit, so the letters
        // after it are text.
        QTest::newRow("a glued control word") << QByteArray("{\\rtf1foobar}") << "foobar";
        QTest::newRow("\\ansicpg1251")
            << QByteArray("{\\rtf1\\ansi\\ansicpg1251 \\'cf\\'f0\\'e8}") << "При";
        // The current font's character set decides how escaped bytes are read, and closing a group
        // brings back the font before it. So \'e9 is é both before and after the Cyrillic group.
        QTest::newRow("Cyrillic font in a Western file")
            << QByteArray("{\\rtf1\\ansi\\ansicpg1252{\\fonttbl{\\f0\\fcharset0 Arial;}"
                          "{\\f1\\fcharset204 Arial Cyr;}}\\f0\\'e9{\\f1 \\'cf\\'f0}\\'e9}")
            << "éПрé";
        // Before a font is chosen, and again after the group, bytes are read in the document's own
        // code page.
        QTest::newRow("Western font in a Cyrillic file")
            << QByteArray("{\\rtf1\\ansi\\ansicpg1251{\\fonttbl{\\f0\\fcharset0 Arial;}}"
                          "\\'cf{\\f0 \\'e9}\\'f0}")
            << "Пéр";
        // Each character here spans two escapes, so bytes have to be gathered and decoded
        // together; one by one they would give the wrong text.
        QTest::newRow("double-byte code page")
            << QByteArray("{\\rtf1\\ansi\\ansicpg1252{\\fonttbl{\\f0\\fcharset128 MS Gothic;}}"
                          "\\f0\\'83\\'6f\\'81\\'5b}")
            << "バー";
        QTest::newRow("\\u with default \\uc1") << QByteArray("{\\rtf1 \\u1055?\\u1088?}") << "Пр";
        QTest::newRow("\\uc0") << QByteArray("{\\rtf1\\uc0\\u1055\\u1088 x}") << "Прx";
        // An escaped byte counts as one character to skip, so both go and x stays.
        QTest::newRow("\\uc2 skips two escapes")
            << QByteArray("{\\rtf1\\uc2\\u1055\\'81\\'82x}") << "Пx";
        QTest::newRow("\\uc is the group's")
            << QByteArray("{\\rtf1{\\uc0\\u1055}\\u1088?}") << "Пр";
        // Parameters are signed 16-bit numbers, so codes above 32767 are written as negatives:
        // 65536 - 3913 = 61623, which is 0xF0B7.
        QTest::newRow("negative \\u") << QByteArray("{\\rtf1\\u-3913?}") << QString(QChar(0xF0B7));
        QTest::newRow("surrogate pair")
            << QByteArray("{\\rtf1\\uc1\\u-10179?\\u-8704?}") << QString::fromUtf8("😀");
        // The \* mark tells a reader to drop a destination it does not know, together with the
        // groups nested in it. Without the mark, as in the next row, the text is shown.
        QTest::newRow("ignorable destination")
            << QByteArray("{\\rtf1 a{\\*\\foo hidden{\\b deeper}}b}") << "ab";
        QTest::newRow("unknown destination shows its text")
            << QByteArray("{\\rtf1 a{\\foo shown}b}") << "ashownb";
        QTest::newRow("tables and document parts")
            << QByteArray("{\\rtf1{\\fonttbl{\\f0 Arial;}}{\\colortbl;\\red255\\green0\\blue0;}"
                          "{\\stylesheet{\\s0 Normal;}}{\\info{\\title T}{\\author A}}"
                          "{\\header H}{\\footer F}text}")
            << "text";
        QTest::newRow("picture") << QByteArray("{\\rtf1 a{\\pict\\wmetafile8 0a0b0c0d}b}") << "ab";
        // The three bytes after the space are a closing brace, an opening brace and a backslash.
        // Read as RTF they would upset the nesting; skipped as data, they leave the next brace to
        // close the picture.
        QTest::newRow("picture with binary data")
            << QByteArray("{\\rtf1 a{\\pict\\bin3 }{\\}b}") << "ab";
        QTest::newRow("binary data outside a picture")
            << QByteArray("{\\rtf1 a\\bin2 xyb}") << "ab";
        QTest::newRow("field shows its result")
            << QByteArray("{\\rtf1 see {\\field{\\*\\fldinst HYPERLINK \"http://x\"}"
                          "{\\fldrslt the link}}.}")
            << "see the link.";
        QTest::newRow("field instruction without \\*")
            << QByteArray("{\\rtf1 page {\\field{\\fldinst PAGE}{\\fldrslt 3}}}") << "page 3";
        // The marker that a word processor stored for the list item is shown as text, while the
        // definition in \pn is dropped.
        QTest::newRow("list text")
            << QByteArray("{\\rtf1{\\listtext\\'b7\\tab}Item\\par{\\pntext 2.\\tab}Next\\par"
                          "{\\*\\pn{\\pntxtb X}}}")
            << QString("\u00B7\tItem\n2.\tNext");
        // Tabs go between cells and the row's end becomes a paragraph end, so three cells give two
        // tabs even when one is empty. The \cellx words only set widths and add nothing.
        QTest::newRow("table cells")
            << QByteArray(
                   "{\\rtf1\\trowd\\cellx1000\\cellx2000\\cellx3000 a\\cell b\\cell\\cell\\row"
                   "\\trowd c\\cell\\cell d\\cell\\row}")
            << "a\tb\t\nc\t\td";
        QTest::newRow("blanks before the header") << QByteArray(" \r\n\t{\\rtf1 x}") << "x";
        QTest::newRow("nothing after the final brace") << QByteArray("{\\rtf1 a}b{\\b c}") << "a";
        QTest::newRow("an extra closing brace") << QByteArray("{\\rtf1 a}}b") << "a";
        QTest::newRow("truncated") << QByteArray("{\\rtf1 a{\\b bold") << "abold";
        QTest::newRow("truncated escape") << QByteArray("{\\rtf1 a\\'c") << "a";
        // NUL and carriage return are dropped even when written as escapes, while a tab is kept.
        QTest::newRow("control bytes as escapes")
            << QByteArray("{\\rtf1 a\\'00\\'0d\\'09b}") << "a\tb";
        QTest::newRow("truncated control word") << QByteArray("{\\rtf1 a\\") << "a";
        // Hostile input: read in time linear in its size, memory bounded by it.
        const int deep = 100000;
        // Groups nested this deep must still be counted: if the extra opening braces were
        // forgotten, the first closing ones would end the document and the b would be lost.
        QTest::newRow("100 000 nested groups")
            << "{\\rtf1 a" + QByteArray(deep, '{') + "x" + QByteArray(deep, '}') + "b}"
            << "axb";
        QTest::newRow("unclosed nested groups") << "{\\rtf1 a" + QByteArray(deep, '{') + "x"
                                                << "ax";
        QTest::newRow("a control word of a million letters")
            << "{\\rtf1 a\\" + QByteArray(1000000, 'q') + " b}"
            << "ab";
        // The number fits no integer type, yet its digits must all be consumed as part of the
        // parameter and none shown as text.
        QTest::newRow("a parameter of a million digits")
            << "{\\rtf1 a\\fs" + QByteArray(1000000, '9') + " b}"
            << "ab";
        // A count larger than what is left uses up the rest of the input and must not read beyond
        // it.
        QTest::newRow("\\bin past the end") << QByteArray("{\\rtf1 a\\bin999999 xy") << "a";
        QTest::newRow("negative \\bin") << QByteArray("{\\rtf1 a\\bin-5 b}") << "ab";
        // The skip count exceeds what is left, so the rest of the text goes as substitute
        // characters.
        QTest::newRow("huge \\uc") << QByteArray("{\\rtf1\\uc2147483647\\u1055 abc}") << "П";
        // The code gives no character, but the b after it is still skipped as its substitute.
        QTest::newRow("\\u beyond Unicode") << QByteArray("{\\rtf1 a\\u2147483647 b}") << "a";
        // The length is given because the constructor would otherwise stop at the NUL; the 11
        // bytes include it and the closing brace.
        QTest::newRow("NUL bytes") << QByteArray("{\\rtf1 a\0b}", 11) << "ab";
        // Ten thousand empty paragraphs joined by line breaks give 9999 of them. This is the
        // largest number kept as separate paragraphs; overlongParagraphsAreSplit goes past it.
        QTest::newRow("ten thousand paragraphs, each one")
            << "{\\rtf1 " + QByteArray("\\par ").repeated(10000) + "}" << QString(9999, '\n');
    }

    void text() {
        QFETCH(QByteArray, rtf);
        QFETCH(QString, text);
        QCOMPARE(textOf(rtf), text);
    }

    void characterFormats_data() {
        QTest::addColumn<QByteArray>("rtf");
        QTest::addColumn<QString>("runs");
        QTest::newRow("flags")
            << QByteArray(
                   "{\\rtf1 a{\\b b}{\\i c}{\\ul d}{\\strike e}\\uldb f\\ulnone g\\b h\\b0 i}")
            << "a||0|| + b|b|0|| + c|i|0|| + d|u|0|| + e|s|0|| + f|u|0|| + g||0|| + h|b|0|| + "
               "i||0||";
        // \fs counts half points, so 28 is 14 points and 17 is 8.5.
        QTest::newRow("size in half points")
            << QByteArray("{\\rtf1\\fs28 a{\\fs17 b}}") << "a||14|| + b||8.5||";
        // The colour table opens with an empty entry for the default colour, so \cf1 is the first
        // real one and \cf0 leaves the colour unset. The a has no \f before it and takes the face
        // named by \deff0.
        QTest::newRow("faces and colours")
            << QByteArray("{\\rtf1\\deff0{\\fonttbl{\\f0\\fswiss Arial;}{\\f1\\fmodern Courier "
                          "New;}}{\\colortbl;\\red255\\green0\\blue0;\\red0\\green0\\blue128;}"
                          "a\\f1\\cf1 b\\cf2 c\\cf0 d}")
            << "a||0|Arial| + b||0|Courier New|#ff0000 + c||0|Courier New|#000080 + "
               "d||0|Courier New|";
        // The face goes back to the one named by \deff, not to the first one used, and the size
        // becomes unset.
        QTest::newRow("\\plain resets")
            << QByteArray("{\\rtf1{\\fonttbl{\\f0 Arial;}{\\f1 Times;}}\\deff0\\f1\\b\\i\\fs40 a"
                          "\\plain b}")
            << "a|bi|20|Times| + b||0|Arial|";
        // The first two end with their groups; the last is switched on in the open and needs
        // \nosupersub to end.
        QTest::newRow("super- and subscript")
            << QByteArray("{\\rtf1 x{\\super 2}{\\sub i}\\super y\\nosupersub z}")
            << "x||0|| + 2|^|0|| + i|_|0|| + y|^|0|| + z||0||";
        // The name in the font table is itself decoded in that font's character set.
        QTest::newRow("font name in Windows-1251")
            << QByteArray("{\\rtf1{\\fonttbl{\\f0\\fcharset204 \\'d8\\'f0\\'e8\\'f4\\'f2;}}\\f0 x}")
            << "x||0|Шрифт|";
        QTest::newRow("huge size is clamped")
            << QByteArray("{\\rtf1\\fs2147483647 a}") << "a||1638||";
        QTest::newRow("huge parameter is clamped")
            << QByteArray("{\\rtf1\\fs99999999999999999 a}") << "a||1638||";
        // An index past the end of the colour table leaves the colour unset.
        QTest::newRow("colour out of range") << QByteArray("{\\rtf1\\cf7 a}") << "a||0||";
        // The document's own group and 254 inside it have their own formatting; a group any
        // deeper shares the one it is in, so its \\b outlasts it.
        const auto nested = [](int depth) {
            // The bold group sits at the given depth inside the document's group: depth - 1 plain
            // groups, then its own. The y comes just after it closes, so it shows whether bold
            // ended there.
            return "{\\rtf1" + QByteArray(depth - 1, '{') + "{\\b x}y" + QByteArray(depth, '}');
        };
        QTest::newRow("deepest group with formatting of its own")
            << nested(254) << "x|b|0|| + y||0||";
        QTest::newRow("one group deeper") << nested(255) << "xy|b|0||";
    }

    void characterFormats() {
        QFETCH(QByteArray, rtf);
        QFETCH(QString, runs);
        QCOMPARE(runsOf(rtf), runs);
    }

    // Each character set a font may name reads its bytes in its own code page, whatever the
    // document's.
    void charsets_data() {
        QTest::addColumn<int>("charset");
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<QString>("text");
        QTest::newRow("0 Western") << 0 << QByteArray("\\'e9") << "é";
        QTest::newRow("2 symbol, read as Western") << 2 << QByteArray("\\'e9") << "é";
        QTest::newRow("77 Mac Roman") << 77 << QByteArray("\\'8e") << "é";
        QTest::newRow("128 Shift-JIS") << 128 << QByteArray("\\'83\\'6f\\'81\\'5b") << "バー";
        QTest::newRow("129 Korean") << 129 << QByteArray("\\'b0\\'a1") << "가";
        QTest::newRow("134 Simplified Chinese")
            << 134 << QByteArray("\\'c4\\'e3\\'ba\\'c3") << "你好";
        QTest::newRow("136 Traditional Chinese") << 136 << QByteArray("\\'a4\\'a4") << "中";
        QTest::newRow("161 Greek") << 161 << QByteArray("\\'e1") << "α";
        QTest::newRow("162 Turkish") << 162 << QByteArray("\\'f0") << "ğ";
        QTest::newRow("163 Vietnamese") << 163 << QByteArray("\\'f5") << "ơ";
        QTest::newRow("177 Hebrew") << 177 << QByteArray("\\'e0") << "א";
        QTest::newRow("178 Arabic") << 178 << QByteArray("\\'c7") << "ا";
        QTest::newRow("186 Baltic") << 186 << QByteArray("\\'e0") << "ą";
        QTest::newRow("204 Cyrillic") << 204 << QByteArray("\\'cf") << "П";
        QTest::newRow("222 Thai") << 222 << QByteArray("\\'a1") << "ก";
        QTest::newRow("238 Central European") << 238 << QByteArray("\\'b9\\'e6") << "ąć";
        QTest::newRow("254 PC-437") << 254 << QByteArray("\\'9b") << "¢";
        // The same byte as in the row above, but a different letter, so the two DOS code pages
        // cannot be mixed up unnoticed.
        QTest::newRow("255 OEM, PC-850") << 255 << QByteArray("\\'9b") << "ø";
    }

    void charsets() {
        QFETCH(int, charset);
        QFETCH(QByteArray, bytes);
        QFETCH(QString, text);
        // A Cyrillic document, but a Western one for the Cyrillic font.
        const QByteArray documentCodePage = charset == 204 ? "1252" : "1251";
        QCOMPARE(textOf("{\\rtf1\\ansi\\ansicpg" + documentCodePage + "{\\fonttbl{\\f0\\fcharset" +
                        QByteArray::number(charset) + " F;}}\\f0 " + bytes + "}"),
                 text);
    }

    // Alignment and indents are those in force where the paragraph ends; \pard resets them.
    void paragraphFormats() {
        QTextDocument document;
        ReadRichText("{\\rtf1\\ql left\\qc\\par"
                     "{\\li720\\ri360\\fi-360\\sb120\\sa240 indented\\qr\\par}"
                     "\\pard\\qj plain\\par"
                     "{\\qc grouped\\pard\\qr\\par}}",
                     document, 1.0);
        QCOMPARE(document.blockCount(), 4);
        const QTextBlockFormat centred = document.findBlockByNumber(0).blockFormat();
        QCOMPARE(centred.alignment(), Qt::AlignHCenter);
        // The \par stands inside the group, so the group's indents apply to this paragraph. Twips
        // are twentieths of a point: 720 gives 36, 360 gives 18, 120 gives 6 and 240 gives 12.
        const QTextBlockFormat indented = document.findBlockByNumber(1).blockFormat();
        QCOMPARE(indented.alignment(), Qt::AlignRight);
        QCOMPARE(indented.leftMargin(), 36.0);
        QCOMPARE(indented.rightMargin(), 18.0);
        QCOMPARE(indented.textIndent(), -18.0);
        // The hanging first line tabs to where the others start.
        QCOMPARE(indented.tabPositions().value(0).position, 18.0);
        QCOMPARE(indented.topMargin(), 6.0);
        QCOMPARE(indented.bottomMargin(), 12.0);
        const QTextBlockFormat plain = document.findBlockByNumber(2).blockFormat();
        QCOMPARE(plain.alignment(), Qt::AlignJustify);
        QCOMPARE(plain.leftMargin(), 0.0);
        QCOMPARE(plain.textIndent(), 0.0);
        // The \pard drops the centring, and the \qr after it is what holds when the paragraph
        // ends.
        QCOMPARE(document.findBlockByNumber(3).blockFormat().alignment(), Qt::AlignRight);
    }

    void pixelsPerPoint() {
        QTextDocument document;
        // 200 twips are 10 points, scaled by 96/72 to about 13.3 pixels.
        ReadRichText("{\\rtf1\\li200 x\\par}", document, 96.0 / 72.0);
        QCOMPARE(document.firstBlock().blockFormat().leftMargin(), 10 * 96.0 / 72.0);
    }

    // A million line breaks, a hundred thousand format changes or characters in one
    // paragraph: it is split where one more would pass a thousand (ten thousand characters),
    // so that layout stays fast, and no line, character or format is lost. (bench_rtf
    // measures the time.)
    void overlongParagraphsAreSplit() {
        QTextDocument document;
        ReadRichText("{\\rtf1 " + QByteArray("x\\line ").repeated(1000000) + "}", document, 1.0);
        int lines = 0, mostBreaks = 0;
        for (QTextBlock block = document.begin(); block.isValid(); block = block.next()) {
            const auto breaks = int(block.text().count(QChar::LineSeparator));
            mostBreaks = std::max(mostBreaks, breaks);
            // A paragraph with n breaks shows n + 1 lines. Where the text is split, a paragraph
            // end takes the place of a line break, so the total stays at a million breaks plus
            // one, however many paragraphs there are.
            lines += breaks + 1;
        }
        QCOMPARE(mostBreaks, 1000);
        QCOMPARE(lines, 1000001);
        QCOMPARE(document.toPlainText().count(u'x'), 1000000);
        // Setting a width and asking for the size forces a full layout of the split text.
        document.setTextWidth(550);
        QVERIFY(document.documentLayout()->documentSize().height() > 0);

        // Past ten thousand paragraphs, a paragraph end is a line break: a flood of them
        // keeps every line but not a paragraph each.
        ReadRichText("{\\rtf1 " + QByteArray("x\\par ").repeated(200000) + "}", document, 1.0);
        // The first 10000 ends make paragraphs; the rest become line breaks, and splitting at a
        // thousand of those adds at most 200 more. The same document is read into again, so the
        // counts also show that the earlier content was replaced.
        QVERIFY(document.blockCount() <= 10000 + 200000 / 1000 + 1);
        QCOMPARE(document.toPlainText().count(u'x'), 200000);
        // Each \par must survive as one kind of break or the other, so the two counts together
        // equal the number written.
        QCOMPARE(document.toPlainText().count(u'\n') +
                     document.toPlainText().count(QChar::LineSeparator),
                 200000);

        // Two format changes per repetition make 200 000 runs of one letter each.
        ReadRichText("{\\rtf1 " + QByteArray("\\b x\\b0 y").repeated(100000) + "}", document, 1.0);
        QString text;
        int mostRuns = 0;
        // Stays true while each run that is exactly "x" is bold and each other run is not, so a
        // format lost or shifted at a split point clears it.
        bool alternating = true;
        for (QTextBlock block = document.begin(); block.isValid(); block = block.next()) {
            int runs = 0;
            for (auto it = block.begin(); !it.atEnd(); ++it, ++runs)
                alternating =
                    alternating && (it.fragment().text() == "x") ==
                                       (it.fragment().charFormat().fontWeight() == QFont::Bold);
            mostRuns = std::max(mostRuns, runs);
            text += block.text();
        }
        QCOMPARE(mostRuns, 1000);
        QCOMPARE(text, QString("xy").repeated(100000));
        QVERIFY(alternating);

        // A paragraph of a hundred thousand characters ends after the first space past ten
        // thousand.
        const QString words = QString("word ").repeated(20000);
        ReadRichText("{\\rtf1 " + words.toLatin1() + "}", document, 1.0);
        text.clear();
        int longest = 0;
        for (QTextBlock block = document.begin(); block.isValid(); block = block.next()) {
            // QTextBlock::length() counts the paragraph separator as well, hence the subtraction.
            longest = std::max(longest, int(block.length()) - 1);
            text += block.text();
        }
        QCOMPARE(longest, 10005); // the space after the 2001st word
        // The pieces are joined with nothing between them, so this holds only if splitting adds no
        // character and keeps the space at which it breaks.
        QCOMPARE(text, words);
    }

    // A hundred thousand fonts and colours are read in time linear in their number (Qt
    // hashes every face alike unless told otherwise); text in fonts beyond the first 256
    // shows in the pane's own face, as a font looked up per face would hold the layout.
    void manyFontsAndColours() {
        // Each font and each colour is used by a single letter, so the document ends up with one
        // run for each entry.
        const int count = 100000;
        QByteArray fonts = "{\\fonttbl", colours = "{\\colortbl;", text;
        for (int i = 1; i <= count; ++i) {
            const QByteArray n = QByteArray::number(i);
            fonts += "{\\f" + n + " Face" + n + ";}";
            // Red and green together spell the index: entry 300 has red 44 and green 1.
            // Neighbouring letters therefore differ in colour, which keeps their runs apart even
            // where the face is no longer set.
            colours += "\\red" + QByteArray::number(i % 256) + "\\green" +
                       QByteArray::number(i / 256 % 256) + ";";
            text += "{\\f" + n + "\\cf" + n + " x}";
        }
        QTextDocument document;
        ReadRichText("{\\rtf1" + fonts + "}" + colours + "}" + text + "}", document, 1.0);
        int i = 0;
        for (QTextBlock block = document.begin(); block.isValid(); block = block.next())
            for (auto it = block.begin(); !it.atEnd(); ++it) {
                const QTextCharFormat format = it.fragment().charFormat();
                ++i;
                // Faces 1 to 256 keep their names; from 257 on the family is left unset, while the
                // colour checked below is still right.
                QCOMPARE(format.fontFamilies().toStringList().value(0),
                         i <= 256 ? QString("Face%1").arg(i) : QString());
                QCOMPARE(format.foreground().color(), QColor(i % 256, i / 256 % 256, 0));
            }
        // Runs that were lost or merged would make the count fall short.
        QCOMPARE(i, count);
    }

    // Documents written by real word processors, and broken ones: none may crash the reader,
    // and the well-formed ones show their text. (Files that are not rich text at all go
    // through the reader too; the help window shows them as plain text, tested there.)
    void corpus_data() {
        QTest::addColumn<QString>("file");
        QTest::addColumn<QStringList>("words");
        const QDir corpus(DRIMVALE_RTF_CORPUS);
        // Skipping in the data function skips the whole test, so the suite can run where the
        // corpus is not installed.
        if (!corpus.exists())
            QSKIP("no RTF corpus beside the project");
        // Gives some files phrases that must appear in their text, tabs between cells and after
        // list markers included.
        const QMap<QString, QStringList> spotWords{
            {"RtfParserTest_0.rtf", {"Hello world in {RTF}…"}},
            {"RtfParserTest_4.rtf", {"バージョンアップ注文書"}},
            {"RtfParserTest_7.rtf", {"これはテストです", "“This is just a test”"}},
            {"RtfParserTest_8.rtf", {"FlashFXP", "新功能"}},
            {"RtfParserTest_fail_1.rtf", {"Hello world"}},
            {"RtfParserTest_fail_2.rtf", {"Hello world"}},
            {"RtfParserTest_fail_3.rtf", {"Hello world"}},
            {"Issue23.rtf", {"就诊时间"}},
            {"Issue33.rtf", {"pastøse", "BEMÆRK"}},
            {"Issue34.rtf", {"У Х В А Л А"}},
            {"Issue38.rtf", {"Left", "Center", "Right"}},
            {"Issue42.rtf", {"Overview of Policy/Claims"}},
            {"Issue46.rtf", {"Simple table", "1st column\t2nd column"}},
            {"Issue53.rtf", {"·\tA", "1)\tD"}},
            {"List.rtf", {"·\tBullet", "2.\tList 2"}},
            {"ListWord.rtf", {"·\tBullet 2", "1.\tList 1"}},
            {"ListGoogle.rtf", {"Bullet 2", "Item 2"}},
            {"Hyperlink.rtf", {"http://www.cnn.com/", "Bookmark_1"}},
            {"Test01.rtf", {"Hellou RTF World", "Unicode: [Γ]"}},
            {"minimal.rtf", {"foobar"}},
            {"nested_table_report.rtf", {"Approval", "List item three."}},
            {"phprtflite_utf8.rtf", {"Lietuviškos raidės", "русский"}},
            {"phprtflite_formfields.rtf", {"Checkbox\tDropdown\tTextfeld"}},
            {"rtf2xml_open_office_hello_world.rtf", {"Hello world."}},
            {"rtf2xml_open_office_special_char.rtf", {"ú"}},
            {"rtf2xml_os_x_text_edit_faces_mixed.rtf", {"bold&italics"}},
            {"rtf2xml_ted_hello_world.rtf", {"hello world"}},
        };
        // Rows come from the folder, not from the table above. A file without an entry gets an
        // empty word list and is only checked for getting through the reader without leaking
        // instructions.
        for (const QString& name : corpus.entryList({"*.rtf"}, QDir::Files))
            QTest::newRow(qPrintable(name)) << corpus.filePath(name) << spotWords.value(name);
    }

    void corpus() {
        QFETCH(QString, file);
        QFETCH(QStringList, words);
        QFile input(file);
        QVERIFY(input.open(QIODevice::ReadOnly));
        const QString text = textOf(input.readAll());
        for (const QString& word : words)
            QVERIFY2(text.contains(word), qPrintable(word));
        // No picture data or instructions leak into the text.
        QVERIFY(!text.contains("HYPERLINK"));
        QVERIFY(!text.contains("\\pict"));
    }
};

// Fonts and text layout need a GUI application object, which this main creates.
QTEST_MAIN(TestRtfReader)
#include "test_rtf_reader.moc"
