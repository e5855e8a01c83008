// SPDX-License-Identifier: MIT
// Writes the styled calculation report into a report pane.
#pragma once

#include "design_model.h"
#include "rich_text_pane.h"

#include <QString>

namespace drimvale {

// The title line: bold, underlined, 14 points.
void AddHeading(RichTextPane& pane, const QString& text);
// A section title, bold 9 points; an empty text makes an empty separator line.
void AddSubheading(RichTextPane& pane, const QString& text);
// caption + value with two decimals + unit, 9 points, only the value bold.
void AddValueLine(RichTextPane& pane, const QString& caption, const QString& unit, double value,
                  const QString& decimalSeparator);

// Appends the 38 lines of the report to the (empty) pane, every line indented by 2 points;
// the selection is left on the last value, so the pane shows the end of the report.
void WriteReport(RichTextPane& pane, const DesignInputs& inputs, const DesignResults& results,
                 const QString& decimalSeparator);

} // namespace drimvale
