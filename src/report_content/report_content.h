// SPDX-License-Identifier: MIT
// What the calculation report says: its 38 lines, in one place for every writer (the styled
// pane, plain text for the terminal and for saving), so that they can never drift apart.
#pragma once

#include "design_model.h"

#include <array>
#include <string>
#include <string_view>

namespace drimvale {

enum class ReportLineKind {
    Heading,    // the title
    Subheading, // a section title, or an empty separator line
    Value,      // caption, value with two decimals, unit
};

// What a value line reports: its name, for a reader that takes a figure from the report (the
// drawing) and must find it whatever the line's place.
enum class ReportFigure {
    None, // headings and separators
    Frequency,
    CylinderDiameter,
    LengthRatio,
    Capacitance,
    Reactance,
    Bandwidth,
    QFactor,
    TotalLength,
    LengthToWavelength,
    WireDiameter,
    WindingPitch,
    TurnsPerCm,
    TurnDiameter,
    WireToCylinderCapacitance,
    CoilCapacitance,
    Inductance,
    Turns,
    CoilLength,
    WireLength,
    LossResistance,
    Efficiency,
    Losses,
    RadiationResistance,
    CalculationError,
    PhasingWireLength,
    PhasingTurns,
    ArmHorizontal,
    ArmVertical,
    ArmSpacing,
};

struct ReportLine {
    ReportLineKind kind;
    std::string_view text; // heading or caption, UTF-8
    double value = 0;      // Value lines only
    std::string_view unit; // Value lines only; empty for no unit (unlike " ", a blank)
    ReportFigure figure = ReportFigure::None; // Value lines only
};

constexpr std::size_t ReportLineCount = 38;
using ReportLineArray = std::array<ReportLine, ReportLineCount>;

ReportLineArray ReportLines(const DesignInputs& inputs, const DesignResults& results);

// The line that reports `figure`; throws std::invalid_argument for ReportFigure::None.
const ReportLine& FindReportLine(const ReportLineArray& lines, ReportFigure figure);

// The line as plain text: the heading, or caption + value + unit.
std::string ReportLineText(const ReportLine& line, std::string_view decimalSeparator);

} // namespace drimvale
