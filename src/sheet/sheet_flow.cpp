// SPDX-License-Identifier: MIT
#include "sheet_flow.h"

namespace drimvale {

namespace {

const char* const FontFamily = "DejaVu Sans"; // has every Cyrillic letter and embeds well

} // namespace

QFont SheetFont(SheetTextStyle style) {
    QFont font(QString::fromLatin1(FontFamily));
    switch (style) {
    case SheetTextStyle::Title:
        font.setPointSizeF(16);
        font.setBold(true);
        break;
    case SheetTextStyle::Section:
        font.setPointSizeF(11);
        font.setBold(true);
        break;
    case SheetTextStyle::ReportHeading:
        font.setPointSizeF(14);
        font.setBold(true);
        font.setUnderline(true);
        break;
    case SheetTextStyle::ReportSubheading:
    case SheetTextStyle::Bold:
        font.setPointSizeF(9);
        font.setBold(true);
        break;
    case SheetTextStyle::Body:
        font.setPointSizeF(9);
        break;
    }
    return font;
}

double PointsToUnits(double points, const QPaintDevice& device) {
    return points * device.logicalDpiY() / 72.0;
}

} // namespace drimvale
