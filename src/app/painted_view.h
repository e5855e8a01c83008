// SPDX-License-Identifier: MIT
// A widget painted by one of the drawing library's painters, laid out afresh for its size:
// the antenna window's drawing and response plot.
#pragma once

#include "drawing_frame.h"

#include <QPainter>
#include <QWidget>

#include <functional>

namespace drimvale {

class PaintedView : public QWidget {
public:
    using Painter = std::function<void(QPainter&, const DrawingFrame&)>;

    PaintedView(const char* name, Painter paint, QWidget* parent)
        : QWidget(parent), paint_(std::move(paint)) {
        setObjectName(QString::fromLatin1(name));
        setAutoFillBackground(true);
        QPalette colours = palette();
        colours.setColor(QPalette::Window, Qt::white);
        colours.setColor(QPalette::WindowText, Qt::black);
        setPalette(colours);
    }

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter painter(this);
        painter.setPen(Qt::black);
        paint_(painter, FrameOn(*this, QRectF(rect()), font()));
    }

private:
    Painter paint_;
};

} // namespace drimvale
