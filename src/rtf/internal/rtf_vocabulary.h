// SPDX-License-Identifier: MIT
// The control words the rich-text reader understands, grouped by what they act on, and the
// code pages of the fonts' character sets.
#pragma once

#include <string_view>
#include <variant>

namespace drimvale::rtf {

// How the whole document is read.
enum class DocumentWord { Ansi, Mac, Pc, Pca, AnsiCodePage, DefaultFont, UnicodeSkip };

// Destinations the reader keeps a table of or leaves out, and the words inside the tables.
enum class DestinationWord { FontTable, ColourTable, Skipped, FontCharset, Red, Green, Blue };

// The character formatting of the text that follows.
enum class CharacterWord {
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
};

// The formatting of the paragraph in force where it ends.
enum class ParagraphWord {
    Default,
    AlignLeft,
    AlignCentre,
    AlignRight,
    AlignJustify,
    LeftIndent,
    RightIndent,
    FirstIndent,
    SpaceBefore,
    SpaceAfter,
};

// Breaks, table cells and characters given by number.
enum class SpecialWord { Paragraph, Line, Tab, Cell, Row, Unicode };

// A word that stands for one fixed character, such as \emdash.
struct FixedCharacter {
    char16_t character;
    bool operator==(const FixedCharacter&) const = default;
};

// What a control word means; std::monostate for a word the reader does not know.
using ControlWord = std::variant<std::monostate, DocumentWord, DestinationWord, CharacterWord,
                                 ParagraphWord, SpecialWord, FixedCharacter>;

ControlWord LookUpControlWord(std::string_view name);

// The code page of a font's character set (\fcharsetN); `documentCodePage` for a set that
// names none.
int CharsetCodePage(int charset, int documentCodePage);

} // namespace drimvale::rtf
