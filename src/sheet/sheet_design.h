// SPDX-License-Identifier: MIT
// What a design sheet and a drawing show, in Qt Core terms only: drimvale-calc hands it to its
// painting module without linking Qt Gui.
#pragma once

#include "coil_to_wind.h"
#include "completed_check.h"
#include "design_analysis.h"
#include "design_choices.h"
#include "design_model.h"

#include <QString>

#include <optional>

namespace drimvale {

// What a sheet holds: everything, or only the templates to print at true size.
enum class SheetPages { Everything, TemplatesOnly };

// What an SVG file of a design shows: the drawing to scale, or one of the plots.
enum class SvgPicture { Drawing, Vswr, SmithChart, ResistanceReactance, ReturnLoss };

// A design the model completed, written with `decimalSeparator`, with the choices made for it
// (the measured bandwidth's kind, the power of its operating figures, the measurement of the
// antenna built to it and the turns really wound) and the full-wave check of it when one was
// made, and the project's note.
struct SheetDesign {
    DesignInputs inputs;
    DesignResults results;
    QString decimalSeparator;
    DesignChoices choices = {};
    std::optional<fullwave::CompletedCheck> fullwave = {};
    QString note = {}; // the builder's own words, printed under the title as written
};

// The coil the sheet tells the builder to wind: the check's where it was made, else the
// model's.
inline fullwave::CoilToWind SheetCoilToWind(const SheetDesign& design) {
    return fullwave::CoilToWindOf(design.inputs, design.results,
                                  design.fullwave ? &*design.fullwave : nullptr);
}

// The design as the sheet's measured antenna was built: the turns typed in, else its coil to
// wind.
inline BuiltDesign SheetBuiltDesign(const SheetDesign& design) {
    return BuiltDesignOf(design.inputs, design.results, design.choices.builtTurns,
                         design.fullwave ? &*design.fullwave : nullptr);
}

} // namespace drimvale
