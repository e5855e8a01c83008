// SPDX-License-Identifier: MIT
#include "antenna_window.h"

#include "antenna_painter.h"
#include "design_verdict.h"
#include "measurement_panel.h"
#include "painted_view.h"
#include "window_placement.h"

#include <QComboBox>
#include <QDoubleSpinBox>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QScrollArea>
#include <QStackedWidget>
#include <QTableWidget>
#include <QThread>
#include <QVBoxLayout>
#include <QtMath>

namespace drimvale {

namespace {

const char* const WindowTitle = "Чертёж и характеристика антенны";
const char* const NoCalculation =
    "Нет расчёта.\nВведите данные в главном окне и нажмите «Рассчитать».";

// A group whose height does not follow its width. Its status line wraps within the room it
// has, two lines at least; a height grown with the wrapping would take the room the pictures
// above need at the window's smallest size.
class FixedHeightGroup : public QGroupBox {
public:
    using QGroupBox::QGroupBox;
    bool hasHeightForWidth() const override { return false; }
};

// A box of long choices may be narrower than its longest, which its list shows in full: the
// window's smallest size is not set by one caption.
void narrowWhenNeeded(QComboBox* box) {
    box->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
    box->setMinimumContentsLength(6);
}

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

// The grounds as the window names them, in the order it offers them.
struct GroundCaption {
    fullwave::Ground ground;
    const char* caption;
};
constexpr GroundCaption GroundCaptions[] = {
    {fullwave::Ground::FreeSpace, "Свободное пространство"},
    {fullwave::Ground::Perfect, "Идеально проводящая земля"},
    {fullwave::Ground::AverageSoil, "Средняя почва (ε = 13, σ = 0,005 См/м)"},
};

constexpr double DefaultHeightM = 5;

// Of the screen's available area, what the window takes when it first opens.
constexpr double ScreenShare = 0.8;

// What went wrong, in the window's language; the engine's own words follow where they help.
QString fullwaveFailureText(const fullwave::FullwaveResult& result) {
    using fullwave::FullwaveFailure;
    const char* said = "";
    bool withDetail = true;
    switch (result.failure) {
    case FullwaveFailure::None:
        break;
    case FullwaveFailure::EngineMissing:
        return QStringLiteral("Программа расчёта NEC-2 nec2c не установлена (пакет Debian nec2c).");
    case FullwaveFailure::Cancelled:
        return QStringLiteral("Расчёт отменён.");
    case FullwaveFailure::Refused:
        said = "Эту конструкцию нельзя представить проводами NEC-2";
        break;
    case FullwaveFailure::Unreadable:
        said = "Вывод nec2c не удалось прочитать";
        break;
    case FullwaveFailure::Unreliable:
        said = "Решение NEC-2 не прошло самопроверку баланса мощности, его числа не показаны";
        break;
    case FullwaveFailure::TimedOut:
        said = "nec2c не закончил расчёт вовремя и остановлен";
        withDetail = false;
        break;
    case FullwaveFailure::CardError:
        said = "nec2c отверг описание антенны";
        break;
    case FullwaveFailure::Crashed:
        said = "nec2c завершился с ошибкой";
        break;
    case FullwaveFailure::NoFolder:
        said = "Не удалось записать файлы расчёта во временную папку";
        break;
    }
    QString text = QString::fromUtf8(said);
    if (withDetail && !result.message.isEmpty())
        text += QStringLiteral(" (%1)").arg(result.message);
    return text + QLatin1Char('.');
}

} // namespace

AntennaWindow::AntennaWindow(fullwave::EngineOptions engine, QWidget* parent)
    : QWidget(parent, Qt::Window), engine_(std::move(engine)) {
    setObjectName(QStringLiteral("antennaWindow"));
    setWindowTitle(QString::fromUtf8(WindowTitle));

    auto* noCalculation = new QLabel(QString::fromUtf8(NoCalculation), this);
    noCalculation->setObjectName(QStringLiteral("noCalculation"));
    noCalculation->setAlignment(Qt::AlignCenter);

    auto* content = new QWidget(this);
    drawing_ = new PaintedView(
        "drawing",
        [this](QPainter& painter, const DrawingFrame& frame) {
            if (shown_)
                PaintAntennaDrawing(painter, LayOutAntennaDrawing(shown_->inputs, shown_->results,
                                                                  shown_->decimalSeparator, frame));
        },
        content);
    plot_ = new PaintedView(
        "responsePlot",
        [this](QPainter& painter, const DrawingFrame& frame) {
            if (shown_)
                PaintResponsePlot(painter, plotLayout(frame));
        },
        content);
    // The smallest pane in which every design's drawing keeps its labels apart, in lines of
    // the window's text so that it follows the font and the screen's scale.
    const double line = fontMetrics().height();
    drawing_->setMinimumSize(qCeil(SmallestDrawingFrame.width() * line),
                             qCeil(SmallestDrawingFrame.height() * line));
    plot_->setMinimumSize(300, 250);

    verdict_ = new QLabel(content);
    verdict_->setObjectName(QStringLiteral("verdict"));
    verdict_->setWordWrap(true);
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
    verdictScroll->setWidgetResizable(true);
    verdictScroll->setFrameShape(QFrame::NoFrame);
    verdictScroll->setWidget(verdict_);
    words->addWidget(verdictScroll, 1);
    words->addWidget(createFullwaveSection(content), 1);
    auto* contentLayout = new QVBoxLayout(content);
    contentLayout->addLayout(pictures, 1);
    contentLayout->addLayout(words, 1);

    pages_ = new QStackedWidget(this);
    pages_->addWidget(noCalculation);
    pages_->addWidget(content);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(pages_);

    SizeToScreenShare(this, ScreenShare);
    showNoDesign();
}

AntennaWindow::~AntennaWindow() {
    // A run's thread may not outlive the window it reports to; cancelled, it ends at once.
    cancelFullwave();
    for (QThread* thread : threads_) {
        thread->wait();
        delete thread;
    }
}

QLayout* AntennaWindow::createPlotColumn(QWidget* content) {
    bandwidthKind_ = new QComboBox(content);
    bandwidthKind_->setObjectName(QStringLiteral("bandwidthKind"));
    narrowWhenNeeded(bandwidthKind_);
    for (const BandwidthDefinition& definition : BandwidthDefinitions)
        bandwidthKind_->addItem(QString::fromUtf8(definition.caption),
                                static_cast<int>(definition.kind));
    connect(bandwidthKind_, &QComboBox::currentIndexChanged, this, [this] { refresh(); });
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

QWidget* AntennaWindow::createFullwaveSection(QWidget* parent) {
    auto* section = new FixedHeightGroup(QStringLiteral("Полноволновый расчёт (NEC-2)"), parent);
    section->setObjectName(QStringLiteral("fullwaveSection"));

    ground_ = new QComboBox(section);
    ground_->setObjectName(QStringLiteral("fullwaveGround"));
    narrowWhenNeeded(ground_);
    for (const GroundCaption& ground : GroundCaptions)
        ground_->addItem(QString::fromUtf8(ground.caption), static_cast<int>(ground.ground));
    auto* groundLabel = new QLabel(QStringLiteral("Окружение"), section);
    groundLabel->setBuddy(ground_);
    height_ = new QDoubleSpinBox(section);
    height_->setObjectName(QStringLiteral("fullwaveHeight"));
    height_->setRange(0.1, 1000);
    height_->setDecimals(2);
    height_->setValue(DefaultHeightM);
    height_->setSuffix(QStringLiteral(" м"));
    height_->setKeyboardTracking(false); // a height typed in is checked once, not per digit
    height_->setEnabled(false);
    auto* heightLabel = new QLabel(QStringLiteral("высота середины зазора"), section);
    heightLabel->setBuddy(height_);
    connect(ground_, &QComboBox::currentIndexChanged, this, [this] {
        height_->setEnabled(chosenSurroundings().ground != fullwave::Ground::FreeSpace);
        restartFullwave();
    });
    connect(height_, &QDoubleSpinBox::valueChanged, this, [this] { restartFullwave(); });

    fullwaveBusy_ = new QProgressBar(section);
    fullwaveBusy_->setObjectName(QStringLiteral("fullwaveBusy"));
    fullwaveBusy_->setRange(0, 0); // no steps to count: only that it runs
    fullwaveBusy_->setTextVisible(false);
    fullwaveBusy_->setMaximumWidth(120);
    fullwaveStatus_ = new QLabel(section);
    fullwaveStatus_->setObjectName(QStringLiteral("fullwaveStatus"));
    fullwaveStatus_->setWordWrap(true);
    fullwaveStatus_->setMinimumHeight(2 * fontMetrics().lineSpacing());
    fullwaveStatus_->setTextInteractionFlags(Qt::TextSelectableByMouse);
    cancelFullwave_ = new QPushButton(QStringLiteral("Отменить"), section);
    cancelFullwave_->setObjectName(QStringLiteral("fullwaveCancel"));
    connect(cancelFullwave_, &QPushButton::clicked, this, [this] {
        cancelFullwave();
        showFullwaveStatus(QStringLiteral("Расчёт отменён."), false);
    });
    rerunFullwave_ = new QPushButton(QStringLiteral("Рассчитать снова"), section);
    rerunFullwave_->setObjectName(QStringLiteral("fullwaveRerun"));
    connect(rerunFullwave_, &QPushButton::clicked, this, [this] { restartFullwave(); });

    fullwaveFigures_ = new QTableWidget(0, 3, section);
    fullwaveFigures_->setObjectName(QStringLiteral("fullwaveFigures"));
    fullwaveFigures_->setHorizontalHeaderLabels(
        {QStringLiteral("Величина"), QStringLiteral("Модель"), QStringLiteral("NEC-2")});
    fullwaveFigures_->verticalHeader()->hide();
    fullwaveFigures_->horizontalHeader()->setSectionResizeMode(0, QHeaderView::Stretch);
    fullwaveFigures_->horizontalHeader()->setSectionResizeMode(1, QHeaderView::ResizeToContents);
    fullwaveFigures_->horizontalHeader()->setSectionResizeMode(2, QHeaderView::ResizeToContents);
    fullwaveFigures_->setEditTriggers(QAbstractItemView::NoEditTriggers);
    fullwaveFigures_->setSelectionMode(QAbstractItemView::NoSelection);
    fullwaveFigures_->verticalHeader()->setDefaultSectionSize(fontMetrics().height() + 6);
    fullwaveFigures_->hide();

    auto* surroundings = new QHBoxLayout;
    surroundings->addWidget(groundLabel);
    surroundings->addWidget(ground_, 1);
    surroundings->addWidget(heightLabel);
    surroundings->addWidget(height_);
    auto* status = new QHBoxLayout;
    status->addWidget(fullwaveBusy_);
    status->addWidget(fullwaveStatus_, 1);
    status->addWidget(cancelFullwave_);
    status->addWidget(rerunFullwave_);
    auto* layout = new QVBoxLayout(section);
    layout->addLayout(surroundings);
    layout->addLayout(status);
    layout->addWidget(fullwaveFigures_, 1);
    layout->addStretch(); // keeps the rows above together while there are no figures
    showFullwaveStatus({}, false);
    return section;
}

void AntennaWindow::showDesign(const DesignInputs& inputs, const DesignResults& results,
                               const QString& decimalSeparator) {
    shown_ = Shown{inputs, results, decimalSeparator, {}, {}, {}};
    bandwidthKind_->setEnabled(inputs.MeasuredBandwidth > 0);
    refresh();
    pages_->setCurrentIndex(1);
    restartFullwave();
}

void AntennaWindow::showNoDesign() {
    shown_.reset();
    verdict_->clear();
    pages_->setCurrentIndex(0);
    restartFullwave();
}

const std::optional<fullwave::FullwaveShown>& AntennaWindow::fullwaveCheck() const {
    static const std::optional<fullwave::FullwaveShown> none;
    return shown_ ? shown_->fullwave : none;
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

fullwave::Surroundings AntennaWindow::chosenSurroundings() const {
    const auto ground = static_cast<fullwave::Ground>(ground_->currentData().toInt());
    return {ground, ground == fullwave::Ground::FreeSpace ? 0.0 : height_->value()};
}

void AntennaWindow::restartFullwave() {
    cancelFullwave();
    fullwaveFigures_->hide();
    showFullwaveStatus({}, false);
    if (shown_ && shown_->fullwave) {
        shown_->fullwave.reset();
        plot_->update();
    }
    fullwavePending_ = shown_.has_value();
    if (fullwavePending_ && isVisible())
        startFullwave();
}

void AntennaWindow::startFullwave() {
    fullwavePending_ = false;
    if (!shown_)
        return;
    const std::uint64_t generation = ++fullwaveGeneration_;
    auto cancel = std::make_shared<fullwave::CancelToken>();
    const fullwave::Surroundings surroundings = chosenSurroundings();
    const DesignInputs inputs = shown_->inputs;
    const DesignResults results = shown_->results;
    const fullwave::EngineOptions engine = engine_;
    QThread* thread = QThread::create([=, this] {
        const fullwave::FullwaveResult result = fullwave::RunFullwaveCheck(
            QStringLiteral("ЕН антенна"), inputs, results, surroundings, engine, cancel.get());
        // Queued to the window's thread; the window waits for this thread before it goes.
        QMetaObject::invokeMethod(
            this, [=, this] { fullwaveFinished(generation, result, surroundings); },
            Qt::QueuedConnection);
    });
    threads_.push_back(thread);
    connect(thread, &QThread::finished, this, [this, thread] {
        std::erase(threads_, thread);
        thread->deleteLater();
    });
    running_ = cancel;
    showFullwaveStatus(QStringLiteral("Идёт расчёт NEC-2…"), true);
    thread->start();
}

void AntennaWindow::cancelFullwave() {
    // The run's result, should it still come, is for an older generation and ignored.
    ++fullwaveGeneration_;
    if (running_)
        running_->cancel();
    running_.reset();
}

void AntennaWindow::fullwaveFinished(std::uint64_t generation,
                                     const fullwave::FullwaveResult& result,
                                     const fullwave::Surroundings& surroundings) {
    if (generation != fullwaveGeneration_ || !shown_)
        return;
    running_.reset();
    if (result.failure != fullwave::FullwaveFailure::None || !result.radiator) {
        showFullwaveStatus(fullwaveFailureText(result), false);
        return;
    }
    shown_->fullwave = fullwave::FullwaveShown{surroundings, result.figures, *result.radiator};
    const std::vector<fullwave::ComparedFigure> rows = fullwave::CompareFigures(
        shown_->inputs, shown_->results, *shown_->fullwave, shown_->decimalSeparator);
    fullwaveFigures_->setRowCount(static_cast<int>(rows.size()));
    for (int row = 0; row < fullwaveFigures_->rowCount(); ++row) {
        const fullwave::ComparedFigure& figure = rows[static_cast<std::size_t>(row)];
        int column = 0;
        for (const QString& text : {figure.caption, figure.model, figure.fullwave}) {
            auto* item = new QTableWidgetItem(text);
            if (column > 0)
                item->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
            fullwaveFigures_->setItem(row, column++, item);
        }
    }
    fullwaveFigures_->show();
    showFullwaveStatus(fullwave::SurroundingsLine(*shown_->fullwave, shown_->decimalSeparator),
                       false);
    plot_->update();
}

void AntennaWindow::showFullwaveStatus(const QString& status, bool running) {
    fullwaveStatus_->setText(status);
    fullwaveBusy_->setVisible(running);
    cancelFullwave_->setVisible(running);
    rerunFullwave_->setVisible(!running && shown_.has_value());
}

BandwidthKind AntennaWindow::bandwidthKind() const {
    return static_cast<BandwidthKind>(bandwidthKind_->currentData().toInt());
}

double AntennaWindow::transmitPowerW() const {
    return transmitPower_->value();
}

void AntennaWindow::setBandwidthKind(BandwidthKind kind) {
    bandwidthKind_->setCurrentIndex(bandwidthKind_->findData(static_cast<int>(kind)));
}

void AntennaWindow::setTransmitPowerW(double watts) {
    transmitPower_->setValue(watts);
}

void AntennaWindow::setSurroundings(const fullwave::Surroundings& surroundings) {
    ground_->setCurrentIndex(ground_->findData(static_cast<int>(surroundings.ground)));
    if (surroundings.ground != fullwave::Ground::FreeSpace)
        height_->setValue(surroundings.heightM);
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
    return plotLayout(FrameOn(*plot_, QRectF(plot_->rect()), plot_->font()));
}

void AntennaWindow::refresh() {
    if (!shown_)
        return;
    const BandwidthKind kind = bandwidthKind();
    const std::string separator = shown_->decimalSeparator.toStdString();
    shown_->analysis = AnalyseDesign(shown_->inputs, shown_->results, kind, transmitPowerW());
    // The measurement first: it is what the builder acts on, the trim advice last in it.
    QString verdict;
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
