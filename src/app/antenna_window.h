// SPDX-License-Identifier: MIT
// The antenna window: the last calculated design drawn to scale, its response around
// resonance and what the analysis says of it. It follows the main window's reports and shows
// nothing stale: without a report to follow it says there is no calculation.
#pragma once

#include "design_analysis.h"

#include <QWidget>

#include <optional>

class QComboBox;
class QLabel;
class QStackedWidget;

namespace drimvale {

class AntennaWindow : public QWidget {
    Q_OBJECT

public:
    explicit AntennaWindow(QWidget* parent = nullptr);

    // The design whose report was just written, its figures with the report's separator.
    void showDesign(const DesignInputs& inputs, const DesignResults& results,
                    const QString& decimalSeparator);
    // No report to follow: before the first calculation, or after one that stopped.
    void showNoDesign();
    bool showsDesign() const { return shown_.has_value(); }
    // How the user says the measured bandwidth was taken.
    BandwidthKind bandwidthKind() const;

private:
    struct Shown {
        DesignInputs inputs;
        DesignResults results;
        QString decimalSeparator;
        DesignAnalysis analysis;
    };

    // Analyses the shown design for the chosen bandwidth definition and repaints.
    void refresh();

    QStackedWidget* pages_ = nullptr;
    QWidget* drawing_ = nullptr;
    QWidget* plot_ = nullptr;
    QComboBox* bandwidthKind_ = nullptr;
    QLabel* verdict_ = nullptr;
    std::optional<Shown> shown_; // what the window shows, kept for repainting
};

} // namespace drimvale
