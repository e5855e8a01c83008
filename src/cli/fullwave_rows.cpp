// SPDX-License-Identifier: MIT
#include "fullwave_rows.h"

#include "analysis_content.h"
#include "cli_text.h"
#include "completed_check.h"
#include "engine_choice.h"
#include "fullwave_background.h"
#include "fullwave_verdict.h"

#include <QThread>

namespace drimvale::cli {

namespace {

// Designs queued for the pool beyond those running: enough that a slow design does not idle
// the other cores while the writer waits for it.
constexpr int DesignsAheadPerCore = 4;

// The analysis' tuning at the antenna as the check has it resonate.
void tuneAtTheCheck(Outcome& outcome, const FullwaveRequest& request) {
    if (!outcome.fullwave || outcome.fullwave->failure != fullwave::FullwaveFailure::None)
        return;
    if (const std::optional<double> capacitance =
            fullwave::ResonatingCapacitancePf(outcome.fullwave->figures, outcome.results);
        capacitance && outcome.analysis)
        TuneAtResonatingCapacitance(*outcome.analysis, outcome.design.inputs, *capacitance);
    // The measured antenna wound, by default, with the check's coil to wind.
    const std::optional<fullwave::CompletedCheck> check = fullwave::CompletedCheckOf(
        *outcome.fullwave, outcome.surroundings.value_or(request.surroundings));
    if (outcome.measured && check)
        AddDesignFigures(*outcome.measured, BuiltDesignOf(outcome.design.inputs, outcome.results,
                                                          request.builtTurns, &*check));
}

} // namespace

QString EngineMissingLine(const fullwave::EngineOptions& engine) {
    return !fullwave::EngineOfTheUsersChoice(engine)
               ? fullwave::EngineMissingMessage()
               : DrimvaleCalc::tr("the NEC-2 engine %1 that DRIMVALE_NEC2C names is not installed")
                     .arg(engine.program);
}

void CheckFullwave(Outcome& outcome, const QString& designName, const FullwaveRequest& request) {
    if (!outcome.calculated)
        return;
    outcome.fullwave = fullwave::RunFullwaveCheck(
        designName, outcome.design.inputs, outcome.results, request.surroundings, request.engine);
    tuneAtTheCheck(outcome, request);
}

OrderedFullwaveChecks::OrderedFullwaveChecks(FullwaveRequest request,
                                             std::function<void(const Outcome&)> done)
    : request_(std::move(request)), done_(std::move(done)) {
    // The engine is a process of its own: one a core.
    pool_.setMaxThreadCount(QThread::idealThreadCount());
    window_ = std::size_t(pool_.maxThreadCount()) * (1 + DesignsAheadPerCore);
}

OrderedFullwaveChecks::~OrderedFullwaveChecks() {
    cancel_->cancel();
    pool_.clear();
    pool_.waitForDone();
}

void OrderedFullwaveChecks::add(Outcome outcome, const QString& designName) {
    Pending pending{std::move(outcome), std::nullopt};
    if (pending.outcome.calculated)
        pending.check = fullwave::StartFullwaveCheck(
            pool_, designName, pending.outcome.design.inputs, pending.outcome.results,
            pending.outcome.surroundings.value_or(request_.surroundings), request_.engine, cancel_);
    pending_.push_back(std::move(pending));
    while (pending_.size() >= window_)
        handOnFirst();
}

void OrderedFullwaveChecks::finish() {
    while (!pending_.empty())
        handOnFirst();
}

void OrderedFullwaveChecks::handOnFirst() {
    Pending first = std::move(pending_.front());
    pending_.pop_front();
    if (first.check) {
        first.outcome.fullwave = first.check->takeResult();
        tuneAtTheCheck(first.outcome, request_);
    }
    done_(first.outcome);
}

std::vector<std::string> FullwaveReportLines(const Outcome& outcome, const DesignChoices& choices,
                                             std::string_view decimalSeparator) {
    const fullwave::FullwaveResult& result = *outcome.fullwave;
    const fullwave::Surroundings surroundings =
        outcome.surroundings.value_or(choices.surroundingsOrFreeSpace());
    const QString separator =
        QString::fromUtf8(decimalSeparator.data(), qsizetype(decimalSeparator.size()));
    std::vector<std::string> lines{"Полноволновый расчёт (NEC-2)"};
    const std::optional<fullwave::CompletedCheck> check =
        fullwave::CompletedCheckOf(result, surroundings);
    if (check)
        lines.push_back(fullwave::SurroundingsLine(*check, separator).toStdString());
    AppendFigureLines(lines, fullwave::FullwaveFields, result.figures, decimalSeparator);
    if (surroundings.feedLine.present())
        AppendFigureLines(lines, fullwave::FeedLineFields, result.feedLine, decimalSeparator);
    const DesignAnalysis analysis = AnalyseDesign(outcome.design.inputs, outcome.results,
                                                  choices.bandwidthKind, choices.transmitPowerW);
    if (check)
        for (const QString& sentence :
             fullwave::FullwaveSentences(*check, outcome.design.inputs, outcome.results,
                                         analysis.TransmitPower, analysis.MeasuredQ, separator))
            lines.push_back(sentence.toStdString());
    return lines;
}

} // namespace drimvale::cli
