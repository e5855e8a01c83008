// SPDX-License-Identifier: MIT
#include "antenna_window.h"

#include "analyser_panel.h"
#include "antenna_painter.h"
#include "antenna_to_match.h"
#include "coil_to_wind.h"
#include "design_document.h"
#include "design_verdict.h"
#include "fullwave_verdict.h"
#include "measurement_panel.h"
#include "measurement_verdict.h"
#include "painted_view.h"
#include "project_note_field.h"
#include "window_placement.h"

#include <QComboBox>
#include <QDoubleSpinBox>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QScrollArea>
#include <QSignalBlocker>
#include <QStackedWidget>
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

// What the antenna is matched to and how many networks do it; the table on their tab has them.
QString matchingHtml(const AntennaMatching& matching, const QString& decimalSeparator) {
    const std::size_t count = matching.networks.size() +
                              (matching.transformer ? matching.transformer->networks.size() : 0);
    return QStringLiteral("<p><b>%1.</b> Согласующих цепочек: %2, с деталями и напряжениями на "
                          "них — на вкладке «Согласование».</p><hr>")
        .arg(QString::fromStdString(MatchingHeading(matching, decimalSeparator.toStdString()))
                 .toHtmlEscaped())
        .arg(count);
}

// Of the screen's available area, what the window takes when it first opens.
constexpr double ScreenShare = 0.8;

} // namespace

AntennaWindow::AntennaWindow(DesignDocument& document, QWidget* parent)
    : QWidget(parent, Qt::Window), document_(document) {
    setObjectName(QStringLiteral("antennaWindow"));

    auto* noCalculation = new QLabel(QString::fromUtf8(NoCalculation), this);
    noCalculation->setObjectName(QStringLiteral("noCalculation"));
    noCalculation->setAlignment(Qt::AlignCenter);

    auto* content = new QWidget(this);
    drawing_ = new PaintedView(
        "drawing",
        [this](QPainter& painter, const DrawingFrame& frame) {
            if (const std::optional<DocumentDesign>& design = document_.design())
                PaintAntennaDrawing(painter, LayOutAntennaDrawing(design->inputs, design->results,
                                                                  coilToWind(*design),
                                                                  design->decimalSeparator, frame));
        },
        content);
    plot_ = new PaintedView(
        "responsePlot",
        [this](QPainter& painter, const DrawingFrame& frame) { paintPicture(painter, frame); },
        content);
    // The smallest panes in which every design's drawing keeps its labels apart and the plot
    // has room for all its curves, in lines of the window's text so that they follow the font
    // and the screen's scale.
    const double line = FrameOn(*this, {}, font()).textHeight;
    for (const auto& [view, frame] :
         {std::pair{drawing_, SmallestDrawingFrame}, {plot_, SmallestPlotFrame}})
        view->setMinimumSize(qCeil(frame.width() * line), qCeil(frame.height() * line));
    plot_->setFocusPolicy(Qt::ClickFocus); // for the marker's arrow keys
    plot_->installEventFilter(this);

    // The antenna, the choices and what is said of it on the left; its response on the
    // right, the plot taking the larger share of the height and all that the full-wave
    // figures, once every row shows, leave.
    auto* antenna = new QVBoxLayout;
    antenna->addWidget(drawing_, 1);
    antenna->addLayout(createChoices(content));
    antenna->addWidget(createVerdict(content), 1);
    // The note under the verdict, which scrolls to make room for it.
    antenna->addWidget(CreateProjectNoteField(document_, content));
    auto* response = new QVBoxLayout;
    response->addWidget(createViews(content), 3);
    response->addWidget(createFullwaveSection(content), 2);
    auto* columns = new QHBoxLayout;
    columns->addLayout(antenna, 1);
    columns->addLayout(response, 1);
    auto* contentLayout = new QVBoxLayout(content);
    // The views' tabs in the top margin over the response: the window has no row to spare at
    // its smallest size, and the antenna's column, the taller, keeps its margin.
    const QMargins margins = contentLayout->contentsMargins();
    contentLayout->setContentsMargins(margins.left(), 0, margins.right(), margins.bottom());
    antenna->setContentsMargins(0, margins.top(), 0, 0);
    contentLayout->addLayout(columns, 1);
    // The analyser across both, under the measurement's row.
    contentLayout->addWidget(new AnalyserPanel(document_, {}, content));

    pages_ = new QStackedWidget(this);
    pages_->addWidget(noCalculation);
    pages_->addWidget(content);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(pages_);

    SizeToScreenShare(this, ScreenShare);
    connect(&document_, &DesignDocument::designChanged, this, &AntennaWindow::showDesign);
    connect(&document_, &DesignDocument::choicesChanged, this, &AntennaWindow::showChoices);
    connect(&document_, &DesignDocument::analysisChanged, this, &AntennaWindow::showAnalysis);
    connect(&document_, &DesignDocument::fullwaveChanged, this, &AntennaWindow::showFullwave);
    connect(&document_, &DesignDocument::projectStateChanged, this,
            &AntennaWindow::showProjectState);
    showProjectState();
    showDesign();
    showChoices();
    showAnalysis();
    showFullwave();
}

AntennaWindow::~AntennaWindow() {
    // No window, no check: one still running is stopped.
    document_.setFullwaveWanted(false);
}

QWidget* AntennaWindow::createVerdict(QWidget* content) {
    verdict_ = new QLabel(content);
    verdict_->setObjectName(QStringLiteral("verdict"));
    verdict_->setWordWrap(true);
    verdict_->setTextFormat(Qt::RichText);
    verdict_->setTextInteractionFlags(Qt::TextSelectableByMouse);
    verdict_->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    // The verdict can outgrow the window: it scrolls rather than losing its last sentences.
    auto* verdictScroll = new QScrollArea(content);
    verdictScroll->setObjectName(QStringLiteral("verdictScroll"));
    verdictScroll->setWidgetResizable(true);
    verdictScroll->setFrameShape(QFrame::NoFrame);
    verdictScroll->setWidget(verdict_);
    return verdictScroll;
}

QLayout* AntennaWindow::createChoices(QWidget* content) {
    bandwidthKind_ = new QComboBox(content);
    bandwidthKind_->setObjectName(QStringLiteral("bandwidthKind"));
    for (const BandwidthDefinition& definition : BandwidthDefinitions)
        bandwidthKind_->addItem(QString::fromUtf8(definition.caption),
                                static_cast<int>(definition.kind));
    connect(bandwidthKind_, &QComboBox::currentIndexChanged, this, [this] {
        document_.setBandwidthKind(
            static_cast<BandwidthKind>(bandwidthKind_->currentData().toInt()));
    });
    auto* kindLabel = new QLabel(QStringLiteral("Измеренная полоса взята"), content);
    kindLabel->setBuddy(bandwidthKind_);

    transmitPower_ = new QDoubleSpinBox(content);
    transmitPower_->setObjectName(QStringLiteral("transmitPower"));
    transmitPower_->setRange(0.1, 10000);
    transmitPower_->setDecimals(1);
    transmitPower_->setSuffix(QStringLiteral(" Вт"));
    transmitPower_->setValue(DefaultTransmitPowerW);
    transmitPower_->setToolTip(QStringLiteral(
        "Мощность передатчика для тока, напряжения на цилиндрах и потерь в катушке"));
    connect(transmitPower_, &QDoubleSpinBox::valueChanged, &document_,
            &DesignDocument::setTransmitPowerW);
    auto* powerLabel = new QLabel(QStringLiteral("Мощность"), content);
    powerLabel->setBuddy(transmitPower_);

    measurement_ = new MeasurementPanel(document_, content);
    // A measurement file dropped anywhere on the window loads, as the command does.
    setAcceptDrops(true);
    installEventFilter(measurement_);

    // Short rows, the definitions' box under its caption: the window's smallest width, the
    // plot's and the widest row's, fits an 800-pixel screen.
    auto* powerRow = new QHBoxLayout;
    powerRow->addWidget(powerLabel);
    powerRow->addWidget(transmitPower_);
    powerRow->addStretch(1);
    powerRow->addWidget(measurement_->turnsField());
    auto* choices = new QVBoxLayout;
    choices->addWidget(kindLabel);
    choices->addWidget(bandwidthKind_);
    choices->addLayout(powerRow);
    choices->addWidget(measurement_);
    return choices;
}

void AntennaWindow::showProjectState() {
    // The open project's name first, as desktop windows name their documents; Qt puts the
    // mark of unsaved changes in place of "[*]".
    const QString& file = document_.projectFile();
    const QString title = QString::fromUtf8(WindowTitle);
    setWindowTitle(file.isEmpty()
                       ? title + QStringLiteral("[*]")
                       : QStringLiteral("%1[*] — %2").arg(QFileInfo(file).fileName(), title));
    setWindowModified(document_.isModified());
}

void AntennaWindow::showDesign() {
    const std::optional<DocumentDesign>& design = document_.design();
    if (design)
        bandwidthKind_->setEnabled(design->inputs.MeasuredBandwidth > 0);
    pages_->setCurrentIndex(design ? 1 : 0);
    drawing_->update();
}

void AntennaWindow::showChoices() {
    // The document holds the choice; the widget shows it without choosing it again.
    const DesignChoices& choices = document_.choices();
    const QSignalBlocker kindBlocker(bandwidthKind_);
    bandwidthKind_->setCurrentIndex(
        bandwidthKind_->findData(static_cast<int>(choices.bandwidthKind)));
    const QSignalBlocker powerBlocker(transmitPower_);
    transmitPower_->setValue(choices.transmitPowerW);
    const QSignalBlocker z0Blocker(matchingZ0_);
    matchingZ0_->setValue(choices.matchingZ0Ohm);
    const fullwave::Surroundings where = choices.surroundingsOrFreeSpace();
    const QSignalBlocker groundBlocker(ground_);
    ground_->setCurrentIndex(ground_->findData(static_cast<int>(where.ground)));
    // The height is kept in free space, where it means nothing.
    const QSignalBlocker heightBlocker(height_);
    if (where.ground != fullwave::Ground::FreeSpace)
        height_->setValue(where.heightM);
    height_->setEnabled(where.ground != fullwave::Ground::FreeSpace);
    showFeedLine(where.feedLine);
}

void AntennaWindow::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    document_.setFullwaveWanted(true);
}

void AntennaWindow::hideEvent(QHideEvent* event) {
    QWidget::hideEvent(event);
    // A closed window checks nothing; it checks the design again when it opens.
    if (!isVisible())
        document_.setFullwaveWanted(false);
}

bool AntennaWindow::loadMeasurementFile(const QString& path) {
    return measurement_->loadFile(path);
}

ResponsePlotLayout AntennaWindow::plotLayout(const DrawingFrame& frame) const {
    const DocumentDesign& design = *document_.design();
    const std::optional<LoadedMeasurement>& loaded = document_.choices().measurement;
    std::optional<PlottedMeasurement> measured;
    if (loaded && design.measured)
        measured.emplace(PlottedMeasurement{*loaded, *design.measured});
    const std::optional<fullwave::CompletedCheck>& check = document_.fullwaveCheck();
    return LayOutResponsePlot(design.inputs, design.results, design.analysis,
                              design.decimalSeparator, frame, check ? &*check : nullptr,
                              measured ? &*measured : nullptr, vswrView());
}

FrequencyPlotLayout AntennaWindow::frequencyPlotLayout(const DrawingFrame& frame) const {
    const DocumentDesign& design = *document_.design();
    const std::optional<LoadedMeasurement>& loaded = document_.choices().measurement;
    const std::optional<fullwave::CompletedCheck>& check = document_.fullwaveCheck();
    return LayOutFrequencyPlot(shownPicture() == ShownPicture::ReturnLoss
                                   ? FrequencyPlotKind::ReturnLoss
                                   : FrequencyPlotKind::ResistanceReactance,
                               design.inputs, design.results, design.decimalSeparator, frame,
                               loaded ? &*loaded : nullptr, check ? &*check : nullptr);
}

AntennaWindow::FrequencyAxis AntennaWindow::frequencyAxis(const DrawingFrame& frame) const {
    if (shownPicture() == ShownPicture::Vswr) {
        const ResponsePlotLayout plot = plotLayout(frame);
        return {plot.plot, plot.lowMhz, plot.highMhz};
    }
    const FrequencyPlotLayout plot = frequencyPlotLayout(frame);
    return {plot.plot, plot.lowMhz, plot.highMhz};
}

SmithChartLayout AntennaWindow::smithChartLayout(const DrawingFrame& frame) const {
    const DocumentDesign& design = *document_.design();
    const std::optional<LoadedMeasurement>& loaded = document_.choices().measurement;
    const std::optional<fullwave::CompletedCheck>& check = document_.fullwaveCheck();
    return LayOutSmithChart(design.inputs, design.results, design.decimalSeparator, frame,
                            check ? &*check : nullptr, loaded ? &*loaded : nullptr);
}

std::optional<SmithChartLayout> AntennaWindow::smithChartLayout() const {
    if (!document_.design())
        return std::nullopt;
    return smithChartLayout(plot_->frame());
}

std::optional<FrequencyPlotLayout> AntennaWindow::frequencyPlotLayout() const {
    if (!document_.design())
        return std::nullopt;
    return frequencyPlotLayout(plot_->frame());
}

fullwave::CoilToWind AntennaWindow::coilToWind(const DocumentDesign& design) const {
    const std::optional<fullwave::CompletedCheck>& check = document_.fullwaveCheck();
    return fullwave::CoilToWindOf(design.inputs, design.results, check ? &*check : nullptr);
}

BuiltDesign AntennaWindow::builtDesign(const DocumentDesign& design) const {
    const std::optional<fullwave::CompletedCheck>& check = document_.fullwaveCheck();
    return BuiltDesignOf(design.inputs, design.results, document_.choices().builtTurns,
                         check ? &*check : nullptr);
}

std::optional<ResponsePlotLayout> AntennaWindow::responsePlotLayout() const {
    if (!document_.design())
        return std::nullopt;
    return plotLayout(plot_->frame());
}

void AntennaWindow::showAnalysis() {
    // A new measurement, or none: the marker was on the old one.
    if (!document_.choices().measurement ||
        (marker_ && *marker_ >= document_.choices().measurement->measurement.points.size()))
        marker_.reset();
    const std::optional<DocumentDesign>& design = document_.design();
    const DesignChoices& choices = document_.choices();
    const std::optional<fullwave::CompletedCheck>& check = document_.fullwaveCheck();
    matching_ =
        design ? MatchDesign(design->inputs, design->results, check ? &*check : nullptr,
                             choices.measurement, choices.matchingZ0Ohm, choices.transmitPowerW)
               : std::nullopt;
    showMatching();
    if (!design) {
        verdict_->clear();
        return;
    }
    // The measurement first: it is what the builder acts on, the trim advice last in it.
    QString verdict;
    if (choices.measurement && design->measured)
        verdict = MeasurementVerdictHtml(*choices.measurement, *design->measured,
                                         builtDesign(*design), design->decimalSeparator) +
                  QStringLiteral("<hr>");
    // Which coil to wind, before what the design says: an unchecked one is a caution.
    const fullwave::CoilToWind coil = coilToWind(*design);
    std::vector<VerdictLine> lines{
        {fullwave::CoilToWindSentence(coil, design->inputs.Frequency, design->decimalSeparator)
             .toStdString(),
         coil.source == fullwave::CoilToWindSource::Model ? VerdictTone::Caution
                                                          : VerdictTone::Neutral}};
    for (VerdictLine& line :
         DesignVerdict(design->inputs, design->results, design->analysis, choices.bandwidthKind,
                       design->decimalSeparator.toStdString()))
        lines.push_back(std::move(line));
    verdict += verdictHtml(lines);
    // What the check's figures say of the coil's power, in the verdict that scrolls: under the
    // figures the window's smallest height has no room for it.
    if (check)
        if (const QStringList said = fullwave::FullwaveSentences(
                *check, design->inputs, design->results, design->analysis.TransmitPower,
                design->analysis.MeasuredQ, design->decimalSeparator);
            !said.isEmpty())
            verdict += QStringLiteral("<p><b>Полноволновый расчёт.</b> %1</p>")
                           .arg(said.join(QLatin1Char(' ')).toHtmlEscaped());
    if (matching_)
        verdict += matchingHtml(*matching_, design->decimalSeparator);
    verdict_->setText(verdict);
    plot_->update();
}

} // namespace drimvale
