// SPDX-License-Identifier: MIT
// The formatting of the rich-text reader's text as the control words leave it: that of the
// characters, and that of the paragraph in force where it ends. Each group has its own.
#pragma once

#include "rtf_lexer.h"
#include "rtf_vocabulary.h"

#include <qnamespace.h>

namespace drimvale::rtf {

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

struct Formatting {
    CharacterState characters;
    ParagraphState paragraph;
};

// The word's change to the characters' formatting; \plain returns to `defaultFont`. \f
// chooses a font here, not an entry of the font table.
void ApplyCharacterWord(CharacterState& characters, CharacterWord word, Parameter parameter,
                        int defaultFont);

void ApplyParagraphWord(ParagraphState& paragraph, ParagraphWord word, Parameter parameter);

} // namespace drimvale::rtf
