// SPDX-License-Identifier: MIT
#include "codepages.h"

#include <algorithm>
#include <bit>
#include <cerrno>
#include <cstring>
#include <iconv.h>
#include <map>
#include <utility>

namespace drimvale {

namespace {

constexpr char Utf16[] = "UTF-16LE";
static_assert(std::endian::native == std::endian::little, "UTF-16LE is the native char16_t order");

std::string iconvName(int codePage) {
    switch (codePage) {
    case 10000:
        return "MACINTOSH";
    case 10001: // Mac Japanese, a variant of Shift-JIS
        return "SHIFT_JIS";
    case 10007:
        return "MAC-CYRILLIC";
    default:
        return "CP" + std::to_string(codePage);
    }
}

const iconv_t NoConverter = reinterpret_cast<iconv_t>(-1);

// An open iconv descriptor, closed when the program ends.
struct Descriptor {
    iconv_t cd = NoConverter;
    Descriptor() = default;
    explicit Descriptor(iconv_t opened) : cd(opened) {}
    Descriptor(const Descriptor&) = delete;
    Descriptor& operator=(const Descriptor&) = delete;
    ~Descriptor() {
        if (cd != NoConverter)
            iconv_close(cd);
    }
};

// One converter per code page and direction, opened on first use and kept for the run: the
// program has one thread, and a document switches code pages often. A code page the system
// cannot convert is remembered as such and read as 1252.
iconv_t converter(int codePage, bool decoding) {
    static std::map<std::pair<int, bool>, Descriptor> open;
    const auto key = std::make_pair(codePage, decoding);
    auto found = open.find(key);
    if (found == open.end()) {
        const std::string name = iconvName(codePage);
        found = open.try_emplace(key, decoding ? iconv_open(Utf16, name.c_str())
                                               : iconv_open(name.c_str(), Utf16))
                    .first;
    }
    if (found->second.cd == NoConverter && codePage != WesternCodePage)
        return converter(WesternCodePage, decoding);
    return found->second.cd;
}

// Runs `cd` over the input. On a sequence it cannot convert it appends `replacement`, steps
// over as many input bytes as `badLength` says, and goes on.
template <typename Out, typename BadLength>
void convert(iconv_t cd, std::string_view input, Out& out, const Out& replacement,
             BadLength badLength) {
    using Unit = typename Out::value_type;
    char buffer[4096];
    const auto append = [&](const char* end) {
        out.append(reinterpret_cast<const Unit*>(buffer),
                   static_cast<std::size_t>(end - buffer) / sizeof(Unit));
    };
    // Code pages with combining marks (1255, 1258) hold a character back until they know
    // nothing combines with it: this writes it out and returns to the initial state.
    const auto flush = [&] {
        char* to = buffer;
        std::size_t toLeft = sizeof buffer;
        iconv(cd, nullptr, nullptr, &to, &toLeft);
        append(to);
    };
    iconv(cd, nullptr, nullptr, nullptr, nullptr);
    char* in = const_cast<char*>(input.data());
    std::size_t inLeft = input.size();
    while (inLeft > 0) {
        char* to = buffer;
        std::size_t toLeft = sizeof buffer;
        const std::size_t result = iconv(cd, &in, &inLeft, &to, &toLeft);
        append(to);
        if (result != static_cast<std::size_t>(-1) || errno == E2BIG)
            continue;
        // EILSEQ, or EINVAL for a sequence cut off at the end.
        flush();
        out += replacement;
        const std::size_t step = std::min(badLength(std::string_view(in, inLeft)), inLeft);
        in += step;
        inLeft -= step;
    }
    flush();
}

} // namespace

std::u16string DecodeCodePage(std::string_view bytes, int codePage) {
    std::u16string text;
    const iconv_t cd = converter(codePage, true);
    if (cd == NoConverter) { // not even 1252: the bytes as Latin-1
        for (const char byte : bytes)
            text += static_cast<char16_t>(static_cast<unsigned char>(byte));
        return text;
    }
    convert(cd, bytes, text, std::u16string(u"\uFFFD"),
            [](std::string_view) -> std::size_t { return 1; });
    return text;
}

std::string EncodeCodePage(std::u16string_view text, int codePage) {
    std::string bytes;
    const iconv_t cd = converter(codePage, false);
    if (cd == NoConverter)
        return std::string(text.size(), '?');
    const std::string_view input(reinterpret_cast<const char*>(text.data()),
                                 text.size() * sizeof(char16_t));
    // A character the code page cannot hold is one "?", one UTF-16 unit or a pair of them.
    convert(cd, input, bytes, std::string("?"), [](std::string_view rest) -> std::size_t {
        char16_t unit = 0;
        std::memcpy(&unit, rest.data(), std::min(rest.size(), sizeof unit));
        return unit >= 0xD800 && unit < 0xDC00 ? 4 : 2;
    });
    return bytes;
}

} // namespace drimvale
