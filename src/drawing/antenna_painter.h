// SPDX-License-Identifier: MIT
// Paints the antenna window's layouts on any paint device: a widget, an image, a PDF page,
// a printer, an SVG file. All geometry comes from the layouts; this adds only pens, fonts
// and colours.
#pragma once

#include "antenna_drawing.h"
#include "response_plot.h"

class QPainter;

namespace drimvale {

void PaintAntennaDrawing(QPainter& painter, const AntennaDrawingLayout& layout);
void PaintResponsePlot(QPainter& painter, const ResponsePlotLayout& layout);

// A text as the layouts place it, in the painter's font and pen.
void PaintPlacedText(QPainter& painter, const PlacedText& text);

} // namespace drimvale
