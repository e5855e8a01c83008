// SPDX-License-Identifier: MIT
// The antenna window: the last calculated design drawn to scale, its response around
// resonance, what the analysis says of it and, while the window is open, a full-wave check
// of it run in the background; and the antenna as built, as an analyser measured it. It
// follows the main window's reports and shows nothing stale: without a report to follow it
// says there is no calculation. The measurement stays through new calculations, analysed
// against each: it is the antenna being trimmed.
#pragma once

#include "design_analysis.h"
#include "fullwave_shown.h"
#include "measurement_analysis.h"
#include "response_plot.h"

#include <QWidget>

#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

class QComboBox;
class QDoubleSpinBox;
class QLabel;
class QLayout;
class QProgressBar;
class QPushButton;
class QStackedWidget;
class QTableWidget;
class QThread;

namespace drimvale {

class MeasurementPanel;
class PaintedView;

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
    // Where the full-wave check puts the antenna: the ground chosen, the height over it.
    fullwave::Surroundings chosenSurroundings() const;
    // Each choice set as a project file gives it, as if the user had made it; the height is
    // kept in free space, where it means nothing.
    void setBandwidthKind(BandwidthKind kind);
    void setTransmitPowerW(double watts);
    void setSurroundings(const fullwave::Surroundings& surroundings);

    // The measurement of the antenna as built, none before one is loaded or after it is
    // removed; and the turns really wound, none for the report's.
    const std::optional<LoadedMeasurement>& loadedMeasurement() const;
    void setLoadedMeasurement(std::optional<LoadedMeasurement> measurement);
    std::optional<double> builtTurns() const;
    void setBuiltTurns(std::optional<double> turns);
    // "Загрузить измерение…" and a file dropped onto the window: reads the file, or says why
    // it cannot and keeps the measurement there was.
    bool loadMeasurementFile(const QString& path);

    // The response plot as the window draws it now; nothing without a design.
    std::optional<ResponsePlotLayout> responsePlotLayout() const;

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
        std::optional<MeasurementAnalysis> measured; // against this design, when loaded
    };

    // Analyses the shown design for the chosen bandwidth definition and repaints.
    void refresh();
    ResponsePlotLayout plotLayout(const DrawingFrame& frame) const;

    // The plot with the choices above it: the bandwidth definition, the power, the
    // measurement.
    QLayout* createPlotColumn(QWidget* content);
    QWidget* createFullwaveSection(QWidget* parent);
    // Forgets the check of the shown design, stopping any run, and starts a new one if the
    // window is open (otherwise when it opens).
    void restartFullwave();
    void startFullwave();
    void cancelFullwave();
    void fullwaveFinished(std::uint64_t generation, const fullwave::FullwaveResult& result,
                          const fullwave::Surroundings& surroundings);
    void showFullwaveStatus(const QString& status, bool running);

    QStackedWidget* pages_ = nullptr;
    PaintedView* drawing_ = nullptr;
    PaintedView* plot_ = nullptr;
    QComboBox* bandwidthKind_ = nullptr;
    QDoubleSpinBox* transmitPower_ = nullptr; // W, for the verdict's operating figures
    QLabel* verdict_ = nullptr;
    MeasurementPanel* measurement_ = nullptr;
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
