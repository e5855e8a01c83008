// SPDX-License-Identifier: MIT
#include "codepages.h"

#include <algorithm>
#include <array>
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

// Bytes 0x80 to 0xFF of the two code pages nearly every Russian or Western document is in,
// built in: decoding them opens no iconv converter, which loads a module and takes 64 KiB, at
// start-up for the help document. U+FFFD where the code page defines no character, as iconv
// reports it; the tests hold the tables against iconv.
using UpperHalf = std::array<char16_t, 128>;
constexpr UpperHalf CyrillicUpperHalf = {
    u'\u0402', u'\u0403', u'\u201A', u'\u0453', u'\u201E', u'\u2026', u'\u2020', u'\u2021',
    u'\u20AC', u'\u2030', u'\u0409', u'\u2039', u'\u040A', u'\u040C', u'\u040B', u'\u040F',
    u'\u0452', u'\u2018', u'\u2019', u'\u201C', u'\u201D', u'\u2022', u'\u2013', u'\u2014',
    u'\uFFFD', u'\u2122', u'\u0459', u'\u203A', u'\u045A', u'\u045C', u'\u045B', u'\u045F',
    u'\u00A0', u'\u040E', u'\u045E', u'\u0408', u'\u00A4', u'\u0490', u'\u00A6', u'\u00A7',
    u'\u0401', u'\u00A9', u'\u0404', u'\u00AB', u'\u00AC', u'\u00AD', u'\u00AE', u'\u0407',
    u'\u00B0', u'\u00B1', u'\u0406', u'\u0456', u'\u0491', u'\u00B5', u'\u00B6', u'\u00B7',
    u'\u0451', u'\u2116', u'\u0454', u'\u00BB', u'\u0458', u'\u0405', u'\u0455', u'\u0457',
    u'\u0410', u'\u0411', u'\u0412', u'\u0413', u'\u0414', u'\u0415', u'\u0416', u'\u0417',
    u'\u0418', u'\u0419', u'\u041A', u'\u041B', u'\u041C', u'\u041D', u'\u041E', u'\u041F',
    u'\u0420', u'\u0421', u'\u0422', u'\u0423', u'\u0424', u'\u0425', u'\u0426', u'\u0427',
    u'\u0428', u'\u0429', u'\u042A', u'\u042B', u'\u042C', u'\u042D', u'\u042E', u'\u042F',
    u'\u0430', u'\u0431', u'\u0432', u'\u0433', u'\u0434', u'\u0435', u'\u0436', u'\u0437',
    u'\u0438', u'\u0439', u'\u043A', u'\u043B', u'\u043C', u'\u043D', u'\u043E', u'\u043F',
    u'\u0440', u'\u0441', u'\u0442', u'\u0443', u'\u0444', u'\u0445', u'\u0446', u'\u0447',
    u'\u0448', u'\u0449', u'\u044A', u'\u044B', u'\u044C', u'\u044D', u'\u044E', u'\u044F',
};
constexpr UpperHalf WesternUpperHalf = {
    u'\u20AC', u'\uFFFD', u'\u201A', u'\u0192', u'\u201E', u'\u2026', u'\u2020', u'\u2021',
    u'\u02C6', u'\u2030', u'\u0160', u'\u2039', u'\u0152', u'\uFFFD', u'\u017D', u'\uFFFD',
    u'\uFFFD', u'\u2018', u'\u2019', u'\u201C', u'\u201D', u'\u2022', u'\u2013', u'\u2014',
    u'\u02DC', u'\u2122', u'\u0161', u'\u203A', u'\u0153', u'\uFFFD', u'\u017E', u'\u0178',
    u'\u00A0', u'\u00A1', u'\u00A2', u'\u00A3', u'\u00A4', u'\u00A5', u'\u00A6', u'\u00A7',
    u'\u00A8', u'\u00A9', u'\u00AA', u'\u00AB', u'\u00AC', u'\u00AD', u'\u00AE', u'\u00AF',
    u'\u00B0', u'\u00B1', u'\u00B2', u'\u00B3', u'\u00B4', u'\u00B5', u'\u00B6', u'\u00B7',
    u'\u00B8', u'\u00B9', u'\u00BA', u'\u00BB', u'\u00BC', u'\u00BD', u'\u00BE', u'\u00BF',
    u'\u00C0', u'\u00C1', u'\u00C2', u'\u00C3', u'\u00C4', u'\u00C5', u'\u00C6', u'\u00C7',
    u'\u00C8', u'\u00C9', u'\u00CA', u'\u00CB', u'\u00CC', u'\u00CD', u'\u00CE', u'\u00CF',
    u'\u00D0', u'\u00D1', u'\u00D2', u'\u00D3', u'\u00D4', u'\u00D5', u'\u00D6', u'\u00D7',
    u'\u00D8', u'\u00D9', u'\u00DA', u'\u00DB', u'\u00DC', u'\u00DD', u'\u00DE', u'\u00DF',
    u'\u00E0', u'\u00E1', u'\u00E2', u'\u00E3', u'\u00E4', u'\u00E5', u'\u00E6', u'\u00E7',
    u'\u00E8', u'\u00E9', u'\u00EA', u'\u00EB', u'\u00EC', u'\u00ED', u'\u00EE', u'\u00EF',
    u'\u00F0', u'\u00F1', u'\u00F2', u'\u00F3', u'\u00F4', u'\u00F5', u'\u00F6', u'\u00F7',
    u'\u00F8', u'\u00F9', u'\u00FA', u'\u00FB', u'\u00FC', u'\u00FD', u'\u00FE', u'\u00FF',
};

const UpperHalf* builtInUpperHalf(int codePage) {
    switch (codePage) {
    case CyrillicCodePage:
        return &CyrillicUpperHalf;
    case WesternCodePage:
        return &WesternUpperHalf;
    default:
        return nullptr;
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
    if (const UpperHalf* upper = builtInUpperHalf(codePage)) {
        text.resize(bytes.size());
        std::transform(bytes.begin(), bytes.end(), text.begin(), [upper](char byte) {
            const auto code = static_cast<unsigned char>(byte);
            return code < 0x80 ? char16_t(code) : (*upper)[code - 0x80];
        });
        return text;
    }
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
