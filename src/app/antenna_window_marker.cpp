// SPDX-License-Identifier: MIT
// The antenna window's marker on the measured trace: placed by a click, moved by the arrow
// keys, painted over the picture shown, and its reading.
#include "antenna_window.h"

#include "design_document.h"
#include "measurement_verdict.h"
#include "painted_view.h"

#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>

#include <algorithm>

namespace drimvale {

std::optional<std::size_t> AntennaWindow::measuredPointAt(QPointF at) const {
    const std::optional<LoadedMeasurement>& loaded = document_.choices().measurement;
    if (!document_.design() || !loaded)
        return std::nullopt;
    const std::vector<MeasuredPoint>& points = loaded->measurement.points;
    if (shownPicture() == ShownPicture::SmithChart) {
        const SmithChartLayout chart = smithChartLayout(plot_->frame());
        if (chart.traces.empty() || chart.traces.back().kind != SmithTraceKind::Measured)
            return std::nullopt;
        const QPolygonF& trace = chart.traces.back().points;
        const auto nearest =
            std::min_element(trace.begin(), trace.end(), [&](QPointF a, QPointF b) {
                return QLineF(a, at).length() < QLineF(b, at).length();
            });
        return std::size_t(nearest - trace.begin());
    }
    const FrequencyAxis axis = frequencyAxis(plot_->frame());
    const double mhz = axis.lowMhz + (at.x() - axis.plot.left()) / axis.plot.width() *
                                         (axis.highMhz - axis.lowMhz);
    const auto above =
        std::lower_bound(points.begin(), points.end(), mhz,
                         [](const MeasuredPoint& p, double f) { return p.frequencyMhz < f; });
    std::size_t i = std::size_t(above - points.begin());
    if (i == points.size() ||
        (i > 0 && mhz - points[i - 1].frequencyMhz < points[i].frequencyMhz - mhz))
        --i;
    return i;
}

bool AntennaWindow::eventFilter(QObject* watched, QEvent* event) {
    if (watched != plot_)
        return QWidget::eventFilter(watched, event);
    const std::optional<LoadedMeasurement>& loaded = document_.choices().measurement;
    if (event->type() == QEvent::MouseButtonPress) {
        auto* press = static_cast<QMouseEvent*>(event);
        if (press->button() == Qt::LeftButton) {
            marker_ = measuredPointAt(press->position());
            plot_->update();
        }
    } else if (event->type() == QEvent::KeyPress && marker_ && loaded) {
        const int key = static_cast<QKeyEvent*>(event)->key();
        if (key == Qt::Key_Left || key == Qt::Key_Right) {
            const std::size_t last = loaded->measurement.points.size() - 1;
            marker_ = key == Qt::Key_Left ? (*marker_ > 0 ? *marker_ - 1 : 0)
                                          : std::min(*marker_ + 1, last);
            plot_->update();
            return true;
        }
    }
    return QWidget::eventFilter(watched, event);
}

QString AntennaWindow::markerReadout() const {
    const std::optional<LoadedMeasurement>& loaded = document_.choices().measurement;
    if (!marker_ || !loaded || !document_.design() || *marker_ >= loaded->measurement.points.size())
        return {};
    return MeasuredPointText(loaded->measurement.points[*marker_],
                             document_.design()->decimalSeparator);
}

// A line across the plot at the marker's frequency, or a ring on the chart, and its reading
// in the top corner.
void AntennaWindow::paintMarker(QPainter& painter, const DrawingFrame& frame) const {
    const QString readout = markerReadout();
    if (readout.isEmpty())
        return;
    const MeasuredPoint& point = document_.choices().measurement->measurement.points[*marker_];
    painter.save();
    painter.setPen(QPen(Qt::black, 1, Qt::DashLine));
    painter.setBrush(Qt::NoBrush);
    QRectF inside = frame.area;
    if (shownPicture() == ShownPicture::SmithChart) {
        const SmithChartLayout chart = smithChartLayout(frame);
        if (point.impedance)
            painter.drawEllipse(chart.pointOf(*point.impedance), 0.5 * frame.textHeight,
                                0.5 * frame.textHeight);
        inside = QRectF(chart.centre.x() - chart.radius, chart.centre.y() + chart.radius,
                        2 * chart.radius, frame.textHeight);
    } else {
        const FrequencyAxis axis = frequencyAxis(frame);
        const double x = axis.plot.left() + (point.frequencyMhz - axis.lowMhz) /
                                                (axis.highMhz - axis.lowMhz) * axis.plot.width();
        painter.drawLine(QLineF(x, axis.plot.top(), x, axis.plot.bottom()));
        inside = axis.plot.adjusted(0.3 * frame.textHeight, 1.3 * frame.textHeight, 0, 0);
    }
    painter.setPen(Qt::black);
    painter.drawText(inside, Qt::AlignLeft | Qt::AlignTop | Qt::TextWordWrap, readout);
    painter.restore();
}

} // namespace drimvale
