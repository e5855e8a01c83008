// SPDX-License-Identifier: MIT
// The rich-text reader's first step: the input's bytes as groups, control words, control
// symbols and text. Knows nothing of what a word means, except that \binN is followed by N
// bytes of data, which it passes over.
#pragma once

#include <cstddef>
#include <optional>
#include <string_view>
#include <variant>

namespace drimvale::rtf {

// A control word's numeric parameter, clamped to the range of int.
struct Parameter {
    bool given = false;
    int value = 0;
    // A toggle such as \b is on unless its parameter is 0.
    bool on() const { return !given || value != 0; }
};

struct GroupStart {};
struct GroupEnd {};
// \name, with a parameter where digits follow; a name longer than any the format allows is
// cut to one letter more, which keeps it unknown.
struct Word {
    std::string_view name;
    Parameter parameter;
};
// \binN: its data has been passed over, never beyond the end of the input.
struct BinaryData {};
// A backslash and a character that is neither a letter nor a quote, such as \{ or \~.
struct Symbol {
    char character;
};
// \'hh: a byte given in hex; one without both digits stands for nothing.
struct HexByte {
    unsigned char value;
    bool complete;
};
// Bytes of text up to the next brace, backslash or line end. Line ends in the file are not
// line ends of the text and never come as text.
struct Text {
    std::string_view bytes;
};

using Token = std::variant<GroupStart, GroupEnd, Word, BinaryData, Symbol, HexByte, Text>;

class Lexer {
public:
    // Reads `input` from its first opening brace, which opens the document.
    explicit Lexer(std::string_view input);

    // The next token; nothing at the end of the input.
    std::optional<Token> next();

private:
    Token text();
    std::optional<Token> afterBackslash();
    Token word();
    HexByte hexByte();

    std::string_view in_;
    std::size_t pos_ = 0;
};

} // namespace drimvale::rtf
