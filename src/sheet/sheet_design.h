// SPDX-License-Identifier: MIT
// What a design sheet and a drawing show, in Qt Core terms only: drimvale-calc hands it to its
// painting module without linking Qt Gui.
#pragma once

#include "design_analysis.h"
#include "design_model.h"
#include "fullwave_shown.h"
#include "measurement_reading.h"

#include <QString>

#include <optional>

namespace drimvale {

// What a sheet holds: everything, or only the templates to print at true size.
enum class SheetPages { Everything, TemplatesOnly };

// A design the model completed, written with `decimalSeparator`, its measured bandwidth taken
// as `bandwidthKind`, with the full-wave check of it when one was made, its operating figures
// at `transmitPowerW`; and the measurement of the antenna built to it, if one was loaded, with
// the turns really wound where they differ from the design's.
struct SheetDesign {
    DesignInputs inputs;
    DesignResults results;
    QString decimalSeparator;
    BandwidthKind bandwidthKind = BandwidthKind::Circuit;
    std::optional<fullwave::FullwaveShown> fullwave = {};
    double transmitPowerW = DefaultTransmitPowerW;
    std::optional<LoadedMeasurement> measurement = {};
    std::optional<double> builtTurns = {};
};

} // namespace drimvale
