// SPDX-License-Identifier: MIT
// A widget painted by one of the drawing library's painters, laid out afresh for its size:
// the antenna window's drawing and response plot.
#pragma once

#include "drawing_frame.h"

#include <QWidget>

#include <functional>

class QPainter;

namespace drimvale {

class PaintedView : public QWidget {
public:
    using Painter = std::function<void(QPainter&, const DrawingFrame&)>;

    PaintedView(const char* name, Painter paint, QWidget* parent);

    // What the painter is given: the whole widget, in the widget's font.
    DrawingFrame frame() const;

protected:
    void paintEvent(QPaintEvent*) override;

private:
    Painter paint_;
};

} // namespace drimvale
