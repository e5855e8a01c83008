// SPDX-License-Identifier: MIT
#include "antenna_window.h"

#include "analyser_panel.h"
#include "antenna_painter.h"
#include "antenna_to_match.h"
#include "coil_to_wind.h"
#include "design_document.h"
#include "design_verdict.h"
#include "measurement_panel.h"
#include "measurement_verdict.h"
#include "painted_view.h"
#include "project_note_field.h"
#include "window_placement.h"

#include <QAction>
#include <QActionGroup>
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

const char* const WindowTitle = "Чертёж и характеристика антенны";
const char* const NoCalculation =
    "Нет расчёта.\nВведите данные в главном окне и нажмите «Рассчитать».";

QString verdictHtml(const std::vector<VerdictLine>& lines) {
    QString html;
    for (const VerdictLine& line : lines) {
        const QString text = QString::fromStdString(line.text).toHtmlEscaped();
        // The words say it; the colour only points at it.
        html += line.tone == VerdictTone::Caution
                    ? QStringLiteral("<p style=\"color:#8a2a00\">%1</p>").arg(text)
                    : QStringLiteral("<p>%1</p>").arg(text);
    }
    return html;
}

// The networks that match the antenna, a paragraph each, and the danger of their voltages.
QString matchingHtml(const AntennaMatching& matching, const QString& decimalSeparator) {
    const std::vector<std::string> lines = MatchingLines(matching, decimalSeparator.toStdString());
    QString html = QStringLiteral("<p><b>%1</b></p>")
                       .arg(QString::fromStdString(lines.front()).toHtmlEscaped());
    for (std::size_t i = 1; i < lines.size(); ++i)
        html += QStringLiteral("<p>%1</p>").arg(QString::fromStdString(lines[i]).toHtmlEscaped());
    return html + QStringLiteral("<p>Напряжения на деталях при этой мощности велики: "
                                 "конденсаторы — с запасом по напряжению, настройка — на малой "
                                 "мощности. Схемы — в меню графика.</p><hr>");
}

// Of the screen's available area, what the window takes when it first opens.
constexpr double MatchedLineOhms = 50;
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
        [this](QPainter& painter, const DrawingFrame& frame) {
            if (!document_.design())
                return;
            switch (shownPicture()) {
            case ShownPicture::Vswr:
                PaintResponsePlot(painter, plotLayout(frame));
                break;
            case ShownPicture::SmithChart:
                PaintSmithChart(painter, smithChartLayout(frame));
                break;
            case ShownPicture::ResistanceReactance:
            case ShownPicture::ReturnLoss:
                PaintFrequencyPlot(painter, frequencyPlotLayout(frame));
                break;
            case ShownPicture::MatchingNetworks:
                PaintMatchingSchematics(painter, matchingSchematicLayout(frame));
                break;
            }
            paintMarker(painter, frame);
        },
        content);
    // The smallest panes in which every design's drawing keeps its labels apart and the plot
    // has room for all its curves, in lines of the window's text so that they follow the font
    // and the screen's scale.
    const double line = FrameOn(*this, {}, font()).textHeight;
    for (const auto& [view, frame] :
         {std::pair{drawing_, SmallestDrawingFrame}, {plot_, SmallestPlotFrame}})
        view->setMinimumSize(qCeil(frame.width() * line), qCeil(frame.height() * line));
    addPlotViewActions();
    plot_->setFocusPolicy(Qt::ClickFocus); // for the marker's arrow keys
    plot_->installEventFilter(this);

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

    // The antenna, the choices and what is said of it on the left; its response on the
    // right, the plot taking the larger share of the height and all that the full-wave
    // figures, once every row shows, leave.
    auto* antenna = new QVBoxLayout;
    antenna->addWidget(drawing_, 1);
    antenna->addLayout(createChoices(content));
    antenna->addWidget(verdictScroll, 1);
    // The note under the verdict, which scrolls to make room for it.
    antenna->addWidget(CreateProjectNoteField(document_, content));
    auto* response = new QVBoxLayout;
    response->addWidget(plot_, 3);
    response->addWidget(createFullwaveSection(content), 2);
    auto* columns = new QHBoxLayout;
    columns->addLayout(antenna, 1);
    columns->addLayout(response, 1);
    // The analyser across both, under the measurement's row.
    auto* contentLayout = new QVBoxLayout(content);
    contentLayout->addLayout(columns, 1);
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

void AntennaWindow::addPlotViewActions() {
    // In the plot's own menu: the window has no row to spare at its smallest size.
    plot_->setContextMenuPolicy(Qt::ActionsContextMenu);
    plot_->setToolTip(QStringLiteral(
        "Правая кнопка мыши: график КСВ или диаграмма Смита, какой КСВ и на какой шкале"));
    const auto group = [this](std::initializer_list<std::pair<const char*, const char*>> items) {
        auto* actions = new QActionGroup(plot_);
        for (const auto& [name, text] : items) {
            QAction* action = actions->addAction(QString::fromUtf8(text));
            action->setObjectName(QString::fromLatin1(name));
            action->setCheckable(true);
            connect(action, &QAction::toggled, plot_, [this] { plot_->update(); });
        }
        actions->actions().constFirst()->setChecked(true);
        plot_->addActions(actions->actions());
        return actions;
    };
    const auto separate = [this] {
        auto* separator = new QAction(plot_);
        separator->setSeparator(true);
        plot_->addAction(separator);
    };
    shownPicture_ = group({{"showVswr", "График КСВ"},
                           {"showSmithChart", "Диаграмма Вольперта — Смита"},
                           {"showResistanceReactance", "R и X"},
                           {"showReturnLoss", "Обратные потери"},
                           {"showMatchingNetworks", "Согласующие цепочки"}});
    separate();
    vswrReference_ = group({{"vswrAfterMatching", "КСВ после идеального согласования"},
                            {"vswrAsMeasured", "КСВ относительно 50 Ом, как измерено"}});
    separate();
    vswrScale_ =
        group({{"vswrLinear", "Линейная шкала"}, {"vswrLogarithmic", "Логарифмическая шкала"}});
}

VswrView AntennaWindow::vswrView() const {
    const auto second = [](const QActionGroup* group) {
        return group->checkedAction() == group->actions().at(1);
    };
    return {second(vswrReference_) ? VswrReference::AsMeasured : VswrReference::AfterMatching,
            second(vswrScale_) ? VswrScale::Logarithmic : VswrScale::Linear};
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

std::optional<AntennaMatching> AntennaWindow::matching() const {
    const DocumentDesign& design = *document_.design();
    const DesignChoices& choices = document_.choices();
    const std::optional<fullwave::CompletedCheck>& check = document_.fullwaveCheck();
    return MatchDesign(design.inputs, design.results, check ? &*check : nullptr,
                       choices.measurement, MatchedLineOhms, choices.transmitPowerW);
}

MatchingSchematicLayout AntennaWindow::matchingSchematicLayout(const DrawingFrame& frame) const {
    const std::optional<AntennaMatching> networks = matching();
    return LayOutMatchingSchematics(networks ? networks->networks : std::vector<LNetwork>{},
                                    networks ? networks->impedance : Ohms(), MatchedLineOhms,
                                    document_.design()->decimalSeparator, frame);
}

AntennaWindow::ShownPicture AntennaWindow::shownPicture() const {
    return ShownPicture(shownPicture_->actions().indexOf(shownPicture_->checkedAction()));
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
    if (!design) {
        verdict_->clear();
        return;
    }
    const DesignChoices& choices = document_.choices();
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
    if (const std::optional<AntennaMatching> networks = matching())
        verdict += matchingHtml(*networks, design->decimalSeparator);
    verdict_->setText(verdict);
    plot_->update();
}

} // namespace drimvale
