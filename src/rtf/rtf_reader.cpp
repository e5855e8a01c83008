#include "rtf_reader.h"

#include "codepages.h"

#include <QColor>
#include <QStringDecoder>
#include <QTextBlockFormat>
#include <QTextCharFormat>
#include <QTextCursor>
#include <QTextDocument>

#include <algorithm>
#include <cstdint>
#include <map>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace drimvale {

namespace {

// Word nests groups about fifteen deep; deeper ones are read as part of the group at the
// cap, so a file of a million opening braces costs no more memory than one of a few.
constexpr std::size_t MaxGroupDepth = 256;
// No control word is longer (the format allows 32 letters); longer ones are unknown anyway.
constexpr std::size_t MaxWordLength = 32;
constexpr int MaxFontHalfPoints = 2 * 1638;
constexpr int MaxTwips = 31680; // 22 inches

// --- What the control words do -----------------------------------------------------------

enum class Word {
    Unknown,
    // document
    Ansi,
    Mac,
    Pc,
    Pca,
    AnsiCodePage,
    DefaultFont,
    UnicodeSkip,
    Unicode,
    // destinations
    FontTable,
    ColourTable,
    SkippedDestination,
    FontCharset,
    Red,
    Green,
    Blue,
    // characters
    Plain,
    Bold,
    Italic,
    Underline,
    UnderlineNone,
    Strike,
    FontSize,
    Font,
    Colour,
    Highlight,
    Superscript,
    Subscript,
    NoSuperSub,
    // paragraphs
    ParagraphDefault,
    AlignLeft,
    AlignCentre,
    AlignRight,
    AlignJustify,
    LeftIndent,
    RightIndent,
    FirstIndent,
    SpaceBefore,
    SpaceAfter,
    // breaks and special characters
    Paragraph,
    Line,
    Tab,
    Cell,
    Row,
    Character,
};

struct WordMeaning {
    Word word;
    char16_t character = 0; // for Word::Character
};

const std::unordered_map<std::string_view, WordMeaning>& vocabulary() {
    static const std::unordered_map<std::string_view, WordMeaning> words = [] {
        std::unordered_map<std::string_view, WordMeaning> w{
            {"ansi", {Word::Ansi}},
            {"mac", {Word::Mac}},
            {"pc", {Word::Pc}},
            {"pca", {Word::Pca}},
            {"ansicpg", {Word::AnsiCodePage}},
            {"deff", {Word::DefaultFont}},
            {"uc", {Word::UnicodeSkip}},
            {"u", {Word::Unicode}},
            {"fonttbl", {Word::FontTable}},
            {"colortbl", {Word::ColourTable}},
            {"fcharset", {Word::FontCharset}},
            {"red", {Word::Red}},
            {"green", {Word::Green}},
            {"blue", {Word::Blue}},
            {"plain", {Word::Plain}},
            {"b", {Word::Bold}},
            {"i", {Word::Italic}},
            {"ulnone", {Word::UnderlineNone}},
            {"strike", {Word::Strike}},
            {"striked", {Word::Strike}},
            {"fs", {Word::FontSize}},
            {"f", {Word::Font}},
            {"cf", {Word::Colour}},
            {"highlight", {Word::Highlight}},
            {"cb", {Word::Highlight}},
            {"chcbpat", {Word::Highlight}},
            {"super", {Word::Superscript}},
            {"sub", {Word::Subscript}},
            {"nosupersub", {Word::NoSuperSub}},
            {"pard", {Word::ParagraphDefault}},
            {"ql", {Word::AlignLeft}},
            {"qc", {Word::AlignCentre}},
            {"qr", {Word::AlignRight}},
            {"qj", {Word::AlignJustify}},
            {"qd", {Word::AlignJustify}},
            {"li", {Word::LeftIndent}},
            {"lin", {Word::LeftIndent}},
            {"ri", {Word::RightIndent}},
            {"rin", {Word::RightIndent}},
            {"fi", {Word::FirstIndent}},
            {"sb", {Word::SpaceBefore}},
            {"sa", {Word::SpaceAfter}},
            {"par", {Word::Paragraph}},
            {"page", {Word::Paragraph}},
            {"sect", {Word::Paragraph}},
            {"line", {Word::Line}},
            {"tab", {Word::Tab}},
            {"cell", {Word::Cell}},
            {"nestcell", {Word::Cell}},
            {"row", {Word::Row}},
            {"nestrow", {Word::Row}},
            {"emdash", {Word::Character, u'\u2014'}},
            {"endash", {Word::Character, u'\u2013'}},
            {"lquote", {Word::Character, u'\u2018'}},
            {"rquote", {Word::Character, u'\u2019'}},
            {"ldblquote", {Word::Character, u'\u201C'}},
            {"rdblquote", {Word::Character, u'\u201D'}},
            {"bullet", {Word::Character, u'\u2022'}},
            {"emspace", {Word::Character, u'\u2003'}},
            {"enspace", {Word::Character, u'\u2002'}},
            {"qmspace", {Word::Character, u'\u2005'}},
            {"zwj", {Word::Character, u'\u200D'}},
            {"zwnj", {Word::Character, u'\u200C'}},
            {"ltrmark", {Word::Character, u'\u200E'}},
            {"rtlmark", {Word::Character, u'\u200F'}},
        };
        for (const char* underline : {"ul", "ulw", "uld", "uldb", "uldash", "uldashd", "uldashdd",
                                      "ulth", "ulthd", "ulthdash", "ulthdashd", "ulthdashdd",
                                      "ulldash", "ulthldash", "ulwave", "ulhwave", "ululdbwave"})
            w.emplace(underline, WordMeaning{Word::Underline});
        // Parts of a document that hold no text to show.
        for (const char* skipped : {"stylesheet",
                                    "info",
                                    "pict",
                                    "object",
                                    "header",
                                    "headerl",
                                    "headerr",
                                    "headerf",
                                    "footer",
                                    "footerl",
                                    "footerr",
                                    "footerf",
                                    "fldinst",
                                    "footnote",
                                    "annotation",
                                    "listtable",
                                    "listoverridetable",
                                    "rsidtbl",
                                    "xmlnstbl",
                                    "themedata",
                                    "colorschememapping",
                                    "datastore",
                                    "latentstyles",
                                    "generator",
                                    "pgdsctbl",
                                    "revtbl",
                                    "filetbl",
                                    "bkmkstart",
                                    "bkmkend",
                                    "nonshppict",
                                    "shpinst",
                                    "pn",
                                    "txe",
                                    "xe",
                                    "tc",
                                    "template",
                                    "userprops",
                                    "docvar",
                                    "ftnsep",
                                    "ftnsepc",
                                    "aftnsep",
                                    "aftnsepc",
                                    "objdata",
                                    "result",
                                    "mmathPr",
                                    "listpicture"})
            w.emplace(skipped, WordMeaning{Word::SkippedDestination});
        return w;
    }();
    return words;
}

// The code page of a font's character set.
int charsetCodePage(int charset, int documentCodePage) {
    switch (charset) {
    case 0: // ANSI
    case 2: // symbol
        return WesternCodePage;
    case 77:
        return 10000;
    case 128:
        return 932;
    case 129:
        return 949;
    case 134:
        return 936;
    case 136:
        return 950;
    case 161:
        return 1253;
    case 162:
        return 1254;
    case 163:
        return 1258;
    case 177:
        return 1255;
    case 178:
        return 1256;
    case 186:
        return 1257;
    case 204:
        return CyrillicCodePage;
    case 222:
        return 874;
    case 238:
        return 1250;
    case 254:
        return 437;
    case 255:
        return 850;
    default:
        return documentCodePage;
    }
}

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

struct FontEntry {
    int charset = -1;
    std::string nameBytes;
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
    void controlWord(std::string_view name, bool hasParameter, int parameter);
    void controlSymbol(char symbol);

    // Output
    void appendByte(unsigned char byte);
    void appendCharacter(QChar c);
    void appendText(const QString& s);
    void flushBytes();
    void flushRun();
    void startParagraphIfEnded();
    void endParagraph();
    void finish();
    QTextCharFormat characterFormat() const;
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
    std::vector<QColor> colours_;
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
    controlWord(name, hasParameter, parameter);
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
        controlWord("tab", false, 0);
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
        controlWord("par", false, 0);
        break;
    case '\t':
        controlWord("tab", false, 0);
        break;
    default:
        break;
    }
}

void Reader::controlWord(std::string_view name, bool hasParameter, int parameter) {
    const auto& words = vocabulary();
    const auto found = words.find(name);
    const WordMeaning meaning = found == words.end() ? WordMeaning{Word::Unknown} : found->second;
    const bool on = !hasParameter || parameter != 0;

    // A group marked with \* is left out, unless it is one this reader understands as text;
    // none of those is ever so marked.
    if (ignorableNext_) {
        ignorableNext_ = false;
        flushBytes();
        state().destination = Destination::Skip;
        return;
    }
    if (skipping() && meaning.word != Word::UnicodeSkip)
        return;

    GroupState& s = state();
    CharacterState& ch = s.characters;
    ParagraphState& para = s.paragraph;
    // Anything that changes what the next bytes mean ends the bytes read so far.
    flushBytes();

    switch (meaning.word) {
    case Word::Unknown:
        break;
    case Word::Ansi:
        documentCodePage_ = WesternCodePage;
        break;
    case Word::Mac:
        documentCodePage_ = 10000;
        break;
    case Word::Pc:
        documentCodePage_ = 437;
        break;
    case Word::Pca:
        documentCodePage_ = 850;
        break;
    case Word::AnsiCodePage:
        if (parameter > 0)
            documentCodePage_ = parameter;
        break;
    case Word::DefaultFont:
        defaultFont_ = parameter;
        if (s.destination == Destination::Text && ch.font < 0)
            ch.font = parameter;
        break;
    case Word::UnicodeSkip:
        s.unicodeSkip = std::clamp(parameter, 0, 16);
        break;
    case Word::Unicode: {
        const char32_t code = parameter < 0 ? char32_t(parameter + 65536) : char32_t(parameter);
        if (s.destination == Destination::Text || s.destination == Destination::FontTable) {
            if (code <= 0xFFFF)
                appendCharacter(QChar(char16_t(code)));
            else if (code <= 0x10FFFF)
                appendText(QString::fromUcs4(&code, 1));
        }
        fallbackLeft_ = s.unicodeSkip;
        break;
    }
    case Word::FontTable:
        s.destination = Destination::FontTable;
        break;
    case Word::ColourTable:
        s.destination = Destination::ColourTable;
        colourGiven_ = false;
        red_ = green_ = blue_ = 0;
        break;
    case Word::SkippedDestination:
        s.destination = Destination::Skip;
        break;
    case Word::FontCharset:
        if (s.destination == Destination::FontTable && fontEntry_ >= 0)
            fonts_[fontEntry_].charset = parameter;
        break;
    case Word::Red:
        red_ = std::clamp(parameter, 0, 255);
        colourGiven_ = true;
        break;
    case Word::Green:
        green_ = std::clamp(parameter, 0, 255);
        colourGiven_ = true;
        break;
    case Word::Blue:
        blue_ = std::clamp(parameter, 0, 255);
        colourGiven_ = true;
        break;
    case Word::Plain:
        ch = CharacterState{};
        ch.font = defaultFont_;
        break;
    case Word::Bold:
        ch.bold = on;
        break;
    case Word::Italic:
        ch.italic = on;
        break;
    case Word::Underline:
        ch.underline = on;
        break;
    case Word::UnderlineNone:
        ch.underline = false;
        break;
    case Word::Strike:
        ch.strike = on;
        break;
    case Word::FontSize:
        ch.halfPoints = hasParameter && parameter > 0 ? std::min(parameter, MaxFontHalfPoints) : 0;
        break;
    case Word::Font:
        if (s.destination == Destination::FontTable) {
            endFontEntry();
            fontEntry_ = parameter;
            fonts_[fontEntry_];
        } else {
            ch.font = parameter;
        }
        break;
    case Word::Colour:
        ch.colour = parameter;
        break;
    case Word::Highlight:
        ch.highlight = parameter;
        break;
    case Word::Superscript:
        ch.vertical = on ? 1 : 0;
        break;
    case Word::Subscript:
        ch.vertical = on ? -1 : 0;
        break;
    case Word::NoSuperSub:
        ch.vertical = 0;
        break;
    case Word::ParagraphDefault:
        para = ParagraphState{};
        break;
    case Word::AlignLeft:
        para.alignment = Qt::AlignLeft;
        break;
    case Word::AlignCentre:
        para.alignment = Qt::AlignHCenter;
        break;
    case Word::AlignRight:
        para.alignment = Qt::AlignRight;
        break;
    case Word::AlignJustify:
        para.alignment = Qt::AlignJustify;
        break;
    case Word::LeftIndent:
        para.left = std::clamp(parameter, -MaxTwips, MaxTwips);
        break;
    case Word::RightIndent:
        para.right = std::clamp(parameter, -MaxTwips, MaxTwips);
        break;
    case Word::FirstIndent:
        para.first = std::clamp(parameter, -MaxTwips, MaxTwips);
        break;
    case Word::SpaceBefore:
        para.before = std::clamp(parameter, 0, MaxTwips);
        break;
    case Word::SpaceAfter:
        para.after = std::clamp(parameter, 0, MaxTwips);
        break;
    case Word::Paragraph:
        if (s.destination == Destination::Text)
            endParagraph();
        break;
    case Word::Row:
        if (s.destination == Destination::Text) {
            cellEnded_ = false;
            endParagraph();
        }
        break;
    case Word::Cell:
        if (s.destination == Destination::Text) {
            if (cellEnded_) { // the cell before was empty
                cellEnded_ = false;
                appendCharacter(QChar(u'\t'));
            }
            cellEnded_ = true;
        }
        break;
    case Word::Line:
        appendCharacter(QChar::LineSeparator);
        break;
    case Word::Tab:
        appendCharacter(QChar(u'\t'));
        break;
    case Word::Character:
        appendCharacter(QChar(meaning.character));
        break;
    }
}

// --- Output ------------------------------------------------------------------------------

int Reader::byteCodePage() const {
    const int font = state().characters.font;
    const auto found =
        fonts_.find(state().destination == Destination::FontTable ? fontEntry_ : font);
    if (found == fonts_.end() || found->second.charset < 0)
        return documentCodePage_;
    return charsetCodePage(found->second.charset, documentCodePage_);
}

void Reader::appendByte(unsigned char byte) {
    switch (state().destination) {
    case Destination::Skip:
        return;
    case Destination::ColourTable:
        if (byte == ';') {
            colours_.push_back(colourGiven_ ? QColor(red_, green_, blue_) : QColor());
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
            fonts_[fontEntry_].nameBytes += static_cast<char>(byte);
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
    if (state().characters != runState_)
        flushRun();
    runState_ = state().characters;
    run_ += s;
}

void Reader::flushRun() {
    if (run_.isEmpty())
        return;
    cursor_.insertText(run_, characterFormat());
    run_.clear();
}

QTextCharFormat Reader::characterFormat() const {
    const CharacterState& ch = runState_;
    QTextCharFormat format;
    if (const auto font = fonts_.find(ch.font);
        font != fonts_.end() && !font->second.name.isEmpty())
        format.setFontFamilies({font->second.name});
    if (ch.halfPoints > 0)
        format.setFontPointSize(ch.halfPoints / 2.0);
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
                                                                 : QColor();
    };
    if (const QColor c = colour(ch.colour); c.isValid())
        format.setForeground(c);
    if (const QColor c = colour(ch.highlight); c.isValid())
        format.setBackground(c);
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

// The paragraph takes the properties in force at its end.
void Reader::endParagraph() {
    startParagraphIfEnded();
    flushRun();
    cursor_.setBlockFormat(paragraphFormat());
    paragraphEnded_ = true;
    anyParagraph_ = true;
}

void Reader::endFontEntry() {
    if (fontEntry_ < 0)
        return;
    FontEntry& font = fonts_[fontEntry_];
    if (!font.nameBytes.empty()) {
        const int codePage = charsetCodePage(font.charset, documentCodePage_);
        font.name += QString::fromStdU16String(DecodeCodePage(font.nameBytes, codePage));
        font.nameBytes.clear();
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

// --- Plain text --------------------------------------------------------------------------

void readPlainText(const QByteArray& data, QTextDocument& document) {
    QStringDecoder utf8(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
    QString text = utf8.decode(data);
    if (utf8.hasError())
        text = QString::fromStdU16String(DecodeCodePage(
            std::string_view(data.constData(), std::size_t(data.size())), CyrillicCodePage));
    if (text.startsWith(QChar(0xFEFF)))
        text.remove(0, 1);
    text.replace(QStringLiteral("\r\n"), QStringLiteral("\n")).replace(u'\r', u'\n');
    if (text.endsWith(u'\n'))
        text.chop(1);
    document.setPlainText(text);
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
    if (!IsRichText(data)) {
        readPlainText(data, document);
        return;
    }
    Reader(std::string_view(data.constData(), std::size_t(data.size())), document, pixelsPerPoint)
        .read();
}

} // namespace drimvale
