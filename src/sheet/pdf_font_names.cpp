// SPDX-License-Identifier: MIT
#include "pdf_font_names.h"

#include <map>
#include <optional>

namespace drimvale {

namespace {

// A PDF name's end: white space or a delimiter.
bool endsName(char c) {
    return QByteArrayView(" \t\r\n\f/<>[]()%").contains(c);
}

qsizetype nameEnd(const QByteArray& pdf, qsizetype from) {
    while (from < pdf.size() && !endsName(pdf[from]))
        ++from;
    return from;
}

// Where to insert what: for each descriptor's tagged name, the two /BaseFont names that
// follow it (the CID font's, then the Type 0 font's, as the writer writes them).
std::map<qsizetype, QByteArray> tagInsertions(const QByteArray& pdf) {
    static const QByteArray fontName = "/FontName /";
    static const QByteArray baseFont = "/BaseFont /";
    std::map<qsizetype, QByteArray> insertions;
    for (qsizetype at = pdf.indexOf(fontName); at >= 0; at = pdf.indexOf(fontName, at + 1)) {
        const qsizetype start = at + fontName.size();
        const QByteArray tagged = pdf.mid(start, nameEnd(pdf, start) - start);
        const qsizetype plus = tagged.indexOf('+');
        if (plus != 6)
            continue;
        const QByteArray tag = tagged.left(plus + 1);
        const QByteArray bare = tagged.mid(plus + 1);
        qsizetype from = start;
        for (int found = 0; found < 2;) {
            const qsizetype base = pdf.indexOf(baseFont + bare, from);
            if (base < 0)
                break;
            const qsizetype name = base + baseFont.size();
            from = name;
            if (nameEnd(pdf, name) == name + bare.size()) {
                insertions[name] = tag;
                ++found;
            }
        }
    }
    return insertions;
}

// The offset of the cross-reference table from "startxref"; none where it is not there.
std::optional<qsizetype> crossReferenceAt(const QByteArray& pdf) {
    const qsizetype at = pdf.lastIndexOf("startxref\n");
    if (at < 0)
        return std::nullopt;
    bool ok = false;
    const qsizetype offset = pdf.mid(at + 10, pdf.indexOf('\n', at + 10) - at - 10).toLongLong(&ok);
    if (!ok || offset < 0 || offset > pdf.size() ||
        !QByteArrayView(pdf).sliced(offset).startsWith("xref\n"))
        return std::nullopt;
    return offset;
}

} // namespace

QByteArray WithTaggedSubsetFonts(const QByteArray& pdf) {
    const std::map<qsizetype, QByteArray> insertions = tagInsertions(pdf);
    const std::optional<qsizetype> xref = crossReferenceAt(pdf);
    if (insertions.empty() || !xref)
        return pdf;
    const auto moved = [&insertions](qsizetype offset) {
        qsizetype shift = 0;
        for (const auto& [at, text] : insertions)
            if (at <= offset)
                shift += text.size();
        return offset + shift;
    };

    QByteArray out;
    out.reserve(pdf.size() + 64);
    qsizetype copied = 0;
    for (const auto& [at, text] : insertions) {
        out += pdf.mid(copied, at - copied);
        out += text;
        copied = at;
    }
    // The table, "xref\n0 N\n" and N entries of 20 bytes, "0000012345 00000 n \n": each
    // object's offset moved by what went in before it.
    const qsizetype header = pdf.indexOf('\n', *xref + 5) + 1;
    out += pdf.mid(copied, header - copied);
    const qsizetype entries = pdf.mid(*xref + 7, header - *xref - 8).toLongLong();
    qsizetype entry = header;
    for (qsizetype i = 0; i < entries && entry + 20 <= pdf.size(); ++i, entry += 20) {
        if (pdf[entry + 17] == 'n')
            out +=
                QByteArray::number(moved(pdf.mid(entry, 10).toLongLong())).rightJustified(10, '0') +
                pdf.mid(entry + 10, 10);
        else
            out += pdf.mid(entry, 20);
    }
    const qsizetype trailer = pdf.lastIndexOf("startxref\n");
    out += pdf.mid(entry, trailer - entry);
    out += "startxref\n" + QByteArray::number(moved(*xref)) + "\n%%EOF\n";
    return out;
}

} // namespace drimvale
