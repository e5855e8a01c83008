// SPDX-License-Identifier: MIT
// The full-wave check of the tool's designs: of one, or of many on every core with their rows
// handed on in the order the designs came; and its section of the report.
#pragma once

#include "design_rows.h"

#include <QFuture>
#include <QString>
#include <QThreadPool>

#include <deque>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace drimvale::cli {

struct FullwaveRequest {
    fullwave::Surroundings surroundings;
    fullwave::EngineOptions engine;
    std::optional<double> builtTurns = {}; // of a measured antenna, where typed in
};

// The line that says the tool's engine is missing.
QString EngineMissingLine(const fullwave::EngineOptions& engine);

// Checks a calculated design; `designName` names it in a failure's message.
void CheckFullwave(Outcome& outcome, const QString& designName, const FullwaveRequest& request);

// Checks designs one engine a core, at most a few designs a core ahead of the one handed on
// next, so that a batch of any length is checked in bounded memory; hands each outcome to
// `done` in the order the designs were added, on the adding thread.
class OrderedFullwaveChecks {
public:
    OrderedFullwaveChecks(FullwaveRequest request, std::function<void(const Outcome&)> done);
    // Cancels what still runs, as when writing fails part-way.
    ~OrderedFullwaveChecks();
    OrderedFullwaveChecks(const OrderedFullwaveChecks&) = delete;
    OrderedFullwaveChecks& operator=(const OrderedFullwaveChecks&) = delete;

    // Checks a calculated design; one that is not goes on in its turn unchecked.
    void add(Outcome outcome, const QString& designName);
    // Waits for every check and hands the rest on.
    void finish();

private:
    struct Pending {
        Outcome outcome;
        std::optional<QFuture<fullwave::FullwaveResult>> check; // none: not calculated
    };
    void handOnFirst();

    FullwaveRequest request_;
    std::function<void(const Outcome&)> done_;
    std::shared_ptr<fullwave::CancelToken> cancel_ = std::make_shared<fullwave::CancelToken>();
    QThreadPool pool_;
    std::size_t window_;
    std::deque<Pending> pending_;
};

// The report's full-wave section of the design `outcome` holds: where the radiator was solved
// and every figure, "нет данных" where there is none, and what they say of the coil's power
// with the analysis' `choices`.
std::vector<std::string> FullwaveReportLines(const Outcome& outcome, const DesignChoices& choices,
                                             std::string_view decimalSeparator);

} // namespace drimvale::cli
