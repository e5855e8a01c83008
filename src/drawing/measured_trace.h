// SPDX-License-Identifier: MIT
// The analyser's measurement on the response plot: its line, its 2:1 band and its entry in
// the legend.
#pragma once

#include "response_plot.h"

#include <string>

namespace drimvale {

// The measured point's VSWR as the plot's view shows it: as measured, or after an ideal
// transformer matches the resistance measured at the resonance (as measured where the file
// gives VSWR alone or places no resonance).
double ShownVswr(const ResponsePlotLayout& layout, const PlottedMeasurement& measured,
                 const MeasuredPoint& point);

// The measured points inside the range, one beyond each end so that the line leaves the plot
// at its side; the measured 2:1 band shaded below the 2:1 line.
MeasuredSweep traceMeasurement(const ResponsePlotLayout& layout,
                               const PlottedMeasurement& measured);

// The measurement's entry in the legend: its file and least VSWR, in full its resonance and
// 2:1 band too. A file name too long for `room` is cut in its middle where the frame can
// measure it.
QString measurementLabel(const PlottedMeasurement& measured, const std::string& separator,
                         LegendWording wording, const DrawingFrame& frame, double room);

} // namespace drimvale
