// SPDX-License-Identifier: MIT
// Qt's PDF writer embeds each font as a subset and tags the subset's name in the font
// descriptor (QABCDE+DejaVuSans), but leaves the tag off the font dictionaries' /BaseFont
// that viewers and checkers read: they report the font as embedded whole. This puts the
// descriptor's tagged name into both dictionaries and moves the cross-reference table's
// offsets by the bytes inserted.
#pragma once

#include <QByteArray>

namespace drimvale {

// `pdf` as Qt's PDF writer wrote it, with each subset font's tag in its /BaseFont names;
// unchanged where it is not laid out as that writer lays it out.
QByteArray WithTaggedSubsetFonts(const QByteArray& pdf);

} // namespace drimvale
