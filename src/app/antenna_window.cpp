// SPDX-License-Identifier: MIT
#include "antenna_window.h"

#include "antenna_painter.h"
#include "design_verdict.h"
#include "measurement_panel.h"
#include "narrow_combo_box.h"
#include "painted_view.h"
#include "window_placement.h"

#include <QComboBox>
#include <QDoubleSpinBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QScrollArea>
#include <QStackedWidget>
#include <QThread>
#include <QVBoxLayout>
#include <QtMath>

namespace drimvale {

namespace {

// Builds the antenna window and keeps its pictures and verdict in step with the design it was last
// given. showDesign puts the design into shown_, and refresh derives the analysis and the
// comparison with the measurement from it and from the current choices, writes the verdict and
// asks both views to repaint. The views read shown_ only while painting, so pictures and words
// come from the same state. A change of bandwidth definition, power or measurement goes through
// refresh alone, while a new design also restarts the background full-wave check. Opening the
// window starts a check that is waiting, and closing it stops one that is running.
const char* const WindowTitle = "Чертёж и характеристика антенны";
const char* const NoCalculation =
    "Нет расчёта.\nВведите данные в главном окне и нажмите «Рассчитать».";

// Gives one paragraph per line with no enclosing element, so that refresh can put the
// measurement's HTML in front of it. No lines give an empty string.
QString verdictHtml(const std::vector<VerdictLine>& lines) {
    QString html;
    for (const VerdictLine& line : lines) {
        // The label shows rich text, so an unescaped "<" in a sentence would be read as the start
        // of a tag. The text goes in by a single arg call, which does not look for place markers
        // inside what it inserts.
        const QString text = QString::fromStdString(line.text).toHtmlEscaped();
        // The words say it; the colour only points at it.
        html += line.tone == VerdictTone::Caution
                    ? QStringLiteral("<p style=\"color:#8a2a00\">%1</p>").arg(text)
                    : QStringLiteral("<p>%1</p>").arg(text);
    }
    return html;
}

// Of the screen's available area, what the window takes when it first opens.
constexpr double ScreenShare = 0.8;

} // namespace

// The helpers called from here create the widgets that refresh and the full-wave methods use
// without a null check, so both must have run before showNoDesign at the end.
AntennaWindow::AntennaWindow(fullwave::EngineOptions engine, QWidget* parent)
    : QWidget(parent, Qt::Window), engine_(std::move(engine)) {
    setObjectName(QStringLiteral("antennaWindow"));
    setWindowTitle(QString::fromUtf8(WindowTitle));

    auto* noCalculation = new QLabel(QString::fromUtf8(NoCalculation), this);
    noCalculation->setObjectName(QStringLiteral("noCalculation"));
    noCalculation->setAlignment(Qt::AlignCenter);

    auto* content = new QWidget(this);
    // The callback looks at shown_ at each painting, so after a change an update() is enough and
    // the view needs no copy of the design.
    drawing_ = new PaintedView(
        "drawing",
        [this](QPainter& painter, const DrawingFrame& frame) {
            if (shown_)
                PaintAntennaDrawing(painter, LayOutAntennaDrawing(shown_->inputs, shown_->results,
                                                                  shown_->decimalSeparator, frame));
        },
        content);
    // Goes through plotLayout, as responsePlotLayout does, so a layout asked for from outside is
    // computed the same way as the one painted. plotLayout dereferences shown_, hence the check
    // here.
    plot_ = new PaintedView(
        "responsePlot",
        [this](QPainter& painter, const DrawingFrame& frame) {
            if (shown_)
                PaintResponsePlot(painter, plotLayout(frame));
        },
        content);
    // The smallest panes in which every design's drawing keeps its labels apart and the plot
    // has room for all its curves, in lines of the window's text so that they follow the font
    // and the screen's scale.
    const double line = FrameOn(*this, {}, font()).textHeight;
    // Frame sizes are in text lines and are rounded up to whole pixels: a frame 30.5 lines wide at
    // a text height of 15 gives qCeil(457.5), a minimum of 458.
    for (const auto& [view, frame] :
         {std::pair{drawing_, SmallestDrawingFrame}, {plot_, SmallestPlotFrame}})
        view->setMinimumSize(qCeil(frame.width() * line), qCeil(frame.height() * line));

    verdict_ = new QLabel(content);
    verdict_->setObjectName(QStringLiteral("verdict"));
    verdict_->setWordWrap(true);
    // Set outright because the verdict is always HTML; by default a label guesses the format from
    // the text.
    verdict_->setTextFormat(Qt::RichText);
    verdict_->setTextInteractionFlags(Qt::TextSelectableByMouse);
    verdict_->setAlignment(Qt::AlignLeft | Qt::AlignTop);

    auto* pictures = new QHBoxLayout;
    pictures->addWidget(drawing_, 1);
    pictures->addLayout(createPlotColumn(content), 1);
    auto* words = new QHBoxLayout;
    // The verdict can outgrow the window: it scrolls rather than losing its last sentences.
    auto* verdictScroll = new QScrollArea(content);
    verdictScroll->setObjectName(QStringLiteral("verdictScroll"));
    // The label takes the scroll area's width, so its words wrap to the pane and the overflow goes
    // downwards.
    verdictScroll->setWidgetResizable(true);
    verdictScroll->setFrameShape(QFrame::NoFrame);
    verdictScroll->setWidget(verdict_);
    words->addWidget(verdictScroll, 1);
    words->addWidget(createFullwaveSection(content), 1);
    auto* contentLayout = new QVBoxLayout(content);
    contentLayout->addLayout(pictures, 1);
    contentLayout->addLayout(words, 1);

    pages_ = new QStackedWidget(this);
    // The order of adding fixes the page numbers: 0 is the notice shown by showNoDesign, 1 the
    // content shown by showDesign.
    pages_->addWidget(noCalculation);
    pages_->addWidget(content);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(pages_);

    SizeToScreenShare(this, ScreenShare);
    // Brings the window to its empty state through the same path as later, and must stay after the
    // pages and the full-wave section are built.
    showNoDesign();
}

AntennaWindow::~AntennaWindow() {
    // A run's thread may not outlive the window it reports to; cancelled, it ends at once.
    cancelFullwave();
    // Runs cancelled earlier may still be in the list, so each one is waited for. wait() processes
    // no events, so the queued finished handler cannot change the vector during this loop; a
    // thread it has already handled has left the list and is not deleted twice.
    for (QThread* thread : threads_) {
        thread->wait();
        delete thread;
    }
}

// The widgets belong to content; the returned layout has no parent until the caller adds it to its
// own.
QLayout* AntennaWindow::createPlotColumn(QWidget* content) {
    bandwidthKind_ = new QComboBox(content);
    bandwidthKind_->setObjectName(QStringLiteral("bandwidthKind"));
    NarrowWhenNeeded(bandwidthKind_);
    // Each item carries its kind as an integer, which bandwidthKind() casts back and
    // setBandwidthKind() searches for, so the order of the captions does not matter to them.
    for (const BandwidthDefinition& definition : BandwidthDefinitions)
        bandwidthKind_->addItem(QString::fromUtf8(definition.caption),
                                static_cast<int>(definition.kind));
    // Connected after filling, since the first item added to an empty combo box becomes current
    // and emits this signal.
    connect(bandwidthKind_, &QComboBox::currentIndexChanged, this, [this] { refresh(); });
    auto* kindLabel = new QLabel(QStringLiteral("Измеренная полоса взята"), content);
    kindLabel->setBuddy(bandwidthKind_);

    transmitPower_ = new QDoubleSpinBox(content);
    transmitPower_->setObjectName(QStringLiteral("transmitPower"));
    // Values set from code are clamped to this range too: setTransmitPowerW(0) leaves 0.1, so the
    // analysis never gets a power of zero.
    transmitPower_->setRange(0.1, 10000);
    transmitPower_->setDecimals(1);
    transmitPower_->setSuffix(QStringLiteral(" Вт"));
    transmitPower_->setValue(DefaultTransmitPowerW);
    transmitPower_->setToolTip(QStringLiteral(
        "Мощность передатчика для тока, напряжения на цилиндрах и потерь в катушке"));
    connect(transmitPower_, &QDoubleSpinBox::valueChanged, this, [this] { refresh(); });
    auto* powerLabel = new QLabel(QStringLiteral("Мощность"), content);
    powerLabel->setBuddy(transmitPower_);

    measurement_ = new MeasurementPanel(content);
    connect(measurement_, &MeasurementPanel::changed, this, [this] { refresh(); });
    // A measurement file dropped anywhere on the window loads, as the command does.
    setAcceptDrops(true);
    installEventFilter(measurement_);

    // Three short rows rather than two long ones: the window's smallest width, the drawing's
    // and the widest row's, fits an 800-pixel screen.
    auto* kindRow = new QHBoxLayout;
    kindRow->addWidget(kindLabel);
    kindRow->addWidget(bandwidthKind_, 1);
    auto* powerRow = new QHBoxLayout;
    powerRow->addWidget(powerLabel);
    powerRow->addWidget(transmitPower_);
    powerRow->addStretch(1);
    powerRow->addWidget(measurement_->turnsField());
    auto* plotColumn = new QVBoxLayout;
    plotColumn->addLayout(kindRow);
    plotColumn->addLayout(powerRow);
    plotColumn->addWidget(measurement_);
    plotColumn->addWidget(plot_, 1);
    return plotColumn;
}

void AntennaWindow::showDesign(const DesignInputs& inputs, const DesignResults& results,
                               const QString& decimalSeparator) {
    // The last three members start empty, so nothing of the previous design is carried over.
    // refresh fills the analysis and the measurement's comparison, fullwaveFinished the check.
    shown_ = Shown{inputs, results, decimalSeparator, {}, {}, {}};
    bandwidthKind_->setEnabled(inputs.MeasuredBandwidth > 0);
    refresh();
    pages_->setCurrentIndex(1);
    restartFullwave();
}

// shown_ is emptied first because restartFullwave decides by it: it stops any run and, finding no
// design, leaves none pending.
void AntennaWindow::showNoDesign() {
    shown_.reset();
    verdict_->clear();
    pages_->setCurrentIndex(0);
    restartFullwave();
}

void AntennaWindow::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    if (fullwavePending_)
        startFullwave();
}

void AntennaWindow::hideEvent(QHideEvent* event) {
    QWidget::hideEvent(event);
    // A closed window checks nothing; it checks the design again when it opens.
    if (running_ && !isVisible()) {
        cancelFullwave();
        fullwavePending_ = true;
    }
}

BandwidthKind AntennaWindow::bandwidthKind() const {
    return static_cast<BandwidthKind>(bandwidthKind_->currentData().toInt());
}

double AntennaWindow::transmitPowerW() const {
    return transmitPower_->value();
}

// The kind must be one of BandwidthDefinitions, as findData gives -1 for any other and the box is
// left with no current item. A real change reaches refresh through the box's signal.
void AntennaWindow::setBandwidthKind(BandwidthKind kind) {
    bandwidthKind_->setCurrentIndex(bandwidthKind_->findData(static_cast<int>(kind)));
}

void AntennaWindow::setTransmitPowerW(double watts) {
    transmitPower_->setValue(watts);
}

const std::optional<LoadedMeasurement>& AntennaWindow::loadedMeasurement() const {
    return measurement_->measurement();
}

void AntennaWindow::setLoadedMeasurement(std::optional<LoadedMeasurement> measurement) {
    measurement_->setMeasurement(std::move(measurement));
}

std::optional<double> AntennaWindow::builtTurns() const {
    return measurement_->builtTurns();
}

void AntennaWindow::setBuiltTurns(std::optional<double> turns) {
    measurement_->setBuiltTurns(turns);
}

bool AntennaWindow::loadMeasurementFile(const QString& path) {
    return measurement_->loadFile(path);
}

// Needs a design in shown_. An absent check or measurement is passed as a null pointer, and the
// measured pointer refers to a local that lives only until this method returns.
ResponsePlotLayout AntennaWindow::plotLayout(const DrawingFrame& frame) const {
    const std::optional<LoadedMeasurement>& loaded = loadedMeasurement();
    std::optional<PlottedMeasurement> measured;
    if (loaded && shown_->measured)
        measured.emplace(PlottedMeasurement{*loaded, *shown_->measured});
    return LayOutResponsePlot(
        shown_->inputs, shown_->results, shown_->analysis, shown_->decimalSeparator, frame,
        shown_->fullwave ? &*shown_->fullwave : nullptr, measured ? &*measured : nullptr);
}

std::optional<ResponsePlotLayout> AntennaWindow::responsePlotLayout() const {
    if (!shown_)
        return std::nullopt;
    return plotLayout(plot_->frame());
}

// Without a design it does nothing; choices made meanwhile stay in their widgets and are read when
// showDesign calls this again.
void AntennaWindow::refresh() {
    if (!shown_)
        return;
    const BandwidthKind kind = bandwidthKind();
    const std::string separator = shown_->decimalSeparator.toStdString();
    shown_->analysis = AnalyseDesign(shown_->inputs, shown_->results, kind, transmitPowerW());
    // The measurement first: it is what the builder acts on, the trim advice last in it.
    QString verdict;
    // Cleared first, so that removing the measurement also takes its comparison out of the verdict
    // and the plot.
    shown_->measured.reset();
    if (const std::optional<LoadedMeasurement>& loaded = loadedMeasurement()) {
        const BuiltDesign built{shown_->inputs, shown_->results, builtTurns()};
        shown_->measured = AnalyseMeasurement(loaded->measurement, built);
        verdict =
            MeasurementVerdictHtml(*loaded, *shown_->measured, built, shown_->decimalSeparator) +
            QStringLiteral("<hr>");
    }
    verdict += verdictHtml(
        DesignVerdict(shown_->inputs, shown_->results, shown_->analysis, kind, separator));
    verdict_->setText(verdict);
    drawing_->update();
    plot_->update();
}

} // namespace drimvale
