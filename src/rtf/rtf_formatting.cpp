// SPDX-License-Identifier: MIT
#include "rtf_formatting.h"

#include <algorithm>

namespace drimvale::rtf {

namespace {

constexpr int MaxFontHalfPoints = 2 * 1638;
constexpr int MaxTwips = 31680; // 22 inches

} // namespace

void ApplyCharacterWord(CharacterState& ch, CharacterWord word, Parameter parameter,
                        int defaultFont) {
    switch (word) {
    case CharacterWord::Plain:
        ch = CharacterState{};
        ch.font = defaultFont;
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
        ch.font = parameter.value;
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

void ApplyParagraphWord(ParagraphState& para, ParagraphWord word, Parameter parameter) {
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

} // namespace drimvale::rtf
