// SPDX-License-Identifier: MIT
// The antenna window's analyser: a NanoVNA on a serial port, connected, swept once or
// continuously around where the antenna should resonate, each sweep the design's measurement.
// The device is driven on a thread of its own; the window stays responsive, and a sweep can be
// stopped.
#pragma once

#include "analyser_link.h"

#include <QWidget>

class QAction;
class QComboBox;
class QDoubleSpinBox;
class QFileDialog;
class QLabel;
class QProgressBar;
class QPushButton;
class QSpinBox;

namespace drimvale {

class DesignDocument;
class ElidedLabel;

class AnalyserPanel : public QWidget {
    Q_OBJECT

public:
    explicit AnalyserPanel(DesignDocument& document, AnalyserTimeouts timeouts = {},
                           QWidget* parent = nullptr);

    const AnalyserLink& link() const { return link_; }

protected:
    void hideEvent(QHideEvent* event) override;

private:
    void createRangeButton();
    void followLinkAndDesign();
    void fillPorts();
    // Around the check's resonance, or F, three of the model's 2:1 bands wide; unless the
    // builder chose the range for this design.
    void setRangeAroundTheDesign();
    // The range on its button.
    void showRange();
    void toggleConnection();
    void sweepOrStop();
    void sweepAgain();
    void showConnected(const AnalyserIdentity& identity);
    void showSweep(const std::vector<MeasuredReflection>& sweep);
    void showFailure(const QString& message);
    void saveSweep();
    void showState();

    DesignDocument& document_;
    AnalyserLink link_;
    QComboBox* port_ = nullptr;
    QPushButton* connect_ = nullptr;
    QAction* save_ = nullptr;
    QPushButton* range_ = nullptr;
    ElidedLabel* device_ = nullptr;
    QDoubleSpinBox* start_ = nullptr;
    QDoubleSpinBox* stop_ = nullptr;
    QSpinBox* points_ = nullptr;
    QPushButton* single_ = nullptr;
    QPushButton* continuous_ = nullptr;
    QProgressBar* progress_ = nullptr;
    QFileDialog* saveDialog_ = nullptr; // made on first use
    AnalyserIdentity identity_;
    std::vector<MeasuredReflection> lastSweep_;
    bool rangeChosen_ = false; // by the builder, for this design
};

} // namespace drimvale
