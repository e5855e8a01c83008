// SPDX-License-Identifier: MIT
// What every layout of the antenna window is laid out in: an area of a paint device, the
// device's units per millimetre and the height of a line of its text; and the texts the
// layouts place.
#pragma once

#include <QFontMetricsF>
#include <QPointF>
#include <QRectF>
#include <QString>

#include <optional>
#include <string_view>

class QFont;
class QPaintDevice;

namespace drimvale {

struct DrawingFrame {
    QRectF area;           // device units
    double unitsPerMm = 0; // device units per millimetre of the screen or the paper
    double textHeight = 0; // one line of text, device units
    // The font's measures on the device; without them a text's width is judged generously
    // from its length.
    std::optional<QFontMetricsF> metrics;

    // How far `text` advances, device units.
    double textWidth(const QString& text) const;
};

// The frame of `area` on `device`, for text in `font`.
DrawingFrame FrameOn(const QPaintDevice& device, const QRectF& area, const QFont& font);

// A text and where it goes: `at` is the point of the text's box that `alignment` names
// (Qt::AlignLeft | Qt::AlignTop: its top left corner), in the frame turned by `angle`
// degrees about `at` (-90: reading upwards).
struct PlacedText {
    QPointF at;
    QString text;
    int alignment = 0; // Qt::Alignment flags
    double angle = 0;
    double width = 0; // how far the text advances; 0 where that was not measured
};

QString FromUtf8(std::string_view text);

} // namespace drimvale
