// SPDX-License-Identifier: MIT
#include "analyser_panel.h"

#include "design_document.h"
#include "elided_label.h"
#include "file_dialogs.h"
#include "file_replacement.h"
#include "measurement_panel.h"
#include "message_boxes.h"

#include <QComboBox>
#include <QDoubleSpinBox>
#include <QFileDialog>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QMenu>
#include <QProgressBar>
#include <QPushButton>
#include <QSignalBlocker>
#include <QSpinBox>
#include <QWidgetAction>

namespace drimvale {

namespace {

QDoubleSpinBox* frequencyField(const char* name, QWidget* parent) {
    auto* field = new QDoubleSpinBox(parent);
    field->setObjectName(QString::fromLatin1(name));
    field->setRange(0.001, 6000);
    field->setDecimals(3);
    field->setSingleStep(0.1);
    field->setKeyboardTracking(false);
    return field;
}

QString failureText(const QString& message) {
    // A message that asks ends with its question mark, not a full stop after it.
    return QStringLiteral("Анализатор: %1%2")
        .arg(message, message.endsWith(u'?') ? QString() : QStringLiteral("."));
}

} // namespace

AnalyserPanel::AnalyserPanel(DesignDocument& document, AnalyserTimeouts timeouts, QWidget* parent)
    : QWidget(parent), document_(document), link_(timeouts) {
    setObjectName(QStringLiteral("analyserPanel"));
    port_ = new QComboBox(this);
    port_->setObjectName(QStringLiteral("analyserPort"));
    port_->setEditable(true); // any device node, where the port list does not show it
    port_->lineEdit()->setPlaceholderText(QStringLiteral("Порт"));
    port_->setToolTip(QStringLiteral("Анализатор: последовательный порт NanoVNA"));
    port_->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
    port_->setMinimumContentsLength(10);
    connect_ = new QPushButton(this);
    connect_->setObjectName(QStringLiteral("analyserConnect"));
    connect(connect_, &QPushButton::clicked, this, [this] { toggleConnection(); });
    device_ = new ElidedLabel(this);
    device_->setObjectName(QStringLiteral("analyserDevice"));
    // Room for a device's name at least, however narrow the window; all of it in the tooltip.
    device_->setMinimumWidth(
        device_->fontMetrics().horizontalAdvance(QStringLiteral("NanoVNA-H 4")));

    single_ = new QPushButton(this);
    single_->setObjectName(QStringLiteral("singleSweep"));
    connect(single_, &QPushButton::clicked, this, [this] { sweepOrStop(); });
    continuous_ = new QPushButton(QStringLiteral("Непрерывно"), this);
    continuous_->setObjectName(QStringLiteral("continuousSweep"));
    continuous_->setCheckable(true);
    connect(continuous_, &QPushButton::toggled, this, [this](bool on) {
        if (on && link_.isConnected() && !link_.isBusy())
            sweepAgain();
    });
    progress_ = new QProgressBar(this);
    progress_->setObjectName(QStringLiteral("sweepProgress"));
    progress_->setTextVisible(false);
    progress_->setMaximumWidth(40);

    createRangeButton();

    auto* layout = new QHBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(port_);
    layout->addWidget(connect_);
    layout->addWidget(range_);
    layout->addWidget(single_);
    layout->addWidget(continuous_);
    layout->addWidget(progress_);
    layout->addWidget(device_, 1);

    followLinkAndDesign();
    fillPorts();
    setRangeAroundTheDesign();
    showState();
}

void AnalyserPanel::createRangeButton() {
    start_ = frequencyField("sweepStart", this);
    stop_ = frequencyField("sweepStop", this);
    points_ = new QSpinBox(this);
    points_->setObjectName(QStringLiteral("sweepPoints"));
    points_->setRange(MinSweepPoints, MaxSweepPoints);
    points_->setValue(101);
    points_->setToolTip(QStringLiteral("Точек в развёртке"));
    // The range in the menu of the button that shows it, so that the panel is one row: any
    // more would take the window's smallest height past a 1000-pixel screen at twice the scale.
    auto* fields = new QWidget(this);
    auto* rangeRow = new QHBoxLayout(fields);
    rangeRow->addWidget(start_);
    rangeRow->addWidget(new QLabel(QStringLiteral("–"), fields));
    rangeRow->addWidget(stop_);
    rangeRow->addWidget(new QLabel(QStringLiteral("МГц, точек"), fields));
    rangeRow->addWidget(points_);
    for (QWidget* field : {static_cast<QWidget*>(start_), static_cast<QWidget*>(stop_),
                           static_cast<QWidget*>(points_)})
        field->setParent(fields);
    auto* menu = new QMenu(this);
    auto* fieldsAction = new QWidgetAction(menu);
    fieldsAction->setDefaultWidget(fields);
    menu->addAction(fieldsAction);
    menu->addSeparator();
    save_ = menu->addAction(QStringLiteral("Сохранить развёртку…"), this,
                            Guarded([this] { saveSweep(); }));
    save_->setObjectName(QStringLiteral("saveSweep"));
    range_ = new QPushButton(this);
    range_->setObjectName(QStringLiteral("sweepRange"));
    range_->setToolTip(
        QStringLiteral("Диапазон развёртки и число её точек; сохранение последней развёртки"));
    range_->setMenu(menu);
    for (QDoubleSpinBox* end : {start_, stop_})
        connect(end, &QDoubleSpinBox::valueChanged, this, [this] {
            rangeChosen_ = true;
            showRange();
        });
    connect(points_, &QSpinBox::valueChanged, this, &AnalyserPanel::showRange);
}

void AnalyserPanel::followLinkAndDesign() {
    connect(&link_, &AnalyserLink::connected, this, &AnalyserPanel::showConnected);
    connect(&link_, &AnalyserLink::disconnected, this, &AnalyserPanel::showState);
    connect(&link_, &AnalyserLink::swept, this, &AnalyserPanel::showSweep);
    connect(&link_, &AnalyserLink::cancelled, this, [this] {
        continuous_->setChecked(false);
        showState();
    });
    connect(&link_, &AnalyserLink::failed, this, &AnalyserPanel::showFailure);
    connect(&link_, &AnalyserLink::progress, this, [this](int done, int total) {
        progress_->setRange(0, total);
        progress_->setValue(done);
    });
    // A new design, a new range; the check's resonance moves it only where the builder has
    // not chosen one.
    connect(&document_, &DesignDocument::designChanged, this, [this] {
        rangeChosen_ = false;
        setRangeAroundTheDesign();
    });
    connect(&document_, &DesignDocument::fullwaveChanged, this,
            &AnalyserPanel::setRangeAroundTheDesign);
}

void AnalyserPanel::hideEvent(QHideEvent* event) {
    // A window out of sight sweeps no more: the device is left to the builder.
    continuous_->setChecked(false);
    QWidget::hideEvent(event);
}

void AnalyserPanel::fillPorts() {
    const QString typed = port_->currentText();
    port_->clear();
    const std::vector<SerialPortEntry> ports = SerialPorts();
    for (const SerialPortEntry& port : ports) {
        port_->addItem(port.location);
        port_->setItemData(port_->count() - 1,
                           port.family
                               ? QStringLiteral("Анализатор NanoVNA: %1").arg(port.description)
                               : port.description,
                           Qt::ToolTipRole);
    }
    // The analyser found, first in the list, else what was typed.
    if (ports.empty() || !ports.front().family)
        port_->setEditText(typed);
}

void AnalyserPanel::setRangeAroundTheDesign() {
    const std::optional<DocumentDesign>& design = document_.design();
    if (!design || rangeChosen_)
        return;
    const double f = design->inputs.Frequency;
    const auto& check = document_.fullwaveCheck();
    // Wound as the sheet says, the antenna resonates at F where the check found the coil for
    // it, else, with the report's coil, where the check finds that.
    const fullwave::CoilToWind coil =
        fullwave::CoilToWindOf(design->inputs, design->results, check ? &*check : nullptr);
    const double centre = coil.source == fullwave::CoilToWindSource::Model &&
                                  coil.modelResonanceMhz && !document_.choices().builtTurns
                              ? *coil.modelResonanceMhz
                              : f;
    const std::optional<Vswr2Band> band = Vswr2BandOf(design->results.QFactor, f);
    const SweepRange range = SweepRangeAround(
        centre, band ? std::optional(band->widthKhz / 1e3) : std::nullopt, points_->value());
    {
        const QSignalBlocker startBlocker(start_), stopBlocker(stop_);
        start_->setValue(range.startMhz);
        stop_->setValue(range.stopMhz);
    }
    showRange();
}

void AnalyserPanel::showRange() {
    range_->setText(QStringLiteral("%1–%2 МГц · %3")
                        .arg(QLocale().toString(start_->value(), 'f', 2),
                             QLocale().toString(stop_->value(), 'f', 2))
                        .arg(points_->value()));
}

void AnalyserPanel::toggleConnection() {
    SayLibraryReasonsInRussian();
    if (link_.isConnected()) {
        continuous_->setChecked(false);
        link_.disconnectDevice();
    } else {
        QString port = port_->currentText().trimmed();
        if (port.isEmpty()) {
            // No port chosen: the one plugged in since the list was made, if any.
            try {
                port = FoundAnalyserPort();
            } catch (const AnalyserError& error) {
                ShowSimpleMessage(failureText(error.message()));
                return;
            }
            fillPorts();
        }
        device_->setWholeText(QStringLiteral("Подключение…"));
        link_.connectTo(port);
    }
    showState();
}

void AnalyserPanel::sweepOrStop() {
    if (link_.isBusy()) {
        continuous_->setChecked(false);
        link_.cancel();
        return;
    }
    sweepAgain();
}

void AnalyserPanel::sweepAgain() {
    const SweepRange range{start_->value(), stop_->value(), points_->value()};
    if (const QString problem = SweepRangeProblem(range); !problem.isEmpty()) {
        continuous_->setChecked(false);
        ShowSimpleMessage(failureText(problem));
        return;
    }
    progress_->setRange(0, 0); // busy until the first segment is in
    link_.sweep(range);
    showState();
}

void AnalyserPanel::showConnected(const AnalyserIdentity& identity) {
    identity_ = identity;
    device_->setWholeText(QStringLiteral("%1, прошивка %2").arg(identity.name, identity.firmware));
    showState();
}

void AnalyserPanel::showSweep(const std::vector<MeasuredReflection>& sweep) {
    lastSweep_ = sweep;
    MeasurementReading reading = MeasurementOfSweep(sweep);
    const QString device =
        QStringLiteral("%1, прошивка %2").arg(identity_.name, identity_.firmware);
    if (const auto* error = std::get_if<MeasurementError>(&reading)) {
        // The measurement there was stays; the next sweep may place the resonance.
        device_->setWholeText(QStringLiteral("%1: %2").arg(device, error->reason));
    } else {
        device_->setWholeText(device);
        document_.setMeasurement(
            LoadedMeasurement{SweepName(identity_), std::get<Measurement>(std::move(reading))});
    }
    if (continuous_->isChecked() && link_.isConnected())
        sweepAgain();
    showState();
}

void AnalyserPanel::showFailure(const QString& message) {
    continuous_->setChecked(false);
    device_->setWholeText(QString());
    fillPorts(); // a device unplugged is gone from the list
    showState();
    ShowSimpleMessage(failureText(message));
}

void AnalyserPanel::saveSweep() {
    if (!saveDialog_) {
        saveDialog_ = CreateSaveDialog(this, "sweepSaveDialog", QStringLiteral("s1p"));
        saveDialog_->setWindowTitle(QStringLiteral("Сохранить развёртку"));
    }
    if (const QString file = ChooseInLastFolder(*saveDialog_, FileKind::Measurement);
        !file.isEmpty())
        ReplaceFileContent(file, SweepTouchstone(lastSweep_, SweepName(identity_)),
                           PipeReader::Required);
}

void AnalyserPanel::showState() {
    const bool connected = link_.isConnected(), busy = link_.isBusy();
    const bool sweeping = connected && busy;
    port_->setEnabled(!connected && !busy);
    connect_->setText(connected ? QStringLiteral("&Отключить") : QStringLiteral("&Подключить"));
    connect_->setEnabled(connected || !busy);
    single_->setText(sweeping ? QStringLiteral("Остановить") : QStringLiteral("Одна развёртка"));
    single_->setEnabled(connected);
    continuous_->setEnabled(connected);
    for (QWidget* field : {static_cast<QWidget*>(start_), static_cast<QWidget*>(stop_),
                           static_cast<QWidget*>(points_)})
        field->setEnabled(!sweeping);
    save_->setEnabled(!lastSweep_.empty());
    if (!sweeping)
        progress_->setRange(0, 1);
    if (!connected && !busy && device_->text() == QStringLiteral("Подключение…"))
        device_->setWholeText(QString());
}

} // namespace drimvale
