// SPDX-License-Identifier: MIT
#include "painted_view.h"

#include <QPainter>

namespace drimvale {

PaintedView::PaintedView(const char* name, Painter paint, QWidget* parent)
    : QWidget(parent), paint_(std::move(paint)) {
    setObjectName(QString::fromLatin1(name));
    setAutoFillBackground(true);
    QPalette colours = palette();
    colours.setColor(QPalette::Window, Qt::white);
    colours.setColor(QPalette::WindowText, Qt::black);
    setPalette(colours);
}

DrawingFrame PaintedView::frame() const {
    return FrameOn(*this, QRectF(rect()), font());
}

void PaintedView::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.setPen(Qt::black);
    paint_(painter, frame());
}

} // namespace drimvale
