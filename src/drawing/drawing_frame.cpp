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
    const QFontMetricsF metrics(font, &device);
    return {area, unitsPerMm, metrics.height(), metrics};
}

double DrawingFrame::textWidth(const QString& text) const {
    return metrics ? metrics->horizontalAdvance(text)
                   : 0.6 * textHeight * static_cast<double>(text.size());
}

QString FromUtf8(std::string_view text) {
    return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}

} // namespace drimvale
