// SPDX-License-Identifier: MIT
#include "design_document.h"

#include "fullwave_background.h"

#include <QFutureWatcher>

namespace drimvale {

DesignDocument::DesignDocument(fullwave::EngineOptions engine, QObject* parent)
    : QObject(parent), engine_(std::move(engine)) {
    connect(this, &DesignDocument::choicesChanged, this, &DesignDocument::markModified);
    connect(this, &DesignDocument::noteChanged, this, &DesignDocument::markModified);
}

DesignDocument::~DesignDocument() {
    stopRun();
    pool_.waitForDone();
}

void DesignDocument::setDesign(const DesignInputs& inputs, const DesignResults& results,
                               const QString& decimalSeparator) {
    design_ = DocumentDesign{inputs, results, decimalSeparator, {}, {}};
    emit designChanged();
    recompute(Everything & ~MeasurementFigures);
}

void DesignDocument::clearDesign() {
    design_.reset();
    emit designChanged();
    recompute(Everything & ~MeasurementFigures);
}

void DesignDocument::setChoices(DesignChoices choices) {
    unsigned stale = MeasurementFigures | MeasurementAgainstDesign;
    if (choices.bandwidthKind != choices_.bandwidthKind ||
        choices.transmitPowerW != choices_.transmitPowerW)
        stale |= DesignFigures;
    if (choices.surroundings != choices_.surroundings)
        stale |= FullwaveCheck;
    if (choices.matchingZ0Ohm != choices_.matchingZ0Ohm)
        stale |= Matching;
    choices_ = std::move(choices);
    emit choicesChanged();
    recompute(stale);
}

template <typename Value>
void DesignDocument::setChoice(Value DesignChoices::*choice, Value value, unsigned stale) {
    if (choices_.*choice == value)
        return;
    choices_.*choice = std::move(value);
    emit choicesChanged();
    recompute(stale);
}

void DesignDocument::setBandwidthKind(BandwidthKind kind) {
    setChoice(&DesignChoices::bandwidthKind, kind, DesignFigures);
}

void DesignDocument::setTransmitPowerW(double watts) {
    setChoice(&DesignChoices::transmitPowerW, watts, DesignFigures);
}

void DesignDocument::setSurroundings(const fullwave::Surroundings& surroundings) {
    setChoice(&DesignChoices::surroundings, std::optional(surroundings), FullwaveCheck);
}

void DesignDocument::setMeasurement(std::optional<LoadedMeasurement> measurement) {
    choices_.measurement = std::move(measurement);
    emit choicesChanged();
    recompute(MeasurementFigures | MeasurementAgainstDesign);
}

void DesignDocument::setBuiltTurns(std::optional<double> turns) {
    setChoice(&DesignChoices::builtTurns, turns, MeasurementAgainstDesign);
}

void DesignDocument::setMatchingZ0Ohm(double ohms) {
    setChoice(&DesignChoices::matchingZ0Ohm, ohms, Matching);
}

void DesignDocument::setNote(const QString& note) {
    if (note == note_)
        return;
    note_ = note;
    emit noteChanged();
}

void DesignDocument::markModified() {
    if (modified_)
        return;
    modified_ = true;
    emit projectStateChanged();
}

void DesignDocument::markSaved(const QString& file) {
    projectFile_ = file;
    modified_ = false;
    emit projectStateChanged();
}

void DesignDocument::recompute(unsigned stale) {
    if (stale & MeasurementFigures)
        measurementAlone_ =
            choices_.measurement
                ? std::optional(AnalyseMeasurement(choices_.measurement->measurement))
                : std::nullopt;
    if (design_) {
        if (stale & DesignFigures) {
            design_->analysis = AnalyseDesign(design_->inputs, design_->results,
                                              choices_.bandwidthKind, choices_.transmitPowerW);
            if (!(stale & FullwaveCheck))
                tuneAtTheCheck();
        }
        if (stale & MeasurementAgainstDesign) {
            // A check about to run again is of the design before.
            const bool checked = fullwaveCheck_ && !(stale & FullwaveCheck);
            design_->measured = measurementAlone_;
            if (design_->measured)
                AddDesignFigures(*design_->measured,
                                 BuiltDesignOf(design_->inputs, design_->results,
                                               choices_.builtTurns,
                                               checked ? &*fullwaveCheck_ : nullptr));
        }
    }
    if (stale & (DesignFigures | MeasurementFigures | MeasurementAgainstDesign | Matching))
        emit analysisChanged();
    if (stale & FullwaveCheck)
        restartFullwave();
}

void DesignDocument::setFullwaveWanted(bool wanted) {
    if (wanted == fullwaveWanted_)
        return;
    fullwaveWanted_ = wanted;
    if (!wanted && fullwaveState_ == FullwaveState::Running) {
        stopRun();
        fullwaveOwed_ = true;
        fullwaveState_ = FullwaveState::Idle;
        emit fullwaveChanged();
    } else if (wanted && fullwaveOwed_) {
        startSoon();
        emit fullwaveChanged();
    }
}

void DesignDocument::rerunFullwave() {
    restartFullwave();
}

void DesignDocument::cancelFullwave() {
    if (fullwaveState_ != FullwaveState::Running)
        return;
    stopRun();
    fullwaveState_ = FullwaveState::Cancelled;
    emit fullwaveChanged();
}

void DesignDocument::restartFullwave() {
    stopRun();
    fullwaveResult_.reset();
    fullwaveCheck_.reset();
    fullwaveState_ = FullwaveState::Idle;
    fullwaveOwed_ = design_.has_value();
    if (fullwaveOwed_ && fullwaveWanted_)
        startSoon();
    emit fullwaveChanged();
}

void DesignDocument::startSoon() {
    fullwaveOwed_ = false;
    fullwaveState_ = FullwaveState::Running;
    if (startQueued_)
        return;
    startQueued_ = true;
    QMetaObject::invokeMethod(
        this,
        [this] {
            startQueued_ = false;
            if (fullwaveState_ == FullwaveState::Running && !watcher_ && design_)
                launch();
        },
        Qt::QueuedConnection);
}

void DesignDocument::launch() {
    cancel_ = std::make_shared<fullwave::CancelToken>();
    checkedIn_ = choices_.surroundingsOrFreeSpace();
    watcher_ = new QFutureWatcher<fullwave::FullwaveResult>(this);
    connect(watcher_, &QFutureWatcherBase::finished, this, &DesignDocument::fullwaveFinished);
    watcher_->setFuture(fullwave::StartFullwaveCheck(pool_, QStringLiteral("ЕН антенна"),
                                                     design_->inputs, design_->results, checkedIn_,
                                                     engine_, cancel_));
}

void DesignDocument::stopRun() {
    // A stopped run may still finish; its watcher is gone by then, and so is its result.
    if (cancel_)
        cancel_->cancel();
    cancel_.reset();
    if (watcher_) {
        watcher_->disconnect(this);
        watcher_->deleteLater();
        watcher_ = nullptr;
    }
}

void DesignDocument::fullwaveFinished() {
    fullwaveResult_ = watcher_->result();
    stopRun();
    fullwaveCheck_ = fullwave::CompletedCheckOf(*fullwaveResult_, checkedIn_);
    fullwaveState_ = FullwaveState::Finished;
    emit fullwaveChanged();
    if (design_ && fullwaveCheck_) {
        tuneAtTheCheck();
        // The coil to wind is the check's now: the turns wound by default with it.
        recompute(MeasurementAgainstDesign);
    }
}

void DesignDocument::tuneAtTheCheck() {
    if (!fullwaveCheck_)
        return;
    if (const std::optional<double> capacitance =
            fullwave::ResonatingCapacitancePf(fullwaveCheck_->figures, design_->results))
        TuneAtResonatingCapacitance(design_->analysis, design_->inputs, *capacitance);
}

} // namespace drimvale
