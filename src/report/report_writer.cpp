#include "report_writer.h"

#include "number_format.h"
#include "report_content.h"

namespace drimvale {

namespace {

using Style = RichTextPane::Style;

QString fromUtf8(std::string_view text) {
    return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}

// Appends `text` and gives the whole new line `styles` at `points`.
void addStyledLine(RichTextPane& pane, const QString& text, RichTextPane::Styles styles,
                   qreal points) {
    pane.appendLine(text);
    pane.setSelectionStart(pane.textLength() - static_cast<int>(text.size()) - 2);
    pane.setSelectionLength(static_cast<int>(text.size()));
    pane.setSelectionStyle(styles);
    pane.setSelectionSize(points);
}

} // namespace

void AddHeading(RichTextPane& pane, const QString& text) {
    addStyledLine(pane, text, Style::Bold | Style::Underline, 14);
}

void AddSubheading(RichTextPane& pane, const QString& text) {
    addStyledLine(pane, text, Style::Bold, 9);
}

void AddValueLine(RichTextPane& pane, const QString& caption, const QString& unit, double value,
                  const QString& decimalSeparator) {
    const QString valueText = fromUtf8(FormatTwoDecimals(value, decimalSeparator.toStdString()));
    const QString line = caption + valueText + unit;
    addStyledLine(pane, line, {}, 9);
    pane.setSelectionStart(pane.textLength() - static_cast<int>(line.size()) +
                           static_cast<int>(caption.size()) - 2);
    pane.setSelectionLength(static_cast<int>(valueText.size()));
    pane.setSelectionStyle(Style::Bold);
}

void WriteReport(RichTextPane& pane, const DesignInputs& inputs, const DesignResults& results,
                 const QString& decimalSeparator) {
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
