// SPDX-License-Identifier: MIT
// The antenna window: the last calculated design drawn to scale, its response around
// resonance, what the analysis says of it and, while the window is open, a full-wave check
// of it run in the background. It follows the main window's reports and shows nothing
// stale: without a report to follow it says there is no calculation.
#pragma once

#include "design_analysis.h"
#include "fullwave_shown.h"

#include <QWidget>

#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

class QComboBox;
class QDoubleSpinBox;
class QLabel;
class QProgressBar;
class QPushButton;
class QStackedWidget;
class QTableWidget;
class QThread;

namespace drimvale {

class AntennaWindow : public QWidget {
    Q_OBJECT

public:
    // `engine`: how the full-wave check runs the NEC-2 engine.
    explicit AntennaWindow(fullwave::EngineOptions engine = {}, QWidget* parent = nullptr);
    ~AntennaWindow() override;

    // The design whose report was just written, its figures with the report's separator.
    void showDesign(const DesignInputs& inputs, const DesignResults& results,
                    const QString& decimalSeparator);
    // No report to follow: before the first calculation, or after one that stopped.
    void showNoDesign();
    bool showsDesign() const { return shown_.has_value(); }
    // How the user says the measured bandwidth was taken.
    BandwidthKind bandwidthKind() const;
    // The transmit power the verdict's operating figures are for, W.
    double transmitPowerW() const;
    // The full-wave check of the shown design, once it has finished; none before.
    const std::optional<fullwave::FullwaveShown>& fullwaveCheck() const;

protected:
    void showEvent(QShowEvent* event) override;
    void hideEvent(QHideEvent* event) override;

private:
    struct Shown {
        DesignInputs inputs;
        DesignResults results;
        QString decimalSeparator;
        DesignAnalysis analysis;
        std::optional<fullwave::FullwaveShown> fullwave;
    };

    // Analyses the shown design for the chosen bandwidth definition and repaints.
    void refresh();

    QWidget* createFullwaveSection(QWidget* parent);
    // Forgets the check of the shown design, stopping any run, and starts a new one if the
    // window is open (otherwise when it opens).
    void restartFullwave();
    void startFullwave();
    void cancelFullwave();
    void fullwaveFinished(std::uint64_t generation, const fullwave::FullwaveResult& result,
                          const fullwave::Surroundings& surroundings);
    void showFullwaveStatus(const QString& status, bool running);
    fullwave::Surroundings chosenSurroundings() const;

    QStackedWidget* pages_ = nullptr;
    QWidget* drawing_ = nullptr;
    QWidget* plot_ = nullptr;
    QComboBox* bandwidthKind_ = nullptr;
    QDoubleSpinBox* transmitPower_ = nullptr; // W, for the verdict's operating figures
    QLabel* verdict_ = nullptr;
    std::optional<Shown> shown_; // what the window shows, kept for repainting

    fullwave::EngineOptions engine_;
    QComboBox* ground_ = nullptr;
    QDoubleSpinBox* height_ = nullptr;
    QProgressBar* fullwaveBusy_ = nullptr;
    QLabel* fullwaveStatus_ = nullptr;
    QPushButton* cancelFullwave_ = nullptr;
    QPushButton* rerunFullwave_ = nullptr;
    QTableWidget* fullwaveFigures_ = nullptr;
    // Counts the designs and surroundings checks were asked for: a finished run whose count
    // is not the latest belongs to something no longer shown.
    std::uint64_t fullwaveGeneration_ = 0;
    bool fullwavePending_ = false; // wanted once the window opens
    // The cancel of the run whose result is awaited; shared with its thread, which may
    // outlive the window's interest in it.
    std::shared_ptr<fullwave::CancelToken> running_;
    std::vector<QThread*> threads_; // every run not yet ended, cancelled ones too
};

} // namespace drimvale
