// SPDX-License-Identifier: MIT
#include "feed_line_sweep.h"

#include "design_document.h"
#include "fullwave_background.h"
#include "painted_view.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QPushButton>
#include <QVBoxLayout>

#include <algorithm>
#include <cmath>

namespace drimvale {

namespace {

constexpr int LongestM = 20;

// The two curves against the length: the resonance on the left scale, the share (0-100 %)
// on the right one.
void paintSweep(QPainter& painter, const QRectF& area,
                const std::vector<FeedLineSweepPoint>& points) {
    const double line = painter.fontMetrics().lineSpacing();
    const QRectF plot = area.adjusted(4.5 * line, 0.6 * line, -3.5 * line, -2.4 * line);
    double low = 1e300, high = -1e300;
    for (const FeedLineSweepPoint& p : points)
        if (p.resonanceMhz) {
            low = std::min(low, *p.resonanceMhz);
            high = std::max(high, *p.resonanceMhz);
        }
    if (!(high >= low))
        return;
    const double margin = std::max(0.05 * (high - low), 0.01 * high);
    low -= margin;
    high += margin;
    auto x = [&](double m) { return plot.left() + plot.width() * m / LongestM; };
    auto yMhz = [&](double mhz) {
        return plot.bottom() - plot.height() * (mhz - low) / (high - low);
    };
    auto yShare = [&](double share) { return plot.bottom() - plot.height() * share / 100; };
    painter.setPen(Qt::black);
    painter.drawRect(plot);
    for (int m = 0; m <= LongestM; m += 5)
        painter.drawText(QRectF(x(m) - 2 * line, plot.bottom() + 0.2 * line, 4 * line, line),
                         Qt::AlignCenter, QString::number(m));
    painter.drawText(QRectF(plot.left(), plot.bottom() + 1.2 * line, plot.width(), line),
                     Qt::AlignCenter, QStringLiteral("длина фидера, м"));
    for (double mhz : {low + margin, high - margin})
        painter.drawText(QRectF(area.left(), yMhz(mhz) - line / 2, 4.3 * line, line),
                         Qt::AlignRight | Qt::AlignVCenter, QString::number(mhz, 'f', 2));
    for (int share : {0, 50, 100})
        painter.drawText(
            QRectF(plot.right() + 0.3 * line, yShare(share) - line / 2, 3 * line, line),
            Qt::AlignLeft | Qt::AlignVCenter, QStringLiteral("%1 %").arg(share));
    auto curve = [&](auto value, auto y, const QColor& colour) {
        QPolygonF polyline;
        for (const FeedLineSweepPoint& p : points)
            if (const std::optional<double> v = value(p))
                polyline << QPointF(x(p.lengthM), y(*v));
        painter.setPen(QPen(colour, 2));
        painter.drawPolyline(polyline);
    };
    curve([](const FeedLineSweepPoint& p) { return p.resonanceMhz; }, yMhz, QColor(0, 60, 160));
    curve([](const FeedLineSweepPoint& p) { return p.radiatedSharePercent; }, yShare,
          QColor(200, 90, 0));
}

} // namespace

FeedLineSweepPanel::FeedLineSweepPanel(DesignDocument& document, QWidget* parent)
    : QWidget(parent), document_(document) {
    run_ = new QPushButton(QStringLiteral("Фидер 0–20 м…"), this);
    run_->setToolTip(QStringLiteral("Резонанс и доля излучения оплётки при длине свободно "
                                    "висящего фидера от 0 до 20 м"));
    run_->setObjectName(QStringLiteral("feedLineSweepRun"));
    status_ = new QLabel(this);
    status_->setObjectName(QStringLiteral("feedLineSweepStatus"));
    // The plot in a small window of its own, so that the section keeps its room.
    plotWindow_ = new QWidget(this, Qt::Window);
    plotWindow_->setObjectName(QStringLiteral("feedLineSweepWindow"));
    plotWindow_->setWindowTitle(QStringLiteral("Фидер 0–20 м"));
    auto* legend = new QLabel(QStringLiteral("Синяя линия — резонанс с катушкой из отчёта, МГц "
                                             "(слева); оранжевая — доля излучения оплётки, % "
                                             "(справа; только в свободном пространстве)."),
                              plotWindow_);
    legend->setWordWrap(true);
    plot_ = new PaintedView(
        "feedLineSweepPlot",
        [this](QPainter& painter, const DrawingFrame& frame) {
            paintSweep(painter, frame.area, points_);
        },
        plotWindow_);
    plot_->setMinimumSize(30 * fontMetrics().averageCharWidth() + 8 * fontMetrics().lineSpacing(),
                          10 * fontMetrics().lineSpacing());
    plotWindow_->resize(36 * fontMetrics().lineSpacing(), 20 * fontMetrics().lineSpacing());
    auto* plotLayout = new QVBoxLayout(plotWindow_);
    plotLayout->addWidget(legend);
    plotLayout->addWidget(plot_, 1);
    auto* layout = new QHBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(run_);
    layout->addWidget(status_, 1);
    connect(run_, &QPushButton::clicked, this, &FeedLineSweepPanel::start);
    connect(&document_, &DesignDocument::designChanged, this, &FeedLineSweepPanel::cancel);
    connect(&document_, &DesignDocument::choicesChanged, this, &FeedLineSweepPanel::cancel);
}

FeedLineSweepPanel::~FeedLineSweepPanel() {
    if (cancel_)
        cancel_->cancel();
    pool_.waitForDone();
}

void FeedLineSweepPanel::cancel() {
    if (cancel_)
        cancel_->cancel();
    cancel_.reset();
    runs_.clear(); // their results no longer belong to what is shown
    points_.clear();
    left_ = 0;
    plotWindow_->hide();
    status_->clear();
    run_->setEnabled(true);
}

void FeedLineSweepPanel::start() {
    cancel();
    const std::optional<DocumentDesign>& design = document_.design();
    if (!design)
        return;
    cancel_ = std::make_shared<fullwave::CancelToken>();
    fullwave::Surroundings where = document_.choices().surroundingsOrFreeSpace();
    where.feedLine.end = fullwave::FeedLineEnd::Free;
    for (int m = 0; m <= LongestM; ++m) {
        where.feedLine.lengthM = m;
        points_.push_back({double(m), std::nullopt, std::nullopt});
        auto watcher = std::make_unique<QFutureWatcher<fullwave::FullwaveResult>>();
        const std::size_t index = runs_.size();
        connect(watcher.get(), &QFutureWatcherBase::finished, this,
                [this, index] { finishOne(index, runs_[index]->result()); });
        watcher->setFuture(fullwave::StartFullwaveCheck(pool_, QStringLiteral("фидер %1 м").arg(m),
                                                        design->inputs, design->results, where,
                                                        document_.engine(), cancel_));
        runs_.push_back(std::move(watcher));
    }
    left_ = runs_.size();
    run_->setEnabled(false);
    status_->setText(QStringLiteral("Идёт расчёт…"));
}

void FeedLineSweepPanel::finishOne(std::size_t index, const fullwave::FullwaveResult& result) {
    FeedLineSweepPoint& point = points_[index];
    point.resonanceMhz =
        point.lengthM > 0 ? result.feedLine.FeedLineResonance : result.figures.FullwaveResonance;
    point.radiatedSharePercent =
        point.lengthM > 0 ? result.feedLine.FeedLineRadiatedShare : std::optional<double>(0);
    if (--left_ > 0)
        return;
    run_->setEnabled(true);
    status_->clear();
    plotWindow_->show();
    plotWindow_->raise();
    plot_->update();
}

} // namespace drimvale
