// SPDX-License-Identifier: MIT
#include "fullwave_check.h"

#include "design_analysis.h"
#include "nec_output.h"
#include "segment_radiation.h"
#include "wound_coil.h"

#include "fullwave_text.h"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <variant>

namespace drimvale::fullwave {

namespace {

FullwaveFigure finite(double value) {
    return std::isfinite(value) ? FullwaveFigure(value) : std::nullopt;
}

FullwaveFigure positive(double value) {
    return std::isfinite(value) && value > 0 ? FullwaveFigure(value) : std::nullopt;
}

FullwaveResult failed(const QString& designName, FullwaveFailure failure, const QString& why) {
    FullwaveResult result;
    result.failure = failure;
    result.message = QStringLiteral("%1: %2").arg(designName, why);
    return result;
}

Coil circuitCoil(const WoundCoil& coil) {
    return {coil.inductanceUh * 1e-6, coil.resistanceOhm, coil.capacitancePf * 1e-12};
}

// The coil of `turns` turns wound as the design says, at the design frequency.
Coil woundCoil(const DesignInputs& inputs, double turns) {
    return circuitCoil(WoundCoilOf(WindingOf(inputs), turns, inputs.Frequency));
}

// The coil and the radiator with the wire-to-cylinder capacitance across it, in series.
Impedance antennaImpedance(const Coil& coil, const RadiatorImpedance& radiator,
                           const DesignInputs& inputs, const DesignResults& results, double mhz) {
    return CoilImpedance(coil, inputs.Frequency, mhz) +
           WithCapacitanceAcross(radiator.at(mhz), results.WireToCylinderCapacitance * 1e-12, mhz);
}

// The peak of a pattern: its gain and the angle from the zenith.
std::pair<double, double> patternPeak(const RadiationPattern& pattern) {
    const auto peak = std::max_element(
        pattern.points.begin(), pattern.points.end(),
        [](const PatternPoint& a, const PatternPoint& b) { return a.totalGainDb < b.totalGainDb; });
    return {peak->totalGainDb, peak->thetaDeg};
}

// The coil that resonates the antenna at the design frequency and the figures with it;
// `radiatedShare` is the share of the power into the radiator's terminals that leaves it as
// radiation (below 1 over lossy ground).
void addCoilFigures(FullwaveFigures& f, const RadiatorImpedance& radiator,
                    const DesignInputs& inputs, const DesignResults& results,
                    double radiatedShare) {
    const double mhz = inputs.Frequency;
    const Impedance terminals =
        WithCapacitanceAcross(radiator.at(mhz), results.WireToCylinderCapacitance * 1e-12, mhz);
    const std::optional<double> turns =
        TurnsForReactance(-terminals.imag(), mhz, [&](double n) { return woundCoil(inputs, n); });
    if (!turns)
        return;
    const Coil coil = woundCoil(inputs, *turns);
    f.FullwaveInductanceForResonance = positive(coil.inductanceH * 1e6);
    f.FullwaveTurnsForResonance = positive(*turns);
    f.FullwaveCoilCapacitance = positive(coil.capacitanceF * 1e12);

    auto antenna = [&](double at) { return antennaImpedance(coil, radiator, inputs, results, at); };
    const double total = antenna(mhz).real();
    f.FullwaveTotalResistance = positive(total);
    // The power into the terminals is radiated but for what the ground takes; the coil
    // dissipates the rest.
    f.FullwaveRadiatedResistance = positive(terminals.real() * radiatedShare);
    f.FullwaveCoilLossResistance = positive(CoilImpedance(coil, mhz, mhz).real());
    f.FullwaveOtherLossResistance = finite(terminals.real() * (1 - radiatedShare));
    const double efficiency = terminals.real() * radiatedShare / total * 100;
    f.FullwaveEfficiency = positive(efficiency);
    f.FullwaveEfficiencyDb = finite(10 * std::log10(efficiency / 100));
    f.FullwaveQ = positive(SeriesResonanceQ(antenna, mhz));
    if (f.FullwaveQ) {
        f.Fullwave3dBBandwidth = positive(mhz * 1000 / *f.FullwaveQ);
        if (const auto band = Vswr2BandOf(*f.FullwaveQ, mhz))
            f.FullwaveVswr2Bandwidth = positive(band->widthKhz);
    }
}

} // namespace

#define DRIMVALE_FIGURE_OF(Row, Figures, name, unit, caption, russianUnit)                         \
    Row {                                                                                          \
#name, &Figures::name, unit, caption, russianUnit, FigureDigits::FourSignificant           \
    }
#define DRIMVALE_FIGURE(name, unit, caption, russianUnit)                                          \
    DRIMVALE_FIGURE_OF(FullwaveField, FullwaveFigures, name, unit, caption, russianUnit)
#define DRIMVALE_FEED_LINE_FIGURE(name, unit, caption, russianUnit)                                \
    DRIMVALE_FIGURE_OF(FeedLineField, FeedLineFigures, name, unit, caption, russianUnit)

constexpr std::array<FullwaveField, 20> FullwaveFields{{
    DRIMVALE_FIGURE(FullwaveCapacitance, "pF", "Ёмкость антенны", "пФ"),
    DRIMVALE_FIGURE(FullwaveRadiationResistance, "ohm", "Сопротивление излучения", "Ом"),
    DRIMVALE_FIGURE(FullwaveResonance, "MHz", "Резонанс с катушкой из отчёта", "МГц"),
    DRIMVALE_FIGURE(FullwaveInductanceForResonance, "uH", "Индуктивность для резонанса", "мкГн"),
    DRIMVALE_FIGURE(FullwaveTurnsForResonance, "", "Витков для резонанса", ""),
    DRIMVALE_FIGURE(FullwaveCoilCapacitance, "pF", "Собственная ёмкость этой катушки", "пФ"),
    DRIMVALE_FIGURE(FullwaveTotalResistance, "ohm", "Полное сопротивление при резонансе", "Ом"),
    DRIMVALE_FIGURE(FullwaveRadiatedResistance, "ohm", "из него излучение на выводах", "Ом"),
    DRIMVALE_FIGURE(FullwaveCoilLossResistance, "ohm", "из него потери в катушке", "Ом"),
    DRIMVALE_FIGURE(FullwaveOtherLossResistance, "ohm", "из него прочие потери", "Ом"),
    DRIMVALE_FIGURE(FullwaveEfficiency, "%", "КПД", "%"),
    DRIMVALE_FIGURE(FullwaveEfficiencyDb, "dB", "КПД", "дБ"),
    DRIMVALE_FIGURE(FullwaveQ, "", "Добротность контура при резонансе", ""),
    DRIMVALE_FIGURE(Fullwave3dBBandwidth, "kHz", "Полоса по уровню 3 дБ", "кГц"),
    DRIMVALE_FIGURE(FullwaveVswr2Bandwidth, "kHz", "Полоса по КСВ 2:1", "кГц"),
    DRIMVALE_FIGURE(FullwaveDirectivity, "dBi", "Направленность", "дБи"),
    DRIMVALE_FIGURE(FullwaveGain, "dBi", "Усиление", "дБи"),
    DRIMVALE_FIGURE(FullwaveMaxGain, "dBi", "Наибольшее усиление над землёй", "дБи"),
    DRIMVALE_FIGURE(FullwaveElevation, "deg", "Угол места наибольшего усиления", "°"),
    DRIMVALE_FIGURE(FullwaveCpuMs, "ms", "Время счёта nec2c", "мс"),
}};
static_assert(HoldsEveryFigureOnce(FullwaveFields, 0));

constexpr std::array<FeedLineField, 13> FeedLineFields{{
    DRIMVALE_FEED_LINE_FIGURE(FeedLineLength, "m", "Длина фидера", "м"),
    DRIMVALE_FEED_LINE_FIGURE(FeedLineImpedanceReal, "ohm",
                              "С фидером: активное сопротивление на F", "Ом"),
    DRIMVALE_FEED_LINE_FIGURE(FeedLineImpedanceImag, "ohm",
                              "С фидером: реактивное сопротивление на F", "Ом"),
    DRIMVALE_FEED_LINE_FIGURE(FeedLineResonance, "MHz", "С фидером: резонанс с катушкой из отчёта",
                              "МГц"),
    DRIMVALE_FEED_LINE_FIGURE(FeedLineInductanceForResonance, "uH",
                              "С фидером: индуктивность для резонанса", "мкГн"),
    DRIMVALE_FEED_LINE_FIGURE(FeedLineTurnsForResonance, "", "С фидером: витков для резонанса", ""),
    DRIMVALE_FEED_LINE_FIGURE(FeedLineEfficiency, "%", "С фидером: КПД", "%"),
    DRIMVALE_FEED_LINE_FIGURE(FeedLineQ, "", "С фидером: добротность Q", ""),
    DRIMVALE_FEED_LINE_FIGURE(FeedLine3dBBandwidth, "kHz", "С фидером: полоса по уровню 3 дБ",
                              "кГц"),
    DRIMVALE_FEED_LINE_FIGURE(FeedLineVswr2Bandwidth, "kHz", "С фидером: полоса по КСВ 2:1", "кГц"),
    DRIMVALE_FEED_LINE_FIGURE(FeedLineCommonModeTop, "", "Ток по оплётке вверху к току питания",
                              ""),
    DRIMVALE_FEED_LINE_FIGURE(FeedLineCommonModeMax, "", "Наибольший ток по оплётке к току питания",
                              ""),
    DRIMVALE_FEED_LINE_FIGURE(FeedLineRadiatedShare, "%", "Доля излучения оплётки фидера", "%"),
}};
static_assert(HoldsEveryFigureOnce(FeedLineFields, 0));

#undef DRIMVALE_FIGURE
#undef DRIMVALE_FEED_LINE_FIGURE
#undef DRIMVALE_FIGURE_OF

Impedance WoundAntennaImpedance(const RadiatorImpedance& radiator, const DesignInputs& inputs,
                                const DesignResults& results, double turns, double mhz) {
    return antennaImpedance(woundCoil(inputs, turns), radiator, inputs, results, mhz);
}

Impedance DesignedAntennaImpedance(const RadiatorImpedance& radiator, const DesignInputs& inputs,
                                   const DesignResults& results, double mhz) {
    return WoundAntennaImpedance(radiator, inputs, results, results.Turns, mhz);
}

std::optional<double> ResonatingCapacitancePf(const FullwaveFigures& figures,
                                              const DesignResults& results) {
    if (!figures.FullwaveCapacitance)
        return std::nullopt;
    return *figures.FullwaveCapacitance + results.WireToCylinderCapacitance;
}

namespace {

// The engine's solutions of a deck, the self-check passed: the radiator over the sweep.
struct Solved {
    NecOutput read;
    std::optional<RadiatorImpedance> radiator; // none: failed
    double balance = 0;
};

Solved solvedDeck(FullwaveResult& result, const QString& designName, const DeckLayout& layout,
                  const QByteArray& output) {
    Solved solved{ParseNecOutput(output), {}, 0};
    const NecOutput& read = solved.read;
    if (!read.fault.isEmpty()) {
        result = failed(designName, FullwaveFailure::Unreadable, read.fault);
        return solved;
    }
    const std::size_t checkRuns = layout.selfCheckApart ? 1 : 0;
    if (read.inputImpedances.size() != layout.sweepMhz.size() + 1 + checkRuns ||
        read.patterns.size() != 1 + checkRuns || layout.sweepMhz.size() < 4) {
        result = failed(designName, FullwaveFailure::Unreadable,
                        tr("the engine's output does not answer the deck"));
        return solved;
    }
    // The lossless radiator in free space must radiate all it is fed.
    const std::optional<double> balance = read.patterns.back().averagePowerGain;
    if (!balance || !(std::abs(*balance - 1) <= PowerBalanceTolerance)) {
        result =
            failed(designName, FullwaveFailure::Unreliable,
                   tr("unreliable: the engine's solution radiates %1 times the power it is "
                      "fed instead of 1")
                       .arg(balance ? QString::number(*balance, 'g', 4) : QStringLiteral("?")));
        return solved;
    }
    solved.balance = *balance;
    solved.radiator.emplace(layout.sweepMhz,
                            std::vector<Impedance>(read.inputImpedances.begin(),
                                                   read.inputImpedances.begin() +
                                                       std::ptrdiff_t(layout.sweepMhz.size())));
    return solved;
}

// The share of the power fed to the radiator at the design frequency that it radiates: the
// pattern's average against the lossless free-space solution's, which takes out the
// solution's own small imbalance.
double radiatedShareOf(const Solved& solved, const DeckLayout& layout) {
    if (!layout.selfCheckApart)
        return 1;
    return std::min(1.0, solved.read.patterns.front().averagePowerGain.value_or(0) *
                             (layout.overGround ? 0.5 : 1) / solved.balance);
}

// The braid's current against the feed current, and the feed line's share of the radiation
// where the currents reproduce the engine's pattern. The feed current is the transmitter's,
// through the coil: 1 V across the gap drives 1 / Z into the radiator and more into the
// wire-to-cylinder capacitance beside it.
void addCurrentFigures(FeedLineFigures& g, const Solved& solved, const DeckLayout& layout,
                       double mhz, double capacitanceAcrossF) {
    const std::vector<std::complex<double>>& currents = solved.read.currents;
    if (currents.size() != layout.segments.size() || currents.empty())
        return;
    const Impedance atDesign = solved.read.inputImpedances[layout.sweepMhz.size()];
    const double feedA = std::abs(1.0 / WithCapacitanceAcross(atDesign, capacitanceAcrossF, mhz));
    const std::size_t perSector = currents.size() / 12; // the 12 wires share it
    double top = -1, largest = 0;
    for (std::size_t i = 0; i < perSector; ++i)
        if (layout.segments[i].onFeedLine) {
            const double braidA = 12 * std::abs(currents[i]);
            if (top < 0)
                top = braidA;
            largest = std::max(largest, braidA);
        }
    g.FeedLineCommonModeTop = positive(top / feedA);
    g.FeedLineCommonModeMax = positive(largest / feedA);
    if (layout.overGround)
        return;
    const SegmentRadiation radiation = RadiationOfSegments(layout.segments, currents, mhz);
    const double fedW = 0.5 * (1.0 / atDesign).real();
    const std::optional<double> gain = solved.read.patterns.front().averagePowerGain;
    if (gain && fedW > 0 && std::abs(radiation.allW / fedW - *gain) <= 0.03 * *gain)
        g.FeedLineRadiatedShare = positive(radiation.feedLineW / radiation.allW * 100);
}

void addFeedLineFigures(FullwaveResult& result, const Solved& solved, const DeckLayout& layout,
                        const DesignInputs& inputs, const DesignResults& results,
                        const Surroundings& surroundings) {
    const RadiatorImpedance& radiator = *result.feedLineRadiator;
    FeedLineFigures& g = result.feedLine;
    g.FeedLineLength = positive(FeedLineLengthM(inputs, surroundings));
    const double mhz = inputs.Frequency;
    const FullwaveFigures& bare = result.figures;
    g.FeedLineResonance = SeriesResonanceMhz(
        [&](double at) { return DesignedAntennaImpedance(radiator, inputs, results, at); },
        radiator.lowestMhz(), radiator.highestMhz());
    const Impedance fed = WoundAntennaImpedance(
        radiator, inputs, results, bare.FullwaveTurnsForResonance.value_or(results.Turns), mhz);
    g.FeedLineImpedanceReal = finite(fed.real());
    g.FeedLineImpedanceImag = finite(fed.imag());
    FullwaveFigures& withLine = result.withFeedLine;
    addCoilFigures(withLine, radiator, inputs, results, radiatedShareOf(solved, layout));
    g.FeedLineInductanceForResonance = withLine.FullwaveInductanceForResonance;
    g.FeedLineTurnsForResonance = withLine.FullwaveTurnsForResonance;
    g.FeedLineEfficiency = withLine.FullwaveEfficiency;
    g.FeedLineQ = withLine.FullwaveQ;
    g.FeedLine3dBBandwidth = withLine.Fullwave3dBBandwidth;
    g.FeedLineVswr2Bandwidth = withLine.FullwaveVswr2Bandwidth;
    addCurrentFigures(g, solved, layout, mhz, results.WireToCylinderCapacitance * 1e-12);
}

} // namespace

Deck DesignedAntennaDeck(const DesignInputs& inputs, const DesignResults& results,
                         const Surroundings& surroundings, double turns) {
    return AntennaDeck(inputs, surroundings,
                       CoilImpedance(woundCoil(inputs, turns), inputs.Frequency, inputs.Frequency),
                       results.WireToCylinderCapacitance * 1e-12);
}

FullwaveResult EvaluateEngineOutput(const QString& designName, const DesignInputs& inputs,
                                    const DesignResults& results, const DeckLayout& layout,
                                    const QByteArray& output) {
    FullwaveResult result;
    Solved solved = solvedDeck(result, designName, layout, output);
    if (!solved.radiator)
        return result;
    result.averagePowerGain = solved.balance;
    result.radiator = std::move(solved.radiator);
    const RadiatorImpedance& radiator = *result.radiator;
    const NecOutput& read = solved.read;
    FullwaveFigures& f = result.figures;
    const double mhz = inputs.Frequency;
    const Impedance bare = radiator.at(mhz);
    f.FullwaveCapacitance = positive(-1e12 / (2 * std::numbers::pi * mhz * 1e6 * bare.imag()));
    f.FullwaveRadiationResistance = positive(bare.real());
    f.FullwaveResonance = SeriesResonanceMhz(
        [&](double at) { return DesignedAntennaImpedance(radiator, inputs, results, at); },
        radiator.lowestMhz(), radiator.highestMhz());
    // The pattern covers a sector of the symmetry, whose average is the whole sphere's in free
    // space and the upper half's over ground: the radiated power is that average, or half of
    // it, of the power fed. Against the lossless radiator's own balance in free space, what is
    // left of it is what the ground lets go (all of it over a perfect ground, within the
    // solution's accuracy).
    const RadiationPattern& pattern = read.patterns.front();
    const auto [peakDb, peakThetaDeg] = patternPeak(pattern);
    const double radiatedShare =
        pattern.averagePowerGain.value_or(0) * (layout.overGround ? 0.5 : 1);
    addCoilFigures(f, radiator, inputs, results, radiatedShareOf(solved, layout));
    // The gain is the directivity times the efficiency, the power fed to the coil: over ground
    // the total gain in the direction of the pattern's peak, the largest there is.
    if (radiatedShare > 0)
        f.FullwaveDirectivity = finite(peakDb - 10 * std::log10(radiatedShare));
    if (f.FullwaveDirectivity && f.FullwaveEfficiencyDb)
        f.FullwaveGain = *f.FullwaveDirectivity + *f.FullwaveEfficiencyDb;
    if (layout.overGround && f.FullwaveGain) {
        f.FullwaveMaxGain = f.FullwaveGain;
        f.FullwaveElevation = 90 - peakThetaDeg;
    }
    f.FullwaveCpuMs = read.runTimeMs;
    return result;
}

namespace {

// The engine's output for `deck`, or the check's failure.
std::variant<QByteArray, FullwaveResult> engineOutput(const Deck& deck, const QString& designName,
                                                      const EngineOptions& engine,
                                                      const CancelToken* cancel) {
    if (!deck.refusal.isEmpty())
        return failed(designName, FullwaveFailure::Refused, deck.refusal);
    EngineRun run = RunEngine(deck.text, engine, cancel);
    if (run.failure != FullwaveFailure::None)
        return failed(designName, run.failure, run.message);
    return std::move(run.output);
}

} // namespace

FullwaveResult RunFullwaveCheck(const QString& designName, const DesignInputs& inputs,
                                const DesignResults& results, const Surroundings& surroundings,
                                const EngineOptions& engine, const CancelToken* cancel) {
    const Deck deck = RadiatorDeck(inputs, surroundings);
    auto bare = engineOutput(deck, designName, engine, cancel);
    if (auto* failure = std::get_if<FullwaveResult>(&bare))
        return std::move(*failure);
    FullwaveResult result =
        EvaluateEngineOutput(designName, inputs, results, deck.layout, std::get<QByteArray>(bare));
    if (result.failure != FullwaveFailure::None || !surroundings.feedLine.present())
        return result;
    const Deck withLine = FeedLineDeck(inputs, surroundings);
    auto lineOutput = engineOutput(withLine, designName, engine, cancel);
    if (auto* failure = std::get_if<FullwaveResult>(&lineOutput))
        return std::move(*failure);
    FullwaveResult lineResult;
    Solved solved =
        solvedDeck(lineResult, designName, withLine.layout, std::get<QByteArray>(lineOutput));
    if (!solved.radiator)
        return lineResult;
    result.feedLineRadiator = std::move(solved.radiator);
    addFeedLineFigures(result, solved, withLine.layout, inputs, results, surroundings);
    result.figures.FullwaveCpuMs = result.figures.FullwaveCpuMs.value_or(0) + solved.read.runTimeMs;
    return result;
}

} // namespace drimvale::fullwave
