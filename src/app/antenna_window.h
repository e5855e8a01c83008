// SPDX-License-Identifier: MIT
// The antenna window: the design document's design drawn to scale, its response around
// resonance, what the analysis says of it and, while the window is open, the full-wave check
// of it that the document runs in the background; and the antenna as built, as an analyser
// measured it. It edits the document's choices and shows what the document holds, nothing
// stale: without a design it says there is no calculation. The measurement stays through new
// calculations, analysed against each: it is the antenna being trimmed.
#pragma once

#include "response_plot.h"

#include <QWidget>

#include <optional>

class QComboBox;
class QDoubleSpinBox;
class QLabel;
class QLayout;
class QProgressBar;
class QPushButton;
class QStackedWidget;
class QTableWidget;

namespace drimvale {

class DesignDocument;
struct DocumentDesign;
namespace fullwave {
struct CompletedCheck;
}
class MeasurementPanel;
class PaintedView;

class AntennaWindow : public QWidget {
    Q_OBJECT

public:
    explicit AntennaWindow(DesignDocument& document, QWidget* parent = nullptr);
    ~AntennaWindow() override;

    DesignDocument& document() const { return document_; }
    // "Загрузить измерение…" and a file dropped onto the window: reads the file, or says why
    // it cannot and keeps the measurement there was.
    bool loadMeasurementFile(const QString& path);
    // The response plot as the window draws it now; nothing without a design.
    std::optional<ResponsePlotLayout> responsePlotLayout() const;

protected:
    void showEvent(QShowEvent* event) override;
    void hideEvent(QHideEvent* event) override;

private:
    ResponsePlotLayout plotLayout(const DrawingFrame& frame) const;
    // The title: the project's file and whether something is unsaved.
    void showProjectState();
    void showDesign();
    // The choices as the document holds them, in the widgets that edit them.
    void showChoices();
    void showAnalysis();

    // The choices the verdict below them follows: the bandwidth definition, the power, the
    // measurement and the turns it was wound with.
    QLayout* createChoices(QWidget* content);
    QWidget* createFullwaveSection(QWidget* parent);
    // The ground, height and feed line chosen in the section's widgets.
    void chooseSurroundings();
    QLayout* createFeedLineRow(QWidget* section);
    void showFeedLine(const fullwave::FeedLine& line);
    void showFullwave();
    void showFigures(const DocumentDesign& design, const fullwave::CompletedCheck& check);
    void showFullwaveStatus(const QString& status, bool running);

    DesignDocument& document_;
    QStackedWidget* pages_ = nullptr;
    PaintedView* drawing_ = nullptr;
    PaintedView* plot_ = nullptr;
    QComboBox* bandwidthKind_ = nullptr;
    QDoubleSpinBox* transmitPower_ = nullptr; // W, for the verdict's operating figures
    QLabel* verdict_ = nullptr;
    MeasurementPanel* measurement_ = nullptr;

    QComboBox* ground_ = nullptr;
    QDoubleSpinBox* height_ = nullptr;
    QDoubleSpinBox* feedLineLength_ = nullptr; // m; 0 for none
    QComboBox* feedLineEnd_ = nullptr;
    QComboBox* choke_ = nullptr; // its resistance, ohm
    QProgressBar* fullwaveBusy_ = nullptr;
    QLabel* fullwaveStatus_ = nullptr;
    QPushButton* cancelFullwave_ = nullptr;
    QPushButton* rerunFullwave_ = nullptr;
    QTableWidget* fullwaveFigures_ = nullptr;
};

} // namespace drimvale
