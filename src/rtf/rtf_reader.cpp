// SPDX-License-Identifier: MIT
#include "rtf_reader.h"

#include "codepages.h"
#include "rtf_document_builder.h"
#include "rtf_formatting.h"
#include "rtf_lexer.h"
#include "rtf_vocabulary.h"

#include <QTextDocument>

#include <algorithm>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

namespace drimvale {

namespace {

using namespace rtf;

// Word nests groups about fifteen deep; deeper ones are read as part of the group at the
// cap, so a file of a million opening braces costs no more memory than one of a few.
constexpr std::size_t MaxGroupDepth = 256;

// Where the text of a group goes.
enum class Destination { Text, Skip, FontTable, ColourTable };

struct GroupState : Formatting {
    Destination destination = Destination::Text;
    int unicodeSkip = 1;
};

// Follows the groups, their destinations and the control words, decodes the text's bytes
// and hands the text with its formatting to the document builder.
class Reader {
public:
    Reader(std::string_view input, QTextDocument& document, double pixelsPerPoint)
        : lexer_(input), builder_(document, tables_, pixelsPerPoint) {}

    void read();

private:
    void take(GroupStart);
    void take(GroupEnd);
    void take(const Word& word);
    void take(BinaryData);
    void take(Symbol symbol);
    void take(HexByte byte);
    void take(Text text);
    void takeTextByte(unsigned char byte);
    void controlWord(const ControlWord& word, Parameter parameter = {});
    void apply(std::monostate, Parameter) {}
    void apply(DocumentWord word, Parameter parameter);
    void apply(DestinationWord word, Parameter parameter);
    void apply(CharacterWord word, Parameter parameter);
    void apply(ParagraphWord word, Parameter parameter);
    void apply(SpecialWord word, Parameter parameter);
    void apply(FixedCharacter word, Parameter parameter);

    void appendByte(unsigned char byte);
    void appendCharacter(QChar c);
    void appendText(const QString& s);
    void flushBytes();
    int byteCodePage() const;
    void endFontEntry();
    void endColourEntry();
    void finish();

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

    Lexer lexer_;
    bool done_ = false;

    std::vector<GroupState> groups_{GroupState{}};
    std::size_t excessDepth_ = 0; // groups opened beyond the cap, not on the stack
    bool ignorableNext_ = false;  // after \*
    int fallbackLeft_ = 0;

    int documentCodePage_ = WesternCodePage;
    int defaultFont_ = -1;
    Tables tables_;
    int fontEntry_ = -1;
    std::string fontNameBytes_; // of the entry being read, not yet decoded
    int red_ = 0, green_ = 0, blue_ = 0;
    bool colourGiven_ = false;

    std::string pendingBytes_; // text bytes not yet decoded
    int pendingCodePage_ = WesternCodePage;
    bool pendingHigh_ = false; // any byte of them above 0x7F

    DocumentBuilder builder_;
};

void Reader::read() {
    while (!done_) {
        const std::optional<Token> token = lexer_.next();
        if (!token)
            break;
        std::visit([this](const auto& t) { take(t); }, *token);
    }
    finish();
}

// --- Groups and tokens -------------------------------------------------------------------

void Reader::take(GroupStart) {
    flushBytes();
    fallbackLeft_ = 0;
    if (groups_.size() >= MaxGroupDepth) {
        ++excessDepth_;
        return;
    }
    groups_.push_back(groups_.back());
}

void Reader::take(GroupEnd) {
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

void Reader::take(const Word& word) {
    if (consumesFallback())
        return;
    controlWord(LookUpControlWord(word.name), word.parameter);
}

// Binary data is skipped whatever the destination; the text before it ends there.
void Reader::take(BinaryData) {
    flushBytes();
}

void Reader::take(HexByte byte) {
    if (consumesFallback() || !byte.complete)
        return; // a broken escape stands for nothing
    if (byte.value == '\t')
        appendCharacter(QChar(u'\t'));
    else if (byte.value >= 0x20)
        appendByte(byte.value);
}

void Reader::take(Text text) {
    for (const char byte : text.bytes)
        takeTextByte(static_cast<unsigned char>(byte));
}

void Reader::takeTextByte(unsigned char byte) {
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

void Reader::take(Symbol symbol) {
    if (consumesFallback())
        return;
    switch (symbol.character) {
    case '\\':
    case '{':
    case '}':
        appendByte(static_cast<unsigned char>(symbol.character));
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

// --- Control words -----------------------------------------------------------------------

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
            tables_.fonts[fontEntry_].charset = parameter.value;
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
    // In the font table \f starts an entry.
    if (word == CharacterWord::Font && state().destination == Destination::FontTable) {
        endFontEntry();
        fontEntry_ = parameter.value;
        tables_.fonts[fontEntry_];
        return;
    }
    ApplyCharacterWord(state().characters, word, parameter, defaultFont_);
}

void Reader::apply(ParagraphWord word, Parameter parameter) {
    ApplyParagraphWord(state().paragraph, word, parameter);
}

void Reader::apply(SpecialWord word, Parameter parameter) {
    const bool inText = state().destination == Destination::Text;
    switch (word) {
    case SpecialWord::Paragraph:
        if (inText)
            builder_.endParagraph(state());
        break;
    case SpecialWord::Row:
        if (inText)
            builder_.endRow(state().paragraph);
        break;
    case SpecialWord::Cell:
        if (inText)
            builder_.endCell(state());
        break;
    case SpecialWord::Line:
        if (inText)
            builder_.breakLine(state());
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

// --- Text and the tables ------------------------------------------------------------------

int Reader::byteCodePage() const {
    const int font = state().characters.font;
    const auto found =
        tables_.fonts.find(state().destination == Destination::FontTable ? fontEntry_ : font);
    if (found == tables_.fonts.end() || found->second.charset < 0)
        return documentCodePage_;
    return CharsetCodePage(found->second.charset, documentCodePage_);
}

void Reader::appendByte(unsigned char byte) {
    switch (state().destination) {
    case Destination::Skip:
        return;
    case Destination::ColourTable:
        if (byte == ';')
            endColourEntry();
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
    switch (state().destination) {
    case Destination::FontTable:
        if (fontEntry_ >= 0)
            tables_.fonts[fontEntry_].name += s;
        return;
    case Destination::Text:
        builder_.appendText(s, state());
        return;
    case Destination::Skip:
    case Destination::ColourTable:
        return;
    }
}

void Reader::endFontEntry() {
    if (fontEntry_ < 0)
        return;
    FontEntry& font = tables_.fonts[fontEntry_];
    if (!fontNameBytes_.empty()) {
        const int codePage = CharsetCodePage(font.charset, documentCodePage_);
        font.name += QString::fromStdU16String(DecodeCodePage(fontNameBytes_, codePage));
        fontNameBytes_.clear();
    }
    font.name = font.name.trimmed();
    fontEntry_ = -1;
}

void Reader::endColourEntry() {
    tables_.colours.push_back(colourGiven_ ? qRgb(red_, green_, blue_) : AutomaticColour);
    colourGiven_ = false;
    red_ = green_ = blue_ = 0;
}

void Reader::finish() {
    flushBytes();
    endFontEntry();
    builder_.finish(state().paragraph);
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
