// SPDX-License-Identifier: MIT
// The antenna window: the design document's design drawn to scale, its response around
// resonance, what the analysis says of it and, while the window is open, the full-wave check
// of it that the document runs in the background; and the antenna as built, as an analyser
// measured it. It edits the document's choices and shows what the document holds, nothing
// stale: without a design it says there is no calculation. The measurement stays through new
// calculations, analysed against each: it is the antenna being trimmed.
#pragma once

#include "antenna_to_match.h"
#include "frequency_plot.h"
#include "matching_schematic.h"
#include "response_plot.h"
#include "smith_chart.h"

#include <QFont>
#include <QWidget>

#include <optional>

class QComboBox;
class QDoubleSpinBox;
class QLabel;
class QLayout;
class QActionGroup;
class QProgressBar;
class QPushButton;
class QStackedWidget;
class QTabBar;
class QTableWidget;

namespace drimvale {

class DesignDocument;
struct DocumentDesign;
namespace fullwave {
struct CompletedCheck;
struct CoilToWind;
} // namespace fullwave
class MeasurementPanel;
class PaintedView;

class AntennaWindow : public QWidget {
    Q_OBJECT

public:
    // A row of the matching table: a network and what it matches, the antenna or, after a
    // broadband transformer, what the transformer makes of it.
    struct MatchingRow {
        const LNetwork* network;
        Ohms load;
        int turnsRatio = 0;     // the transformer's before it; 0 for none
        std::size_t number = 1; // as the sheet and the tool number it, after the transformer's
    };

    explicit AntennaWindow(DesignDocument& document, QWidget* parent = nullptr);
    ~AntennaWindow() override;

    DesignDocument& document() const { return document_; }
    // "Загрузить измерение…" and a file dropped onto the window: reads the file, or says why
    // it cannot and keeps the measurement there was.
    bool loadMeasurementFile(const QString& path);
    // The response plot as the window draws it now; nothing without a design.
    std::optional<ResponsePlotLayout> responsePlotLayout() const;
    // The Smith chart the views' tab or the plot's menu shows in its place; nothing without a
    // design.
    std::optional<SmithChartLayout> smithChartLayout() const;
    // R and X, or the return loss, as its tab or the plot's menu shows it; nothing without a
    // design.
    std::optional<FrequencyPlotLayout> frequencyPlotLayout() const;
    // The schematic of the matching network chosen in the table as its page draws it now, and
    // the font it is drawn in; nothing without a design.
    struct FittedSchematic {
        MatchingSchematicLayout layout;
        QFont font;
    };
    std::optional<FittedSchematic> matchingSchematic() const;
    // What the marker on the measured trace reads; empty where there is none. A click on the
    // plot or the chart puts it on the nearest measured point, the arrow keys move it.
    QString markerReadout() const;

protected:
    void showEvent(QShowEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;
    void hideEvent(QHideEvent* event) override;

private:
    ResponsePlotLayout plotLayout(const DrawingFrame& frame) const;
    // The coil the drawing and the verdict tell the builder to wind, by the check if there is
    // one.
    fullwave::CoilToWind coilToWind(const DocumentDesign& design) const;
    // The design as the measured antenna was built, the turns wound by default the coil's.
    BuiltDesign builtDesign(const DocumentDesign& design) const;
    SmithChartLayout smithChartLayout(const DrawingFrame& frame) const;
    // What the plot's place shows, in the order of the views' tabs and the plot's menu: the
    // pictures on the plot, the matching networks on a page of their own.
    enum class ShownPicture { Vswr, SmithChart, ResistanceReactance, ReturnLoss, MatchingNetworks };
    ShownPicture shownPicture() const;
    FrequencyPlotLayout frequencyPlotLayout(const DrawingFrame& frame) const;
    // The views' tabs over the plot's place, laid in the window's top margin.
    QWidget* createViews(QWidget* content);
    // The picture the tab chosen shows on the plot.
    void paintPicture(QPainter& painter, const DrawingFrame& frame) const;
    void showView(int index);
    // Z0, the networks' table and the schematic of the row chosen.
    QWidget* createMatchingPage(QWidget* parent);
    // The networks that match the antenna to the line and at the power chosen, in the table.
    void showMatching();
    void showChosenNetwork();
    std::optional<MatchingRow> chosenMatchingRow() const;
    MatchingSchematicLayout matchingSchematicLayout(const DrawingFrame& frame) const;
    FittedSchematic fittedMatchingSchematic() const;
    // The box and frequency range of the picture against frequency shown now.
    struct FrequencyAxis {
        QRectF plot;
        double lowMhz = 0;
        double highMhz = 0;
    };
    FrequencyAxis frequencyAxis(const DrawingFrame& frame) const;
    // The measured point nearest `at` on the plot or the chart as shown now.
    std::optional<std::size_t> measuredPointAt(QPointF at) const;
    void paintMarker(QPainter& painter, const DrawingFrame& frame) const;
    // Which VSWR the plot shows, on which scale, chosen in its menu.
    void addPlotViewActions();
    VswrView vswrView() const;
    // The title: the project's file and whether something is unsaved.
    void showProjectState();
    void showDesign();
    // The choices as the document holds them, in the widgets that edit them.
    void showChoices();
    void showAnalysis();

    // The choices the verdict below them follows: the bandwidth definition, the power, the
    // measurement and the turns it was wound with.
    QLayout* createChoices(QWidget* content);
    // What is said of the design, in a scroll area: it can outgrow the window.
    QWidget* createVerdict(QWidget* content);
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
    QTabBar* views_ = nullptr;            // ShownPicture's
    QStackedWidget* viewPages_ = nullptr; // the plot, the matching page
    QComboBox* bandwidthKind_ = nullptr;
    QActionGroup* shownPicture_ = nullptr; // the menu's, following the tabs
    std::optional<std::size_t> marker_;    // a point of the measurement
    QActionGroup* vswrReference_ = nullptr;
    QActionGroup* vswrScale_ = nullptr;
    QDoubleSpinBox* transmitPower_ = nullptr; // W, for the verdict's operating figures
    QLabel* verdict_ = nullptr;
    MeasurementPanel* measurement_ = nullptr;
    std::optional<AntennaMatching> matching_; // as the analysis shown was matched
    QDoubleSpinBox* matchingZ0_ = nullptr;
    QTableWidget* matchingTable_ = nullptr;
    QLabel* transformerNote_ = nullptr; // what a transformer row's schematic is of
    PaintedView* matchingSchematic_ = nullptr;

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
