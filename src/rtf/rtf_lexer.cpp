// SPDX-License-Identifier: MIT
#include "rtf_lexer.h"

#include <algorithm>
#include <cstdint>

namespace drimvale::rtf {

namespace {

// No control word is longer (the format allows 32 letters); longer ones are unknown anyway.
constexpr std::size_t MaxWordLength = 32;

bool isLetter(char c) {
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z');
}

// Where text stops: a group, a control word or symbol, a line end of the file.
bool isSpecial(char c) {
    return c == '{' || c == '}' || c == '\\' || c == '\r' || c == '\n';
}

int hexDigit(char c) {
    return c >= '0' && c <= '9'   ? c - '0'
           : c >= 'a' && c <= 'f' ? c - 'a' + 10
           : c >= 'A' && c <= 'F' ? c - 'A' + 10
                                  : -1;
}

} // namespace

Lexer::Lexer(std::string_view input) : in_(input) {
    while (pos_ < in_.size() && in_[pos_] != '{')
        ++pos_;
}

std::optional<Token> Lexer::next() {
    while (pos_ < in_.size()) {
        const char c = in_[pos_++];
        switch (c) {
        case '{':
            return GroupStart{};
        case '}':
            return GroupEnd{};
        case '\\':
            return afterBackslash();
        case '\r':
        case '\n':
            break;
        default:
            return text();
        }
    }
    return std::nullopt;
}

Token Lexer::text() {
    const std::size_t start = pos_ - 1;
    while (pos_ < in_.size() && !isSpecial(in_[pos_]))
        ++pos_;
    return Text{in_.substr(start, pos_ - start)};
}

std::optional<Token> Lexer::afterBackslash() {
    if (pos_ >= in_.size())
        return std::nullopt;
    const char c = in_[pos_];
    if (isLetter(c))
        return word();
    ++pos_;
    if (c == '\'')
        return hexByte();
    return Symbol{c};
}

Token Lexer::word() {
    const std::size_t start = pos_;
    while (pos_ < in_.size() && isLetter(in_[pos_]))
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
        const std::size_t length = hasParameter && parameter > 0 ? std::size_t(parameter) : 0;
        pos_ += std::min(length, in_.size() - pos_);
        return BinaryData{};
    }
    return Word{name, {hasParameter, parameter}};
}

HexByte Lexer::hexByte() {
    int value = 0, digits = 0;
    while (digits < 2 && pos_ < in_.size()) {
        const int digit = hexDigit(in_[pos_]);
        if (digit < 0)
            break;
        value = value * 16 + digit;
        ++digits;
        ++pos_;
    }
    return {static_cast<unsigned char>(value), digits == 2};
}

} // namespace drimvale::rtf
