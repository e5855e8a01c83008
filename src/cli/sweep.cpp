// SPDX-License-Identifier: MIT
#include "sweep.h"

#include "cli_text.h"
#include "cli_values.h"
#include "message_quoting.h"

#include <QStringList>

#include <cmath>

namespace drimvale::cli {

namespace {
constexpr double MaxSweepSteps = 10'000'000;
// The whole grid: a sweep of the largest size, with room to spare, but not the product
// of several such, which would run for years.
constexpr double MaxGridDesigns = 100'000'000;
} // namespace

Sweep::Sweep(const QString& text) {
    const std::string what = "--sweep " + Escaped(text.toStdString());
    const qsizetype equals = text.indexOf(u'=');
    const QStringList range = text.mid(equals + 1).split(u':');
    if (equals <= 0 || range.size() != 3)
        throw UsageError(what + ": " +
                         DrimvaleCalc::tr("expected NAME=FROM:TO:STEP").toStdString());
    const std::string name = text.left(equals).trimmed().toStdString();
    input_ = FindDesignInput(name);
    if (!input_ && name != FeedLineSweepName)
        throw UsageError(what + ": " +
                         DrimvaleCalc::tr("no input is called %1")
                             .arg(QString::fromStdString(Escaped(name)))
                             .toStdString());

    from_ = ReadInputValue(range[0].toStdString(), what + ": FROM");
    to_ = ReadInputValue(range[1].toStdString(), what + ": TO");
    step_ = ReadInputValue(range[2].toStdString(), what + ": STEP");
    const double steps = (to_ - from_) / step_;
    if (step_ == 0 || std::isnan(steps) || steps < 0)
        throw UsageError(what + ": " +
                         DrimvaleCalc::tr("STEP must lead from FROM to TO").toStdString());
    if (!(steps <= MaxSweepSteps))
        throw UsageError(what + ": " +
                         DrimvaleCalc::tr("more than ten million steps").toStdString());
    // Drift never adds or drops the last value: a step count within a hair of a whole
    // number is that number, and its values are spread evenly to TO itself.
    whole_ = std::round(steps);
    onGrid_ = std::fabs(steps - whole_) <= 1e-9 * std::max(1.0, whole_);
    count_ = static_cast<std::size_t>(onGrid_ ? whole_ : std::floor(steps)) + 1;
}

double Sweep::value(std::size_t index) const {
    const double k = static_cast<double>(index);
    if (!onGrid_)
        return from_ + k * step_;
    return index + 1 == count_ ? to_ : from_ + (to_ - from_) * k / whole_;
}

void CheckGridSize(const std::vector<Sweep>& sweeps) {
    double designs = 1;
    for (std::size_t i = 0; i < sweeps.size(); ++i) {
        designs *= static_cast<double>(sweeps[i].count());
        for (std::size_t j = 0; j < i; ++j)
            if (sweeps[i].input() == sweeps[j].input())
                throw UsageError(
                    DrimvaleCalc::tr("--sweep: %1 is swept twice")
                        .arg(sweeps[i].input() ? sweeps[i].input()->option : FeedLineSweepName)
                        .toStdString());
    }
    if (designs > MaxGridDesigns)
        throw UsageError(
            DrimvaleCalc::tr("--sweep: the grid holds more than a hundred million designs")
                .toStdString());
}

void ForEachCombination(
    const DesignInputs& base, const std::vector<Sweep>& sweeps,
    const std::function<void(const DesignInputs&, std::optional<double> feedLineM)>& visit) {
    std::vector<std::size_t> index(sweeps.size(), 0);
    while (true) {
        DesignInputs inputs = base;
        std::optional<double> feedLineM;
        for (std::size_t s = 0; s < sweeps.size(); ++s)
            if (sweeps[s].input())
                inputs.*sweeps[s].input()->member = sweeps[s].value(index[s]);
            else
                feedLineM = sweeps[s].value(index[s]);
        visit(inputs, feedLineM);
        std::size_t s = sweeps.size();
        while (s > 0 && ++index[s - 1] == sweeps[s - 1].count())
            index[--s] = 0;
        if (s == 0)
            return;
    }
}

} // namespace drimvale::cli
