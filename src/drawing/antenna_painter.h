// SPDX-License-Identifier: MIT
// Paints the antenna window's layouts on any paint device: a widget, an image, a PDF page,
// a printer, an SVG file. All geometry comes from the layouts; this adds only pens, fonts
// and colours.
#pragma once

#include "antenna_drawing.h"
#include "frequency_plot.h"
#include "matching_schematic.h"
#include "response_plot.h"
#include "smith_chart.h"

#include <QColor>

#include <functional>

class QFontMetricsF;
class QPainter;

namespace drimvale {

// Line widths in text heights, so that they grow with the device's resolution.
inline constexpr double OutlineWidth = 0.12;
inline constexpr double ThinWidth = 0.06;
// Metal, light grey; and the coil's copper wire.
inline const QColor MetalColour(215, 215, 215);
inline const QColor CoilColour(150, 80, 20);

// Paints with `paint`, given the height of the painter's font on its device, antialiased;
// the painter is left as it was.
void PaintInTextHeights(QPainter& painter, const std::function<void(double textHeight)>& paint);

void PaintAntennaDrawing(QPainter& painter, const AntennaDrawingLayout& layout);
void PaintResponsePlot(QPainter& painter, const ResponsePlotLayout& layout);
void PaintSmithChart(QPainter& painter, const SmithChartLayout& layout);
void PaintFrequencyPlot(QPainter& painter, const FrequencyPlotLayout& layout);
void PaintMatchingSchematics(QPainter& painter, const MatchingSchematicLayout& layout);

// A text as the layouts place it, in the painter's font and pen.
void PaintPlacedText(QPainter& painter, const PlacedText& text);
// Where PaintPlacedText puts `text` in a font of `metrics`: the box its lines fill.
QRectF PaintedTextBox(const PlacedText& text, const QFontMetricsF& metrics);

} // namespace drimvale
