// SPDX-License-Identifier: MIT
// The sheet's fonts and the flow that places its texts down the pages, for the sheet's own
// sources.
#pragma once

#include "design_sheet.h"

#include <QFont>
#include <QFontMetricsF>
#include <QPaintDevice>
#include <QRectF>
#include <QString>

#include <initializer_list>
#include <tuple>
#include <utility>

namespace drimvale {

QFont SheetFont(SheetTextStyle style);

double PointsToUnits(double points, const QPaintDevice& device);

// Places texts down the pages, one block after another, starting a new page for a block
// that does not fit below the last.
class Flow {
public:
    Flow(SheetLayout& layout, const QPaintDevice& device, const QRectF& page)
        : layout_(layout), device_(device), page_(page), y_(page.top()) {}

    double lineHeight(SheetTextStyle style) const {
        return QFontMetricsF(SheetFont(style), &device_).lineSpacing();
    }
    double width(SheetTextStyle style, const QString& text) const {
        return QFontMetricsF(SheetFont(style), &device_).horizontalAdvance(text);
    }

    // Room for `height` more below, on this page or the next.
    void reserve(double height) {
        if (y_ + height > page_.bottom() && y_ > page_.top())
            newPage();
    }
    void newPage() {
        ++page_number_;
        layout_.pageCount = page_number_ + 1;
        y_ = page_.top();
    }
    void skip(double height) { y_ += height; }

    // One line of runs, each in its style, side by side from `x`.
    void line(double x, std::initializer_list<std::pair<QString, SheetTextStyle>> runs) {
        double height = 0;
        for (const auto& [text, style] : runs)
            height = std::max(height, lineHeight(style));
        reserve(height);
        for (const auto& [text, style] : runs) {
            const double w = width(style, text);
            layout_.texts.push_back({page_number_, QRectF(x, y_, w, height), text, style, false});
            x += w;
        }
        y_ += height;
    }

    // One line of cells, each from its own left edge.
    void cells(std::initializer_list<std::tuple<double, QString, SheetTextStyle>> cells) {
        double height = 0;
        for (const auto& [x, text, style] : cells)
            height = std::max(height, lineHeight(style));
        reserve(height);
        for (const auto& [x, text, style] : cells)
            layout_.texts.push_back(
                {page_number_, QRectF(x, y_, width(style, text), height), text, style, false});
        y_ += height;
    }

    // A paragraph wrapped to the page's width.
    void paragraph(const QString& text, SheetTextStyle style) {
        const QRectF box =
            QFontMetricsF(SheetFont(style), &device_)
                .boundingRect(QRectF(page_.left(), 0, page_.width(), 1e9), Qt::TextWordWrap, text);
        reserve(box.height());
        layout_.texts.push_back({page_number_,
                                 QRectF(page_.left(), y_, page_.width(), box.height()), text, style,
                                 true});
        y_ += box.height();
    }

    int page() const { return page_number_; }
    double y() const { return y_; }
    const QRectF& pageArea() const { return page_; }

private:
    SheetLayout& layout_;
    const QPaintDevice& device_;
    QRectF page_;
    double y_;
    int page_number_ = 0;
};

} // namespace drimvale
