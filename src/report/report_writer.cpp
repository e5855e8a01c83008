// SPDX-License-Identifier: MIT
#include "report_writer.h"

#include "number_format.h"
#include "report_content.h"

namespace drimvale {

namespace {

using Style = RichTextPane::Style;

// Writes the report into a RichTextPane line by line. WriteReport takes the lines from ReportLines
// and sends each, by its kind, to the function that styles it; the text arrives as UTF-8 and is
// converted on the way. Each of those functions appends one line and then selects part of it, so
// after a report the selection rests on the last line added.
constexpr qreal TitlePoints = 14;
constexpr qreal TextPoints = 9;

QString fromUtf8(std::string_view text) {
    return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}

// Counts UTF-16 units, not bytes.
int length(const QString& text) {
    return static_cast<int>(text.size());
}

// Appends `text` as a line in one style and selects it.
void addStyledLine(RichTextPane& pane, const QString& text, RichTextPane::Styles styles,
                   qreal points) {
    // The line must be appended first: appendLine returns the position where it starts, and the
    // selection is set from that.
    pane.setSelectionStart(pane.appendLine({{text, styles, points}}));
    pane.setSelectionLength(length(text));
}

} // namespace

void AddHeading(RichTextPane& pane, const QString& text) {
    addStyledLine(pane, text, Style::Bold | Style::Underline, TitlePoints);
}

void AddSubheading(RichTextPane& pane, const QString& text) {
    addStyledLine(pane, text, Style::Bold, TextPoints);
}

void AddValueLine(RichTextPane& pane, const QString& caption, const QString& unit, double value,
                  const QString& decimalSeparator) {
    const QString valueText = fromUtf8(FormatTwoDecimals(value, decimalSeparator.toStdString()));
    const int start = pane.appendLine(
        {{caption, {}, TextPoints}, {valueText, Style::Bold, TextPoints}, {unit, {}, TextPoints}});
    // Only the value is selected, not its caption or unit. With a line starting at 100, a caption
    // of 10 characters and the value "12.50", the selection starts at 110 and is 5 long.
    pane.setSelectionStart(start + length(caption));
    pane.setSelectionLength(length(valueText));
}

void WriteReport(RichTextPane& pane, const DesignInputs& inputs, const DesignResults& results,
                 const QString& decimalSeparator) {
    // Named so that it lives until the function returns and spans every append below; an unnamed
    // temporary would end at once.
    const RichTextPane::EditGroup group(pane);
    pane.setParagraphFirstIndent(2);
    for (const ReportLine& line : ReportLines(inputs, results)) {
        switch (line.kind) {
        case ReportLineKind::Heading:
            AddHeading(pane, fromUtf8(line.text));
            break;
        case ReportLineKind::Subheading:
            AddSubheading(pane, fromUtf8(line.text));
            break;
        case ReportLineKind::Value:
            AddValueLine(pane, fromUtf8(line.text), fromUtf8(line.unit), line.value,
                         decimalSeparator);
            break;
        }
    }
}

} // namespace drimvale
