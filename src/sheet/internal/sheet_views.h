// SPDX-License-Identifier: MIT
// The sheet's plots of a design, each in a frame: the VSWR plot and the analyser's views (the
// Smith chart, R and X, the return loss), shared by the sheet's pages and the SVG files.
#pragma once

#include "design_sheet.h"
#include "sheet_flow.h"

#include <QByteArray>
#include <QPaintDevice>
#include <QPainter>
#include <QRectF>
#include <QString>

#include <functional>

namespace drimvale {

// The analysis the sheet shows, its tuning at the antenna as it resonates where the check
// knows its capacitance.
DesignAnalysis SheetAnalysis(const SheetDesign& design);

// The measurement on the sheet against the antenna as built, where there is one.
std::optional<MeasurementAnalysis> SheetMeasurementAnalysis(const SheetDesign& design);

ResponsePlotLayout SheetResponsePlot(const SheetDesign& design, const DesignAnalysis& analysis,
                                     const std::optional<MeasurementAnalysis>& measured,
                                     const DrawingFrame& frame);

// Whether the analyser's views have more than the model to show: a measurement or a check.
bool ShowsAnalyserViews(const SheetDesign& design);

// The analyser's views on a page of their own: the Smith chart across its upper half, R and X
// beside the return loss below.
void LayOutAnalyserViews(Flow& flow, SheetLayout& layout, const SheetDesign& design,
                         const QPaintDevice& device);

// Starts painting on `device`, or says it cannot.
void BeginPainting(QPainter& painter, QPaintDevice& device);

// An SVG file at the sheet's resolution, titled `title`: `layOut` places the picture on the
// generator and gives the box the file shows, `paint` paints it.
QByteArray SheetSvg(const QString& title, const std::function<QRectF(const QPaintDevice&)>& layOut,
                    const std::function<void(QPainter&)>& paint);

} // namespace drimvale
