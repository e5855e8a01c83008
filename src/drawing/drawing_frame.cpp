// SPDX-License-Identifier: MIT
#include "drawing_frame.h"

#include <QFont>
#include <QFontMetricsF>
#include <QPaintDevice>

namespace drimvale {

DrawingFrame FrameOn(const QPaintDevice& device, const QRectF& area, const QFont& font) {
    // Logical dots per inch: what the device calls an inch, so a drawing at 1:1 measures true
    // on paper and as true as the system's setting allows on a screen.
    const double unitsPerMm = device.logicalDpiX() / 25.4;
    return {area, unitsPerMm, QFontMetricsF(font, &device).height()};
}

QString FromUtf8(std::string_view text) {
    return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}

} // namespace drimvale
