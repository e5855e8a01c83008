// SPDX-License-Identifier: MIT
// The antenna window's full-wave section: the surroundings chosen, the check run in the
// background for the design shown, its figures beside the model's, what went wrong.
#include "antenna_window.h"

#include "design_document.h"
#include "engine_choice.h"
#include "feed_line_sweep.h"
#include "painted_view.h"

#include <QComboBox>
#include <QDoubleSpinBox>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QSignalBlocker>
#include <QStyle>
#include <QTableWidget>
#include <QVBoxLayout>

namespace drimvale {

namespace {

// A group whose height does not follow its width. Its status line wraps within the room it
// has, two lines at least; a height grown with the wrapping would take the room the pictures
// above need at the window's smallest size.
class FixedHeightGroup : public QGroupBox {
public:
    using QGroupBox::QGroupBox;
    // A widget with a layout normally passes on the layout's answer, which is yes once it holds a
    // wrapping label. Answering no here keeps that from reaching the window's outer layouts.
    bool hasHeightForWidth() const override { return false; }
};

// The grounds as the window names them, in the order it offers them.
struct GroundCaption {
    fullwave::Ground ground;
    const char* caption;
};
// The first entry is the initial choice, because a combo box makes its first item current. It is
// free space, which is why the height field is created disabled.
constexpr GroundCaption GroundCaptions[] = {
    {fullwave::Ground::FreeSpace, "Свободное пространство"},
    {fullwave::Ground::Perfect, "Идеально проводящая земля"},
    {fullwave::Ground::AverageSoil, "Средняя почва (ε = 13, σ = 0,005 См/м)"},
};

constexpr double DefaultHeightM = 5;

// A ferrite choke at HF is mostly resistive: none and three strengths to choose from.
struct ChokeCaption {
    double ohm;
    const char* caption;
};
constexpr ChokeCaption ChokeCaptions[] = {
    {0, "без дросселя"},
    {1000, "дроссель 1 кОм"},
    {5000, "дроссель 5 кОм"},
    {20000, "дроссель 20 кОм"},
};

// What went wrong, in the window's language; the engine's own words follow where they help.
// `engine` is the one the check ran.
QString fullwaveFailureText(const fullwave::FullwaveResult& result,
                            const fullwave::EngineOptions& engine) {
    using fullwave::FullwaveFailure;
    const char* said = "";
    bool withDetail = true;
    switch (result.failure) {
    case FullwaveFailure::None:
        break;
    case FullwaveFailure::EngineMissing:
        return fullwave::EngineOfTheUsersChoice(engine)
                   ? QStringLiteral("Программа расчёта NEC-2 «%1» не установлена.")
                         .arg(engine.program)
                   : QStringLiteral(
                         "Программа расчёта NEC-2 nec2c не установлена (пакет Debian nec2c).");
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

// The figures' table, the model's beside the engine's, hidden until a check has finished.
QTableWidget* createFiguresTable(QWidget* section) {
    auto* figures = new QTableWidget(0, 3, section);
    figures->setObjectName(QStringLiteral("fullwaveFigures"));
    figures->setHorizontalHeaderLabels(
        {QStringLiteral("Величина"), QStringLiteral("Модель"), QStringLiteral("NEC-2")});
    figures->verticalHeader()->hide();
    figures->horizontalHeader()->setSectionResizeMode(0, QHeaderView::Stretch);
    figures->horizontalHeader()->setSectionResizeMode(1, QHeaderView::ResizeToContents);
    figures->horizontalHeader()->setSectionResizeMode(2, QHeaderView::ResizeToContents);
    figures->setEditTriggers(QAbstractItemView::NoEditTriggers);
    figures->setSelectionMode(QAbstractItemView::NoSelection);
    figures->setWordWrap(true);
    figures->verticalHeader()->setDefaultSectionSize(section->fontMetrics().height() + 6);
    // Its height, the section's most, follows its rows; kept while a new check runs, so that
    // the plot above does not jump with each calculation.
    figures->setSizeAdjustPolicy(QAbstractScrollArea::AdjustToContents);
    // At the window's smallest, the header and a row, the rest scrolled to.
    figures->setMinimumHeight(2 * figures->verticalHeader()->defaultSectionSize() +
                              2 * figures->frameWidth());
    QSizePolicy figuresPolicy = figures->sizePolicy();
    figuresPolicy.setRetainSizeWhenHidden(true);
    figures->setSizePolicy(figuresPolicy);
    figures->hide();
    return figures;
}

} // namespace

QWidget* AntennaWindow::createFullwaveSection(QWidget* parent) {
    auto* section = new FixedHeightGroup(QStringLiteral("Полноволновый расчёт (NEC-2)"), parent);
    section->setObjectName(QStringLiteral("fullwaveSection"));
    // No taller than its rows need.
    section->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Maximum);

    ground_ = new QComboBox(section);
    ground_->setObjectName(QStringLiteral("fullwaveGround"));
    for (const GroundCaption& ground : GroundCaptions)
        ground_->addItem(QString::fromUtf8(ground.caption), static_cast<int>(ground.ground));
    auto* groundLabel = new QLabel(QStringLiteral("Окружение"), section);
    groundLabel->setBuddy(ground_);
    height_ = new QDoubleSpinBox(section);
    height_->setObjectName(QStringLiteral("fullwaveHeight"));
    height_->setRange(0.1, fullwave::HighestHeightM);
    height_->setDecimals(2);
    height_->setValue(DefaultHeightM);
    height_->setSuffix(QStringLiteral(" м"));
    height_->setKeyboardTracking(false); // a height typed in is checked once, not per digit
    height_->setEnabled(false);
    auto* heightLabel = new QLabel(QStringLiteral("высота середины зазора"), section);
    heightLabel->setBuddy(height_);
    connect(ground_, &QComboBox::currentIndexChanged, this, &AntennaWindow::chooseSurroundings);
    connect(height_, &QDoubleSpinBox::valueChanged, this, &AntennaWindow::chooseSurroundings);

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
    connect(cancelFullwave_, &QPushButton::clicked, &document_, &DesignDocument::cancelFullwave);
    rerunFullwave_ = new QPushButton(QStringLiteral("Рассчитать снова"), section);
    rerunFullwave_->setObjectName(QStringLiteral("fullwaveRerun"));
    connect(rerunFullwave_, &QPushButton::clicked, &document_, &DesignDocument::rerunFullwave);

    fullwaveFigures_ = createFiguresTable(section);

    // The ground and the height in rows of their own: the grounds' box is as wide as its
    // longest caption.
    auto* ground = new QHBoxLayout;
    ground->addWidget(groundLabel);
    ground->addWidget(ground_, 1);
    auto* height = new QHBoxLayout;
    height->addWidget(heightLabel);
    height->addWidget(height_);
    height->addStretch(1);
    // The sweep of the feed line's length, where the height's row has room.
    height->addWidget(new FeedLineSweepPanel(document_, section));
    auto* status = new QHBoxLayout;
    status->addWidget(fullwaveBusy_);
    status->addWidget(fullwaveStatus_, 1);
    status->addWidget(cancelFullwave_);
    status->addWidget(rerunFullwave_);
    auto* layout = new QVBoxLayout(section);
    // Its rows closer than the style's spacing: the window's smallest height has no room for
    // more.
    layout->setSpacing(section->style()->pixelMetric(QStyle::PM_LayoutVerticalSpacing) / 2);
    layout->addLayout(ground);
    layout->addLayout(height);
    layout->addLayout(createFeedLineRow(section));
    layout->addLayout(status);
    layout->addWidget(fullwaveFigures_, 1);
    return section;
}

// The feed line: its length (none at 0), its end and the choke at its top, in one row.
QLayout* AntennaWindow::createFeedLineRow(QWidget* section) {
    feedLineLength_ = new QDoubleSpinBox(section);
    feedLineLength_->setObjectName(QStringLiteral("fullwaveFeedLine"));
    feedLineLength_->setRange(0, 100);
    feedLineLength_->setDecimals(1);
    feedLineLength_->setSingleStep(0.5);
    feedLineLength_->setSuffix(QStringLiteral(" м"));
    feedLineLength_->setSpecialValueText(QStringLiteral("нет"));
    feedLineLength_->setKeyboardTracking(false);
    auto* label = new QLabel(QStringLiteral("Фидер"), section);
    label->setBuddy(feedLineLength_);
    feedLineEnd_ = new QComboBox(section);
    feedLineEnd_->setObjectName(QStringLiteral("fullwaveFeedLineEnd"));
    feedLineEnd_->addItem(QStringLiteral("висит свободно"), int(fullwave::FeedLineEnd::Free));
    feedLineEnd_->addItem(QStringLiteral("до земли"), int(fullwave::FeedLineEnd::Ground));
    choke_ = new QComboBox(section);
    choke_->setObjectName(QStringLiteral("fullwaveChoke"));
    for (const ChokeCaption& choke : ChokeCaptions)
        choke_->addItem(QString::fromUtf8(choke.caption), choke.ohm);
    connect(feedLineLength_, &QDoubleSpinBox::valueChanged, this,
            &AntennaWindow::chooseSurroundings);
    connect(feedLineEnd_, &QComboBox::currentIndexChanged, this,
            &AntennaWindow::chooseSurroundings);
    connect(choke_, &QComboBox::currentIndexChanged, this, &AntennaWindow::chooseSurroundings);
    auto* row = new QHBoxLayout;
    row->addWidget(label);
    row->addWidget(feedLineLength_);
    row->addWidget(feedLineEnd_);
    row->addWidget(choke_);
    row->addStretch(1);
    showFeedLine({});
    return row;
}

// The feed line as the document holds it; a choke of another resistance than the presets'
// (from a project or the tool) is offered beside them.
void AntennaWindow::showFeedLine(const fullwave::FeedLine& line) {
    const QSignalBlocker lengthBlocker(feedLineLength_), endBlocker(feedLineEnd_),
        chokeBlocker(choke_);
    feedLineLength_->setValue(line.lengthM);
    feedLineEnd_->setCurrentIndex(feedLineEnd_->findData(int(line.end)));
    if (choke_->findData(line.chokeOhm) < 0)
        choke_->addItem(QStringLiteral("дроссель %1 Ом").arg(line.chokeOhm), line.chokeOhm);
    choke_->setCurrentIndex(choke_->findData(line.chokeOhm));
    const bool ground = ground_->currentData().toInt() != int(fullwave::Ground::FreeSpace);
    feedLineEnd_->setEnabled(ground);
    feedLineLength_->setEnabled(line.end == fullwave::FeedLineEnd::Free);
    choke_->setEnabled(line.present());
}

void AntennaWindow::chooseSurroundings() {
    const auto ground = static_cast<fullwave::Ground>(ground_->currentData().toInt());
    height_->setEnabled(ground != fullwave::Ground::FreeSpace);
    fullwave::Surroundings where{ground,
                                 ground == fullwave::Ground::FreeSpace ? 0.0 : height_->value()};
    fullwave::FeedLine& line = where.feedLine;
    line.lengthM = feedLineLength_->value();
    line.end = ground == fullwave::Ground::FreeSpace
                   ? fullwave::FeedLineEnd::Free
                   : static_cast<fullwave::FeedLineEnd>(feedLineEnd_->currentData().toInt());
    line.chokeOhm = choke_->currentData().toDouble();
    // The reactance of a choke read from a project is kept while its resistance is.
    const fullwave::FeedLine& before = document_.choices().surroundingsOrFreeSpace().feedLine;
    if (before.chokeOhm == line.chokeOhm)
        line.chokeReactanceOhm = before.chokeReactanceOhm;
    showFeedLine(line);
    document_.setSurroundings(where);
}

void AntennaWindow::showFullwave() {
    fullwaveFigures_->hide();
    const std::optional<DocumentDesign>& design = document_.design();
    switch (document_.fullwaveState()) {
    case FullwaveState::Idle:
        showFullwaveStatus({}, false);
        break;
    case FullwaveState::Running:
        showFullwaveStatus(QStringLiteral("Идёт расчёт NEC-2…"), true);
        break;
    case FullwaveState::Cancelled:
        showFullwaveStatus(QStringLiteral("Расчёт отменён."), false);
        break;
    case FullwaveState::Finished:
        if (const std::optional<fullwave::CompletedCheck>& check = document_.fullwaveCheck()) {
            showFigures(*design, *check);
            showFullwaveStatus(fullwave::SurroundingsLine(*check, design->decimalSeparator), false);
        } else {
            showFullwaveStatus(fullwaveFailureText(*document_.fullwaveResult(), document_.engine()),
                               false);
        }
        break;
    }
    // The coil to wind follows the check: the drawing's label and the verdict with it.
    drawing_->update();
    showAnalysis();
}

void AntennaWindow::showFigures(const DocumentDesign& design,
                                const fullwave::CompletedCheck& check) {
    const std::vector<fullwave::ComparedFigure> rows =
        fullwave::CompareFigures(design.inputs, design.results, check, design.decimalSeparator);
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
    fullwaveFigures_->updateGeometry(); // its height follows its rows
    fullwaveFigures_->show();
}

void AntennaWindow::showFullwaveStatus(const QString& status, bool running) {
    fullwaveStatus_->setText(status);
    fullwaveBusy_->setVisible(running);
    cancelFullwave_->setVisible(running);
    rerunFullwave_->setVisible(!running && document_.design().has_value());
}

} // namespace drimvale
