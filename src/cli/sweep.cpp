#include "sweep.h"

#include "cli_values.h"
#include "design_inputs.h"

#include <QStringList>

#include <cmath>

namespace drimvale::cli {

namespace {
constexpr double MaxSweepSteps = 10'000'000;
}

Sweep ParseSweep(const QString& text) {
    const std::string what = "--sweep " + text.toStdString();
    const qsizetype equals = text.indexOf(u'=');
    const QStringList range = text.mid(equals + 1).split(u':');
    if (equals <= 0 || range.size() != 3)
        throw UsageError(what + ": expected NAME=FROM:TO:STEP");
    const std::string name = text.left(equals).trimmed().toStdString();
    const DesignInputDescription* input = FindDesignInput(name);
    if (!input)
        throw UsageError(what + ": no input is called " + name);
    Sweep sweep{input->member, {}};

    const double from = ReadInputValue(range[0].toStdString(), what + ": FROM");
    const double to = ReadInputValue(range[1].toStdString(), what + ": TO");
    const double step = ReadInputValue(range[2].toStdString(), what + ": STEP");
    const double steps = (to - from) / step;
    if (step == 0 || std::isnan(steps) || steps < 0)
        throw UsageError(what + ": STEP must lead from FROM to TO");
    if (!(steps <= MaxSweepSteps))
        throw UsageError(what + ": more than ten million steps");
    // Drift never adds or drops the last value: a step count within a hair of a whole
    // number is that number, and its values are spread evenly to TO itself.
    const double whole = std::round(steps);
    const bool onGrid = std::fabs(steps - whole) <= 1e-9 * std::max(1.0, whole);
    const auto count = static_cast<std::size_t>(onGrid ? whole : std::floor(steps)) + 1;
    for (std::size_t i = 0; i < count; ++i) {
        const double k = static_cast<double>(i);
        sweep.values.push_back(onGrid ? (i + 1 == count ? to : from + (to - from) * k / whole)
                                      : from + k * step);
    }
    return sweep;
}

void ForEachCombination(const DesignInputs& base, const std::vector<Sweep>& sweeps,
                        const std::function<void(const DesignInputs&)>& visit) {
    std::vector<std::size_t> index(sweeps.size(), 0);
    while (true) {
        DesignInputs inputs = base;
        for (std::size_t s = 0; s < sweeps.size(); ++s)
            inputs.*sweeps[s].member = sweeps[s].values[index[s]];
        visit(inputs);
        std::size_t s = sweeps.size();
        while (s > 0 && ++index[s - 1] == sweeps[s - 1].values.size())
            index[--s] = 0;
        if (s == 0)
            return;
    }
}

} // namespace drimvale::cli
