// SPDX-License-Identifier: MIT
// The antenna window's sweep of the feed line's length: on request, the full-wave check of
// the design shown with 0 to 20 m of free-hanging coax, one run a metre on a pool of its own,
// and a small plot of the resonance with the report's coil and the braid's share of the
// radiation against the length. A newer design or other surroundings cancel it.
#pragma once

#include "fullwave_check.h"
#include "nec_runner.h"

#include <QFutureWatcher>
#include <QThreadPool>
#include <QWidget>

#include <memory>
#include <optional>
#include <vector>

class QLabel;
class QPushButton;

namespace drimvale {

class DesignDocument;
class PaintedView;

// One length's figures; none where the check found none.
struct FeedLineSweepPoint {
    double lengthM;
    std::optional<double> resonanceMhz;
    std::optional<double> radiatedSharePercent;
};

class FeedLineSweepPanel : public QWidget {
    Q_OBJECT

public:
    FeedLineSweepPanel(DesignDocument& document, QWidget* parent);
    ~FeedLineSweepPanel() override;

    const std::vector<FeedLineSweepPoint>& points() const { return points_; }

private:
    void start();
    void cancel();
    void finishOne(std::size_t index, const fullwave::FullwaveResult& result);

    DesignDocument& document_;
    QPushButton* run_;
    QLabel* status_;
    QWidget* plotWindow_;
    PaintedView* plot_;
    QThreadPool pool_;
    std::shared_ptr<fullwave::CancelToken> cancel_;
    std::vector<std::unique_ptr<QFutureWatcher<fullwave::FullwaveResult>>> runs_;
    std::vector<FeedLineSweepPoint> points_;
    std::size_t left_ = 0;
};

} // namespace drimvale
