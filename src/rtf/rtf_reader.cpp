// SPDX-License-Identifier: MIT
#include "rtf_reader.h"

#include "codepages.h"
#include "rtf_vocabulary.h"

#include <QColor>
#include <QTextBlockFormat>
#include <QTextCharFormat>
#include <QTextCursor>
#include <QTextDocument>

#include <algorithm>
#include <cstdint>
#include <map>
#include <set>
#include <string>
#include <string_view>
#include <tuple>
#include <variant>
#include <vector>

namespace drimvale {

namespace {

using namespace rtf;

// Word nests groups about fifteen deep; deeper ones are read as part of the group at the
// cap, so a file of a million opening braces costs no more memory than one of a few.
constexpr std::size_t MaxGroupDepth = 256;
// No control word is longer (the format allows 32 letters); longer ones are unknown anyway.
constexpr std::size_t MaxWordLength = 32;
constexpr int MaxFontHalfPoints = 2 * 1638;
constexpr int MaxTwips = 31680; // 22 inches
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
// A colour table entry that names no colour: the text's own colour.
constexpr QRgb AutomaticColour = 0; // transparent, which no table entry can be

// --- The reader's state ------------------------------------------------------------------

enum class Destination { Text, Skip, FontTable, ColourTable };

struct CharacterState {
    bool bold = false, italic = false, underline = false, strike = false;
    int halfPoints = 0; // 0: the document's default size
    int font = -1;      // -1: the default font
    int colour = 0;     // 0: automatic
    int highlight = 0;  // 0: none
    int vertical = 0;   // 1 superscript, -1 subscript
    bool operator==(const CharacterState&) const = default;
};

struct ParagraphState {
    Qt::Alignment alignment = Qt::AlignLeft;
    int left = 0, right = 0, first = 0, before = 0, after = 0; // twips
};

struct GroupState {
    CharacterState characters;
    ParagraphState paragraph;
    Destination destination = Destination::Text;
    int unicodeSkip = 1;
};

// A control word's numeric parameter.
struct Parameter {
    bool given = false;
    int value = 0;
    // A toggle such as \b is on unless its parameter is 0.
    bool on() const { return !given || value != 0; }
};

struct FontEntry {
    int charset = -1;
    QString name;
};

class Reader {
public:
    Reader(std::string_view input, QTextDocument& document, double pixelsPerPoint)
        : in_(input), cursor_(&document), pixelsPerPoint_(pixelsPerPoint) {}

    void read();

private:
    // Tokens
    void readControl();
    void readControlWord();
    void readHex();
    void openGroup();
    void closeGroup();
    void text(unsigned char byte);
    void controlWord(const ControlWord& word, Parameter parameter = {});
    void apply(std::monostate, Parameter) {}
    void apply(DocumentWord word, Parameter parameter);
    void apply(DestinationWord word, Parameter parameter);
    void apply(CharacterWord word, Parameter parameter);
    void apply(ParagraphWord word, Parameter parameter);
    void apply(SpecialWord word, Parameter parameter);
    void apply(FixedCharacter word, Parameter parameter);
    void controlSymbol(char symbol);

    // Output
    void appendByte(unsigned char byte);
    void appendCharacter(QChar c);
    void appendText(const QString& s);
    void flushBytes();
    void flushRun();
    void startParagraphIfEnded();
    void endParagraph();
    void breakLine();
    void finish();
    QTextCharFormat characterFormat();
    bool admitFont(const QString& face, const CharacterState& ch);
    QTextBlockFormat paragraphFormat() const;
    int byteCodePage() const;
    double twipsToPixels(int twips) const { return twips / 20.0 * pixelsPerPoint_; }

    // Tables
    void endFontEntry();

    GroupState& state() { return groups_.back(); }
    const GroupState& state() const { return groups_.back(); }
    bool skipping() const { return state().destination == Destination::Skip; }
    // A character after \uN that stands in for it in older readers.
    bool consumesFallback() {
        if (fallbackLeft_ == 0)
            return false;
        --fallbackLeft_;
        return true;
    }

    std::string_view in_;
    std::size_t pos_ = 0;
    bool done_ = false;

    std::vector<GroupState> groups_{GroupState{}};
    std::size_t excessDepth_ = 0; // groups opened beyond the cap, not on the stack
    bool ignorableNext_ = false;  // after \*
    int fallbackLeft_ = 0;

    int documentCodePage_ = WesternCodePage;
    int defaultFont_ = -1;
    std::map<int, FontEntry> fonts_;
    int fontEntry_ = -1;
    std::string fontNameBytes_; // of the entry being read, not yet decoded
    std::vector<QRgb> colours_;
    std::set<std::tuple<QString, int, bool, bool>> fontsShown_; // face, size, bold, italic
    int red_ = 0, green_ = 0, blue_ = 0;
    bool colourGiven_ = false;

    QTextCursor cursor_;
    double pixelsPerPoint_;
    std::string pendingBytes_; // text bytes not yet decoded
    int pendingCodePage_ = WesternCodePage;
    bool pendingHigh_ = false; // any byte of them above 0x7F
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

void Reader::read() {
    cursor_.beginEditBlock();
    // The caller has seen "{\rtf" after optional blanks; the first brace opens the document.
    while (pos_ < in_.size() && in_[pos_] != '{')
        ++pos_;
    while (!done_ && pos_ < in_.size()) {
        const char c = in_[pos_++];
        switch (c) {
        case '{':
            openGroup();
            break;
        case '}':
            closeGroup();
            break;
        case '\\':
            readControl();
            break;
        default:
            text(static_cast<unsigned char>(c));
            break;
        }
    }
    finish();
    cursor_.endEditBlock();
}

void Reader::openGroup() {
    flushBytes();
    fallbackLeft_ = 0;
    if (groups_.size() >= MaxGroupDepth) {
        ++excessDepth_;
        return;
    }
    groups_.push_back(groups_.back());
}

void Reader::closeGroup() {
    flushBytes();
    fallbackLeft_ = 0;
    ignorableNext_ = false;
    if (excessDepth_ > 0) {
        --excessDepth_;
        return;
    }
    if (state().destination == Destination::FontTable)
        endFontEntry();
    groups_.pop_back();
    // The document's own group has closed: whatever follows is not part of it.
    if (groups_.size() <= 1)
        done_ = true;
    if (groups_.empty())
        groups_.push_back(GroupState{});
}

void Reader::readControl() {
    if (pos_ >= in_.size())
        return;
    const char c = in_[pos_];
    if ((c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z')) {
        readControlWord();
        return;
    }
    ++pos_;
    if (c == '\'') {
        readHex();
        return;
    }
    if (consumesFallback())
        return;
    controlSymbol(c);
}

void Reader::readControlWord() {
    const std::size_t start = pos_;
    while (pos_ < in_.size() &&
           ((in_[pos_] >= 'a' && in_[pos_] <= 'z') || (in_[pos_] >= 'A' && in_[pos_] <= 'Z')))
        ++pos_;
    const std::string_view name = in_.substr(start, std::min(pos_ - start, MaxWordLength + 1));

    bool negative = false, hasParameter = false;
    std::int64_t value = 0;
    if (pos_ < in_.size() && in_[pos_] == '-') {
        negative = true;
        ++pos_;
    }
    while (pos_ < in_.size() && in_[pos_] >= '0' && in_[pos_] <= '9') {
        hasParameter = true;
        value = std::min<std::int64_t>(value * 10 + (in_[pos_] - '0'), INT32_MAX + 1LL);
        ++pos_;
    }
    if (pos_ < in_.size() && in_[pos_] == ' ')
        ++pos_; // the delimiter belongs to the word
    const int parameter =
        static_cast<int>(std::clamp<std::int64_t>(negative ? -value : value, INT32_MIN, INT32_MAX));

    if (name == "bin") {
        // Binary data: skipped whatever the destination, and never past the end.
        flushBytes();
        const std::size_t length = hasParameter && parameter > 0 ? std::size_t(parameter) : 0;
        pos_ += std::min(length, in_.size() - pos_);
        return;
    }
    if (consumesFallback())
        return;
    controlWord(LookUpControlWord(name), {hasParameter, parameter});
}

void Reader::readHex() {
    int value = 0, digits = 0;
    while (digits < 2 && pos_ < in_.size()) {
        const char c = in_[pos_];
        const int digit = c >= '0' && c <= '9'   ? c - '0'
                          : c >= 'a' && c <= 'f' ? c - 'a' + 10
                          : c >= 'A' && c <= 'F' ? c - 'A' + 10
                                                 : -1;
        if (digit < 0)
            break;
        value = value * 16 + digit;
        ++digits;
        ++pos_;
    }
    if (consumesFallback() || digits < 2)
        return; // a broken escape stands for nothing
    if (value == '\t')
        appendCharacter(QChar(u'\t'));
    else if (value >= 0x20)
        appendByte(static_cast<unsigned char>(value));
}

void Reader::text(unsigned char byte) {
    if (byte == '\r' || byte == '\n')
        return; // line ends in the file are not line ends of the text
    if (consumesFallback())
        return;
    if (byte == '\t') {
        controlWord(SpecialWord::Tab);
        return;
    }
    if (byte < 0x20)
        return;
    appendByte(byte);
}

void Reader::controlSymbol(char symbol) {
    switch (symbol) {
    case '\\':
    case '{':
    case '}':
        appendByte(static_cast<unsigned char>(symbol));
        break;
    case '~':
        appendCharacter(QChar(0x00A0));
        break;
    case '-':
        appendCharacter(QChar(0x00AD));
        break;
    case '_':
        appendCharacter(QChar(0x2011));
        break;
    case '*':
        ignorableNext_ = true;
        break;
    case '\r':
    case '\n':
        controlWord(SpecialWord::Paragraph);
        break;
    case '\t':
        controlWord(SpecialWord::Tab);
        break;
    default:
        break;
    }
}

void Reader::controlWord(const ControlWord& word, Parameter parameter) {
    // A group marked with \* is left out, unless it is one this reader understands as text;
    // none of those is ever so marked.
    if (ignorableNext_) {
        ignorableNext_ = false;
        flushBytes();
        state().destination = Destination::Skip;
        return;
    }
    if (skipping() && word != ControlWord{DocumentWord::UnicodeSkip})
        return;
    // Anything that changes what the next bytes mean ends the bytes read so far.
    flushBytes();
    std::visit([this, parameter](auto meaning) { apply(meaning, parameter); }, word);
}

void Reader::apply(DocumentWord word, Parameter parameter) {
    GroupState& s = state();
    switch (word) {
    case DocumentWord::Ansi:
        documentCodePage_ = WesternCodePage;
        break;
    case DocumentWord::Mac:
        documentCodePage_ = 10000;
        break;
    case DocumentWord::Pc:
        documentCodePage_ = 437;
        break;
    case DocumentWord::Pca:
        documentCodePage_ = 850;
        break;
    case DocumentWord::AnsiCodePage:
        if (parameter.value > 0)
            documentCodePage_ = parameter.value;
        break;
    case DocumentWord::DefaultFont:
        defaultFont_ = parameter.value;
        if (s.destination == Destination::Text && s.characters.font < 0)
            s.characters.font = parameter.value;
        break;
    case DocumentWord::UnicodeSkip:
        s.unicodeSkip = std::clamp(parameter.value, 0, 16);
        break;
    }
}

void Reader::apply(DestinationWord word, Parameter parameter) {
    GroupState& s = state();
    switch (word) {
    case DestinationWord::FontTable:
        s.destination = Destination::FontTable;
        break;
    case DestinationWord::ColourTable:
        s.destination = Destination::ColourTable;
        colourGiven_ = false;
        red_ = green_ = blue_ = 0;
        break;
    case DestinationWord::Skipped:
        s.destination = Destination::Skip;
        break;
    case DestinationWord::FontCharset:
        if (s.destination == Destination::FontTable && fontEntry_ >= 0)
            fonts_[fontEntry_].charset = parameter.value;
        break;
    case DestinationWord::Red:
        red_ = std::clamp(parameter.value, 0, 255);
        colourGiven_ = true;
        break;
    case DestinationWord::Green:
        green_ = std::clamp(parameter.value, 0, 255);
        colourGiven_ = true;
        break;
    case DestinationWord::Blue:
        blue_ = std::clamp(parameter.value, 0, 255);
        colourGiven_ = true;
        break;
    }
}

void Reader::apply(CharacterWord word, Parameter parameter) {
    CharacterState& ch = state().characters;
    switch (word) {
    case CharacterWord::Plain:
        ch = CharacterState{};
        ch.font = defaultFont_;
        break;
    case CharacterWord::Bold:
        ch.bold = parameter.on();
        break;
    case CharacterWord::Italic:
        ch.italic = parameter.on();
        break;
    case CharacterWord::Underline:
        ch.underline = parameter.on();
        break;
    case CharacterWord::UnderlineNone:
        ch.underline = false;
        break;
    case CharacterWord::Strike:
        ch.strike = parameter.on();
        break;
    case CharacterWord::FontSize:
        ch.halfPoints = parameter.given && parameter.value > 0
                            ? std::min(parameter.value, MaxFontHalfPoints)
                            : 0;
        break;
    case CharacterWord::Font:
        if (state().destination == Destination::FontTable) {
            endFontEntry();
            fontEntry_ = parameter.value;
            fonts_[fontEntry_];
        } else {
            ch.font = parameter.value;
        }
        break;
    case CharacterWord::Colour:
        ch.colour = parameter.value;
        break;
    case CharacterWord::Highlight:
        ch.highlight = parameter.value;
        break;
    case CharacterWord::Superscript:
        ch.vertical = parameter.on() ? 1 : 0;
        break;
    case CharacterWord::Subscript:
        ch.vertical = parameter.on() ? -1 : 0;
        break;
    case CharacterWord::NoSuperSub:
        ch.vertical = 0;
        break;
    }
}

void Reader::apply(ParagraphWord word, Parameter parameter) {
    ParagraphState& para = state().paragraph;
    const int length = std::clamp(parameter.value, -MaxTwips, MaxTwips);
    const int space = std::clamp(parameter.value, 0, MaxTwips);
    switch (word) {
    case ParagraphWord::Default:
        para = ParagraphState{};
        break;
    case ParagraphWord::AlignLeft:
        para.alignment = Qt::AlignLeft;
        break;
    case ParagraphWord::AlignCentre:
        para.alignment = Qt::AlignHCenter;
        break;
    case ParagraphWord::AlignRight:
        para.alignment = Qt::AlignRight;
        break;
    case ParagraphWord::AlignJustify:
        para.alignment = Qt::AlignJustify;
        break;
    case ParagraphWord::LeftIndent:
        para.left = length;
        break;
    case ParagraphWord::RightIndent:
        para.right = length;
        break;
    case ParagraphWord::FirstIndent:
        para.first = length;
        break;
    case ParagraphWord::SpaceBefore:
        para.before = space;
        break;
    case ParagraphWord::SpaceAfter:
        para.after = space;
        break;
    }
}

void Reader::apply(SpecialWord word, Parameter parameter) {
    const bool inText = state().destination == Destination::Text;
    switch (word) {
    case SpecialWord::Paragraph:
        if (inText && paragraphs_ >= MaxParagraphs)
            breakLine();
        else if (inText)
            endParagraph();
        break;
    case SpecialWord::Row:
        if (inText) {
            cellEnded_ = false;
            endParagraph();
        }
        break;
    case SpecialWord::Cell:
        if (inText) {
            if (cellEnded_) { // the cell before was empty
                cellEnded_ = false;
                appendCharacter(QChar(u'\t'));
            }
            cellEnded_ = true;
        }
        break;
    case SpecialWord::Line:
        if (inText)
            breakLine();
        else
            appendCharacter(QChar::LineSeparator);
        break;
    case SpecialWord::Tab:
        appendCharacter(QChar(u'\t'));
        break;
    case SpecialWord::Unicode: {
        const int value = parameter.value;
        const char32_t code = value < 0 ? char32_t(value + 65536) : char32_t(value);
        if (inText || state().destination == Destination::FontTable) {
            if (code <= 0xFFFF)
                appendCharacter(QChar(char16_t(code)));
            else if (code <= 0x10FFFF)
                appendText(QString::fromUcs4(&code, 1));
        }
        fallbackLeft_ = state().unicodeSkip;
        break;
    }
    }
}

void Reader::apply(FixedCharacter word, Parameter) {
    appendCharacter(QChar(word.character));
}

// --- Output ------------------------------------------------------------------------------

int Reader::byteCodePage() const {
    const int font = state().characters.font;
    const auto found =
        fonts_.find(state().destination == Destination::FontTable ? fontEntry_ : font);
    if (found == fonts_.end() || found->second.charset < 0)
        return documentCodePage_;
    return CharsetCodePage(found->second.charset, documentCodePage_);
}

void Reader::appendByte(unsigned char byte) {
    switch (state().destination) {
    case Destination::Skip:
        return;
    case Destination::ColourTable:
        if (byte == ';') {
            colours_.push_back(colourGiven_ ? qRgb(red_, green_, blue_) : AutomaticColour);
            colourGiven_ = false;
            red_ = green_ = blue_ = 0;
        }
        return;
    case Destination::FontTable:
        if (fontEntry_ < 0)
            return;
        if (byte == ';')
            endFontEntry();
        else
            fontNameBytes_ += static_cast<char>(byte);
        return;
    case Destination::Text:
        break;
    }
    const int codePage = byteCodePage();
    if (!pendingBytes_.empty() && codePage != pendingCodePage_)
        flushBytes();
    pendingCodePage_ = codePage;
    pendingBytes_ += static_cast<char>(byte);
    pendingHigh_ = pendingHigh_ || byte >= 0x80;
}

void Reader::flushBytes() {
    if (pendingBytes_.empty())
        return;
    QString decoded;
    if (pendingHigh_) {
        const std::u16string wide = DecodeCodePage(pendingBytes_, pendingCodePage_);
        decoded = QString::fromStdU16String(wide);
    } else {
        decoded = QString::fromLatin1(pendingBytes_.data(), qsizetype(pendingBytes_.size()));
    }
    pendingBytes_.clear();
    pendingHigh_ = false;
    appendText(decoded);
}

void Reader::appendCharacter(QChar c) {
    flushBytes(); // the bytes before it come first
    appendText(QString(c));
}

void Reader::appendText(const QString& s) {
    if (s.isEmpty())
        return;
    if (state().destination == Destination::FontTable) {
        if (fontEntry_ >= 0)
            fonts_[fontEntry_].name += s;
        return;
    }
    if (state().destination != Destination::Text)
        return;
    startParagraphIfEnded();
    if (cellEnded_) {
        cellEnded_ = false;
        run_ += u'\t';
    }
    if (state().characters != runState_ && !run_.isEmpty()) {
        if (runs_ + 1 >= MaxPiecesPerParagraph) { // the run read so far is the last one
            endParagraph();
        } else {
            flushRun();
        }
    }
    runState_ = state().characters;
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
        endParagraph();
        rest = rest.sliced(space + 1);
    }
}

void Reader::flushRun() {
    if (run_.isEmpty())
        return;
    ++runs_;
    cursor_.insertText(run_, characterFormat());
    run_.clear();
}

bool Reader::admitFont(const QString& face, const CharacterState& ch) {
    if (face.isEmpty() && ch.halfPoints == 0)
        return true;
    const auto font = std::make_tuple(face, ch.halfPoints, ch.bold, ch.italic);
    if (fontsShown_.size() < MaxFonts)
        fontsShown_.insert(font);
    return fontsShown_.contains(font);
}

QTextCharFormat Reader::characterFormat() {
    const CharacterState& ch = runState_;
    QTextCharFormat format;
    const auto entry = fonts_.find(ch.font);
    const QString face = entry == fonts_.end() ? QString() : entry->second.name;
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
    const auto colour = [this](int index) {
        return index > 0 && std::size_t(index) < colours_.size() ? colours_[std::size_t(index)]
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

QTextBlockFormat Reader::paragraphFormat() const {
    const ParagraphState& p = state().paragraph;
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

void Reader::startParagraphIfEnded() {
    if (!paragraphEnded_)
        return;
    paragraphEnded_ = false;
    cursor_.insertBlock();
}

// A line break in the text; past the most a paragraph holds, a new paragraph instead.
void Reader::breakLine() {
    if (lineBreaks_ >= MaxPiecesPerParagraph) {
        endParagraph();
    } else {
        appendCharacter(QChar::LineSeparator);
        ++lineBreaks_;
    }
}

// The paragraph takes the properties in force at its end.
void Reader::endParagraph() {
    startParagraphIfEnded();
    flushRun();
    cursor_.setBlockFormat(paragraphFormat());
    paragraphEnded_ = true;
    anyParagraph_ = true;
    ++paragraphs_;
    lineBreaks_ = 0;
    runs_ = 0;
    paragraphCharacters_ = 0;
}

void Reader::endFontEntry() {
    if (fontEntry_ < 0)
        return;
    FontEntry& font = fonts_[fontEntry_];
    if (!fontNameBytes_.empty()) {
        const int codePage = CharsetCodePage(font.charset, documentCodePage_);
        font.name += QString::fromStdU16String(DecodeCodePage(fontNameBytes_, codePage));
        fontNameBytes_.clear();
    }
    font.name = font.name.trimmed();
    fontEntry_ = -1;
}

void Reader::finish() {
    flushBytes();
    endFontEntry();
    // A last paragraph without its \par still shows; none at all leaves one empty paragraph.
    if (!run_.isEmpty() || !anyParagraph_) {
        startParagraphIfEnded();
        flushRun();
        cursor_.setBlockFormat(paragraphFormat());
    }
}

} // namespace

bool IsRichText(const QByteArray& data) {
    qsizetype start = 0;
    while (start < data.size() && QChar::isSpace(uchar(data[start])))
        ++start;
    return QByteArrayView(data).sliced(start).startsWith("{\\rtf");
}

void ReadRichText(const QByteArray& data, QTextDocument& document, double pixelsPerPoint) {
    document.clear();
    Reader(std::string_view(data.constData(), std::size_t(data.size())), document, pixelsPerPoint)
        .read();
}

} // namespace drimvale
