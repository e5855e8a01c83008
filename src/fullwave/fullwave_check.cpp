// SPDX-License-Identifier: MIT
#include "fullwave_check.h"

#include "design_analysis.h"
#include "nec_output.h"
#include "wound_coil.h"

#include "fullwave_text.h"

#include <algorithm>
#include <cmath>
#include <numbers>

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

#define DRIMVALE_FIGURE(name, unit, caption, russianUnit)                                          \
    FullwaveField {                                                                                \
#name, &FullwaveFigures::name, unit, caption, russianUnit, FigureDigits::FourSignificant   \
    }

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

#undef DRIMVALE_FIGURE

Impedance DesignedAntennaImpedance(const RadiatorImpedance& radiator, const DesignInputs& inputs,
                                   const DesignResults& results, double mhz) {
    return antennaImpedance(circuitCoil(ReportsCoilAsWound(inputs, results)), radiator, inputs,
                            results, mhz);
}

std::optional<double> ResonatingCapacitancePf(const FullwaveFigures& figures,
                                              const DesignResults& results) {
    if (!figures.FullwaveCapacitance)
        return std::nullopt;
    return *figures.FullwaveCapacitance + results.WireToCylinderCapacitance;
}

FullwaveResult EvaluateEngineOutput(const QString& designName, const DesignInputs& inputs,
                                    const DesignResults& results, const DeckLayout& layout,
                                    const QByteArray& output) {
    const NecOutput read = ParseNecOutput(output);
    if (!read.fault.isEmpty())
        return failed(designName, FullwaveFailure::Unreadable, read.fault);
    const std::size_t checkRuns = layout.overGround ? 1 : 0;
    if (read.inputImpedances.size() != layout.sweepMhz.size() + 1 + checkRuns ||
        read.patterns.size() != 1 + checkRuns || layout.sweepMhz.size() < 4)
        return failed(designName, FullwaveFailure::Unreadable,
                      tr("the engine's output does not answer the deck"));
    // The lossless radiator in free space must radiate all it is fed.
    const std::optional<double> balance = read.patterns.back().averagePowerGain;
    if (!balance || !(std::abs(*balance - 1) <= PowerBalanceTolerance))
        return failed(designName, FullwaveFailure::Unreliable,
                      tr("unreliable: the engine's solution radiates %1 times the power it is "
                         "fed instead of 1")
                          .arg(balance ? QString::number(*balance, 'g', 4) : QStringLiteral("?")));

    FullwaveResult result;
    result.averagePowerGain = *balance;
    result.radiator.emplace(layout.sweepMhz,
                            std::vector<Impedance>(read.inputImpedances.begin(),
                                                   read.inputImpedances.begin() +
                                                       std::ptrdiff_t(layout.sweepMhz.size())));
    const RadiatorImpedance& radiator = *result.radiator;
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
    const double groundShare = layout.overGround ? std::min(1.0, radiatedShare / *balance) : 1;
    addCoilFigures(f, radiator, inputs, results, groundShare);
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

FullwaveResult RunFullwaveCheck(const QString& designName, const DesignInputs& inputs,
                                const DesignResults& results, const Surroundings& surroundings,
                                const EngineOptions& engine, const CancelToken* cancel) {
    const Deck deck = RadiatorDeck(inputs, surroundings);
    if (!deck.refusal.isEmpty())
        return failed(designName, FullwaveFailure::Refused, deck.refusal);
    const EngineRun run = RunEngine(deck.text, engine, cancel);
    if (run.failure != FullwaveFailure::None)
        return failed(designName, run.failure, run.message);
    return EvaluateEngineOutput(designName, inputs, results, deck.layout, run.output);
}

} // namespace drimvale::fullwave
