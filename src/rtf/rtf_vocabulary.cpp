// SPDX-License-Identifier: MIT
#include "rtf_vocabulary.h"

#include "codepages.h"

#include <iterator>
#include <string_view>
#include <unordered_map>
#include <utility>

namespace drimvale::rtf {

namespace {

using Vocabulary = std::unordered_map<std::string_view, ControlWord>;

constexpr std::pair<std::string_view, ControlWord> Words[] = {
    {"ansi", DocumentWord::Ansi},
    {"mac", DocumentWord::Mac},
    {"pc", DocumentWord::Pc},
    {"pca", DocumentWord::Pca},
    {"ansicpg", DocumentWord::AnsiCodePage},
    {"deff", DocumentWord::DefaultFont},
    {"uc", DocumentWord::UnicodeSkip},

    {"fonttbl", DestinationWord::FontTable},
    {"colortbl", DestinationWord::ColourTable},
    {"fcharset", DestinationWord::FontCharset},
    {"red", DestinationWord::Red},
    {"green", DestinationWord::Green},
    {"blue", DestinationWord::Blue},

    {"plain", CharacterWord::Plain},
    {"b", CharacterWord::Bold},
    {"i", CharacterWord::Italic},
    {"ulnone", CharacterWord::UnderlineNone},
    {"strike", CharacterWord::Strike},
    {"striked", CharacterWord::Strike},
    {"fs", CharacterWord::FontSize},
    {"f", CharacterWord::Font},
    {"cf", CharacterWord::Colour},
    {"highlight", CharacterWord::Highlight},
    {"cb", CharacterWord::Highlight},
    {"chcbpat", CharacterWord::Highlight},
    {"super", CharacterWord::Superscript},
    {"sub", CharacterWord::Subscript},
    {"nosupersub", CharacterWord::NoSuperSub},

    {"pard", ParagraphWord::Default},
    {"ql", ParagraphWord::AlignLeft},
    {"qc", ParagraphWord::AlignCentre},
    {"qr", ParagraphWord::AlignRight},
    {"qj", ParagraphWord::AlignJustify},
    {"qd", ParagraphWord::AlignJustify},
    {"li", ParagraphWord::LeftIndent},
    {"lin", ParagraphWord::LeftIndent},
    {"ri", ParagraphWord::RightIndent},
    {"rin", ParagraphWord::RightIndent},
    {"fi", ParagraphWord::FirstIndent},
    {"sb", ParagraphWord::SpaceBefore},
    {"sa", ParagraphWord::SpaceAfter},

    {"par", SpecialWord::Paragraph},
    {"page", SpecialWord::Paragraph},
    {"sect", SpecialWord::Paragraph},
    {"line", SpecialWord::Line},
    {"tab", SpecialWord::Tab},
    {"cell", SpecialWord::Cell},
    {"nestcell", SpecialWord::Cell},
    {"row", SpecialWord::Row},
    {"nestrow", SpecialWord::Row},
    {"u", SpecialWord::Unicode},
    {"emdash", FixedCharacter{u'\u2014'}},
    {"endash", FixedCharacter{u'\u2013'}},
    {"lquote", FixedCharacter{u'\u2018'}},
    {"rquote", FixedCharacter{u'\u2019'}},
    {"ldblquote", FixedCharacter{u'\u201C'}},
    {"rdblquote", FixedCharacter{u'\u201D'}},
    {"bullet", FixedCharacter{u'\u2022'}},
    {"emspace", FixedCharacter{u'\u2003'}},
    {"enspace", FixedCharacter{u'\u2002'}},
    {"qmspace", FixedCharacter{u'\u2005'}},
    {"zwj", FixedCharacter{u'\u200D'}},
    {"zwnj", FixedCharacter{u'\u200C'}},
    {"ltrmark", FixedCharacter{u'\u200E'}},
    {"rtlmark", FixedCharacter{u'\u200F'}},
};

// Every underline style reads as the one underline a help text needs.
constexpr std::string_view UnderlineStyles[] = {
    "ul",       "ulw",       "uld",    "uldb",     "uldash",    "uldashd",
    "uldashdd", "ulth",      "ulthd",  "ulthdash", "ulthdashd", "ulthdashdd",
    "ulldash",  "ulthldash", "ulwave", "ulhwave",  "ululdbwave"};

// Parts of a document that hold no text to show.
constexpr std::string_view SkippedDestinations[] = {"stylesheet",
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
                                                    "listpicture"};

Vocabulary makeVocabulary() {
    Vocabulary words(std::begin(Words), std::end(Words));
    for (std::string_view underline : UnderlineStyles)
        words.emplace(underline, CharacterWord::Underline);
    for (std::string_view skipped : SkippedDestinations)
        words.emplace(skipped, DestinationWord::Skipped);
    return words;
}

} // namespace

ControlWord LookUpControlWord(std::string_view name) {
    static const Vocabulary words = makeVocabulary();
    const auto found = words.find(name);
    return found == words.end() ? ControlWord{} : found->second;
}

int CharsetCodePage(int charset, int documentCodePage) {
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

} // namespace drimvale::rtf
