// SPDX-License-Identifier: MIT
#include "design_analysis.h"

#include "wound_coil.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <numbers>

namespace drimvale {

namespace {

using std::numbers::pi;

constexpr double SpeedOfLight = 299.792458; // m/us: wavelength in m = c / F in MHz

// Half-wave dipole 2.15 dBi against the short dipole's 1.76 dBi.
constexpr double ShortDipoleGainBelowHalfWaveDb = 0.39;

double sqr(double x) {
    return x * x;
}

// `formula` of an available figure, its result kept as `keep` says; nothing from nothing.
template <typename Formula>
AnalysisFigure from(const AnalysisFigure& figure, AnalysisFigure (*keep)(double), Formula formula) {
    return figure ? keep(formula(*figure)) : std::nullopt;
}

struct EfficiencyFigures {
    AnalysisFigure percent, db, gainDbd;
};

// Radiation resistance over radiation plus loss resistance.
EfficiencyFigures efficiencyWith(const AnalysisFigure& radiationResistance, double lossResistance) {
    if (!radiationResistance)
        return {};
    const double ratio = *radiationResistance / (*radiationResistance + lossResistance);
    const AnalysisFigure db = FiniteFigure(10 * std::log10(ratio));
    return {FiniteFigure(100 * ratio), db,
            db ? FiniteFigure(*db - ShortDipoleGainBelowHalfWaveDb) : std::nullopt};
}

// The ratio the computed geometry really has: a cylinder's length over the coil's.
AnalysisFigure cylinderToCoilLength(const DesignInputs& in, const DesignResults& r) {
    return PositiveFigure(CylinderLengthMm(in) / r.CoilLength);
}

// The model's coil: f goes as (L C)^-1/2, so a change of L C by the factor 1 + g moves it by
// f ((1 + g)^-1/2 - 1) = -f g / (s (1 + s)), s = sqrt(1 + g), which does not cancel.
void addModelsTuning(DesignAnalysis& a, const TuningCoil& coil) {
    const auto tuningShift = [&](double gain) {
        return from(a.ResonanceCheck, FiniteFigure, [&](double f) {
            const double root = std::sqrt(1 + gain);
            return -f * 1000 * gain / (root * (1 + root));
        });
    };
    a.TuningPerTurn = tuningShift(coil.inductanceGain(1));
    a.TuningPerEighthTurn = tuningShift(coil.inductanceGain(0.125));
    a.TuningPerTenthPicofarad = tuningShift(0.1 / coil.capacitancePf);
}

// The tuning coil as a coil: the ratio the computed geometry has, and `coil`, the report's
// turns as wound.
void addCoilFigures(DesignAnalysis& a, const DesignInputs& in, const DesignResults& r,
                    const WoundCoil& coil) {
    a.CylinderToCoilLength = cylinderToCoilLength(in, r);
    a.CoilSelfCapacitance = PositiveFigure(coil.capacitancePf);
    a.CoilSelfResonance =
        a.CoilSelfCapacitance ? PositiveFigure(coil.selfResonanceMhz) : std::nullopt;
    a.CoilQ = PositiveFigure(coil.q);
}

} // namespace

AnalysisFigure FiniteFigure(double value) {
    return std::isfinite(value) ? AnalysisFigure(value) : std::nullopt;
}

AnalysisFigure PositiveFigure(double value) {
    return value > 0 && std::isfinite(value) ? AnalysisFigure(value) : std::nullopt;
}

// A series resonant circuit seen from its resistance R: Z = R (1 + j Q y) with
// y = f/F - F/f, so Q|y| fixes where on the response a frequency lies. The edge detunings are
// the values of Q|y| at the band edges of each way of measuring a bandwidth B = F y (edges
// geometrically symmetric), hence Q = Q|y| F / B.
const std::array<BandwidthDefinition, 3> BandwidthDefinitions{{
    {BandwidthKind::Circuit, "circuit", 1, // |X| = R
     "по уровню 3 дБ контура (|X| = R)", "3 dB of a resonant circuit"},
    {BandwidthKind::Matched, "matched", 2, // |Gamma|^2 = 1/2: VSWR 3 + 2 sqrt 2
     "по половинной мощности от согласованного источника", "half power from a matched source"},
    {BandwidthKind::Vswr2, "vswr2", 1 / std::numbers::sqrt2, // |Gamma| = 1/3
     "по КСВ 2:1", "2:1 VSWR"},
}};

const BandwidthDefinition& DefinitionOf(BandwidthKind kind) {
    for (const BandwidthDefinition& definition : BandwidthDefinitions)
        if (definition.kind == kind)
            return definition;
    return BandwidthDefinitions.front();
}

std::optional<BandwidthKind> BandwidthKindNamed(std::string_view name) {
    for (const BandwidthDefinition& definition : BandwidthDefinitions)
        if (name == definition.name)
            return definition.kind;
    return std::nullopt;
}

AnalysisFigure QFromBandwidth(BandwidthKind kind, double resonanceMhz, double widthKhz) {
    return PositiveFigure(DefinitionOf(kind).edgeDetuning * resonanceMhz * 1000 / widthKhz);
}

#define DRIMVALE_FIGURE(name, unit, caption, russianUnit)                                          \
    AnalysisField {                                                                                \
#name, &DesignAnalysis::name, unit, caption, russianUnit, FigureDigits::FourSignificant    \
    }
// Computed, but neither written by the tool nor shown.
#define DRIMVALE_UNWRITTEN(name, unit)                                                             \
    AnalysisField {                                                                                \
#name, &DesignAnalysis::name, unit, "", "", FigureDigits::FourSignificant, "", false       \
    }

constexpr std::array<AnalysisField, 28> DesignAnalysisFields{{
    DRIMVALE_FIGURE(Wavelength, "m", "Длина волны", "м"),
    DRIMVALE_FIGURE(ElectricalSize, "", "Электрический размер ka", ""),
    DRIMVALE_FIGURE(ChuMinimumQ, "", "Нижний предел добротности (Чу)", ""),
    DRIMVALE_FIGURE(ModelQToChu, "", "Добротность модели / предел Чу", ""),
    DRIMVALE_FIGURE(RadiatorSpan, "m", "Размах излучателя (цилиндры и зазор)", "м"),
    DRIMVALE_FIGURE(ShortDipoleRadiationResistance, "ohm",
                    "Сопротивление излучения (короткий диполь)", "Ом"),
    DRIMVALE_FIGURE(UniformCurrentRadiationResistance, "ohm",
                    "Сопротивление излучения (равномерный ток, предел)", "Ом"),
    DRIMVALE_FIGURE(EstimatedEfficiency, "%", "Оценка КПД", "%"),
    DRIMVALE_FIGURE(EstimatedEfficiencyDb, "dB", "Оценка КПД", "дБ"),
    DRIMVALE_FIGURE(EstimatedGainDbd, "dBd", "Оценка усиления", "дБд"),
    DRIMVALE_UNWRITTEN(UniformCurrentEfficiency, "%"),
    DRIMVALE_UNWRITTEN(UniformCurrentEfficiencyDb, "dB"),
    DRIMVALE_UNWRITTEN(UniformCurrentGainDbd, "dBd"),
    DRIMVALE_FIGURE(MeasuredQ, "", "Добротность по измеренной полосе", ""),
    DRIMVALE_FIGURE(TotalSeriesResistance, "ohm", "Полное последовательное сопротивление", "Ом"),
    DRIMVALE_FIGURE(EfficiencyUpperBound, "%", "Верхняя граница КПД", "%"),
    DRIMVALE_FIGURE(UnexplainedLossResistance, "ohm", "Необъяснённые потери", "Ом"),
    DRIMVALE_FIGURE(TuningPerTurn, "kHz", "Сдвиг частоты на виток", "кГц"),
    DRIMVALE_FIGURE(TuningPerEighthTurn, "kHz", "Сдвиг частоты на 1/8 витка", "кГц"),
    DRIMVALE_FIGURE(TuningPerTenthPicofarad, "kHz", "Сдвиг частоты на 0,1 пФ", "кГц"),
    DRIMVALE_FIGURE(ResonanceCheck, "MHz", "Проверка резонанса", "МГц"),
    DRIMVALE_FIGURE(CylinderToCoilLength, "", "Длина цилиндра / длина катушки", ""),
    DRIMVALE_FIGURE(CoilSelfCapacitance, "pF", "Собственная ёмкость катушки (Медхерст)", "пФ"),
    DRIMVALE_FIGURE(CoilSelfResonance, "MHz", "Собственный резонанс катушки", "МГц"),
    DRIMVALE_FIGURE(CoilQ, "", "Добротность катушки", ""),
    DRIMVALE_FIGURE(RfCurrent, "A", "Ток при мощности передатчика", "А"),
    DRIMVALE_FIGURE(CylinderVoltage, "V", "Напряжение на цилиндрах", "В"),
    DRIMVALE_FIGURE(CoilDissipation, "W", "Мощность потерь в катушке", "Вт"),
}};
static_assert(HoldsEveryFigureOnce(DesignAnalysisFields, sizeof DesignAnalysis::TransmitPower));

#undef DRIMVALE_UNWRITTEN
#undef DRIMVALE_FIGURE

DesignAnalysis AnalyseDesign(const DesignInputs& in, const DesignResults& r,
                             BandwidthKind bandwidthKind, double transmitPowerW,
                             AnalysisFigure resonatingCapacitancePf) {
    DesignAnalysis a;
    a.TransmitPower = transmitPowerW;
    const double overallLength = r.TotalLengthMeters;

    a.Wavelength = PositiveFigure(SpeedOfLight / in.Frequency);
    const AnalysisFigure lengthInWavelengths =
        from(a.Wavelength, PositiveFigure, [&](double lambda) { return overallLength / lambda; });
    // k a with a = h / 2, the radius of the sphere enclosing the antenna.
    a.ElectricalSize = from(lengthInWavelengths, PositiveFigure, [](double x) { return pi * x; });

    // The lower limit on the radiation Q of any antenna inside that sphere, linear
    // polarisation (Chu 1948, in the exact form of McLean 1996).
    a.ChuMinimumQ = from(a.ElectricalSize, PositiveFigure,
                         [](double ka) { return 1 / (ka * ka * ka) + 1 / ka; });
    a.ModelQToChu = from(a.ChuMinimumQ, FiniteFigure, [&](double chu) { return r.QFactor / chu; });

    // The radiator is the two cylinders (each LengthRatio D long) and the gap D between them;
    // a full-wave solution of such antennas puts their radiation resistance within a few per
    // cent of a short dipole of that span, well below one of the overall length.
    a.RadiatorSpan = PositiveFigure((2 * in.LengthRatio + 1) * in.CylinderDiameter / 1000);
    const AnalysisFigure spanInWavelengths = a.RadiatorSpan && a.Wavelength
                                                 ? PositiveFigure(*a.RadiatorSpan / *a.Wavelength)
                                                 : std::nullopt;
    // A dipole much shorter than the wavelength: 20 pi^2 (h/lambda)^2 with a triangular current
    // distribution, 80 pi^2 (h/lambda)^2 with a uniform one (standard results, e.g. Kraus,
    // Antennas).
    a.ShortDipoleRadiationResistance =
        from(spanInWavelengths, PositiveFigure, [](double x) { return 20 * pi * pi * sqr(x); });
    a.UniformCurrentRadiationResistance =
        from(spanInWavelengths, PositiveFigure, [](double x) { return 80 * pi * pi * sqr(x); });

    // The report's coil as wound, by the one coil model of what the analysis adds: its loss
    // at F (skin and proximity effect), not the model's loss formula of the report.
    const WoundCoil coil = ReportsCoilAsWound(in, r);
    const double coilLoss = coil.resistanceOhm;
    const EfficiencyFigures estimated = efficiencyWith(a.ShortDipoleRadiationResistance, coilLoss);
    a.EstimatedEfficiency = estimated.percent;
    a.EstimatedEfficiencyDb = estimated.db;
    a.EstimatedGainDbd = estimated.gainDbd;
    const EfficiencyFigures uniform = efficiencyWith(a.UniformCurrentRadiationResistance, coilLoss);
    a.UniformCurrentEfficiency = uniform.percent;
    a.UniformCurrentEfficiencyDb = uniform.db;
    a.UniformCurrentGainDbd = uniform.gainDbd;

    if (in.MeasuredBandwidth > 0) {
        a.MeasuredQ = QFromBandwidth(bandwidthKind, in.Frequency, in.MeasuredBandwidth);
        a.TotalSeriesResistance =
            from(a.MeasuredQ, FiniteFigure, [&](double q) { return r.Reactance / q; });
        a.EfficiencyUpperBound = EfficiencyBoundFromQ(a.MeasuredQ, a.ChuMinimumQ);
        if (a.TotalSeriesResistance && a.ShortDipoleRadiationResistance)
            a.UnexplainedLossResistance = FiniteFigure(
                *a.TotalSeriesResistance - *a.ShortDipoleRadiationResistance - coilLoss);
    }

    const TuningCoil modelsCoil = TuningCoilOf(in, r);
    a.ResonanceCheck = modelsCoil.resonanceMhz();
    addModelsTuning(a, modelsCoil);
    if (resonatingCapacitancePf)
        TuneAtResonatingCapacitance(a, in, *resonatingCapacitancePf);

    addCoilFigures(a, in, r, coil);

    // The coil's share is its own loss resistance's: what a measurement leaves unexplained has
    // no known place.
    const AnalysisFigure seriesResistance =
        a.TotalSeriesResistance ? a.TotalSeriesResistance
        : a.ShortDipoleRadiationResistance
            ? PositiveFigure(*a.ShortDipoleRadiationResistance + coilLoss)
            : std::nullopt;
    a.RfCurrent = from(seriesResistance, PositiveFigure,
                       [&](double resistance) { return std::sqrt(transmitPowerW / resistance); });
    a.CylinderVoltage =
        from(a.RfCurrent, PositiveFigure, [&](double current) { return current * r.Reactance; });
    a.CoilDissipation = from(a.RfCurrent, FiniteFigure,
                             [&](double current) { return current * current * coilLoss; });
    return a;
}

// The wound coil's own capacitance grows with its turns too.
void TuneAtResonatingCapacitance(DesignAnalysis& a, const DesignInputs& in, double capacitancePf) {
    const CoilWinding winding = WindingOf(in);
    const std::optional<double> turns = TurnsToResonate(winding, capacitancePf, in.Frequency);
    if (!turns) {
        a.TuningPerTurn = a.TuningPerEighthTurn = a.TuningPerTenthPicofarad = std::nullopt;
        return;
    }
    const double resonance = WoundResonanceMhz(winding, *turns, capacitancePf);
    auto shiftKhz = [&](double extraTurns, double extraPf) {
        return FiniteFigure(
            (WoundResonanceMhz(winding, *turns + extraTurns, capacitancePf + extraPf) - resonance) *
            1000);
    };
    a.TuningPerTurn = shiftKhz(1, 0);
    a.TuningPerEighthTurn = shiftKhz(0.125, 0);
    a.TuningPerTenthPicofarad = shiftKhz(0, 0.1);
}

AnalysisFigure EfficiencyBoundFromQ(const AnalysisFigure& measuredQ,
                                    const AnalysisFigure& chuMinimumQ) {
    if (!measuredQ || !chuMinimumQ)
        return std::nullopt;
    return FiniteFigure(100 * std::min(1.0, *measuredQ / *chuMinimumQ));
}

TuningCoil TuningCoilOf(const DesignInputs& in, const DesignResults& r) {
    return {in.TurnDiameter / 25.4, in.WindingPitch / 25.4, r.Turns,
            r.Capacitance + r.WireToCylinderCapacitance + r.CoilCapacitance};
}

double TuningCoil::windingFactor() const {
    return 18 * turnDiameterIn + 40 * turns * pitchIn;
}

double TuningCoil::inductanceUh() const {
    const double diameterTimesTurns = turnDiameterIn * turns;
    return diameterTimesTurns * (diameterTimesTurns / windingFactor());
}

double TuningCoil::turnsFor(double inductance) const {
    // d^2 N^2 - 40 p L N - 18 d L = 0; its positive root, a sum of positive terms, no
    // cancellation.
    const double linear = 20 * pitchIn * inductance;
    return (linear + std::sqrt(linear * linear + 18 * turnDiameterIn * turnDiameterIn *
                                                     turnDiameterIn * inductance)) /
           (turnDiameterIn * turnDiameterIn);
}

AnalysisFigure TuningCoil::resonanceMhz() const {
    const double inductance = inductanceUh();
    if ((inductance > 0) != (capacitancePf > 0))
        return std::nullopt;
    return PositiveFigure(
        1e3 / (6.28 * std::sqrt(std::fabs(inductance)) * std::sqrt(std::fabs(capacitancePf))));
}

double TuningCoil::inductanceGain(double extraTurns) const {
    // ((N + n)^2 W - N^2 (W + 40 n p)) / (N^2 (W + 40 n p)) with W = 18 d + 40 N p: the
    // numerator is n (36 N d + 40 N^2 p + n W), a sum of positive terms. Divided through by
    // N^2, as here, nothing leaves the range of a double where the gain itself does not.
    const double perTurn = 1 / turns;
    return extraTurns *
           (36 * turnDiameterIn * perTurn + 40 * pitchIn +
            extraTurns * perTurn * (18 * turnDiameterIn * perTurn + 40 * pitchIn)) /
           (windingFactor() + 40 * extraTurns * pitchIn);
}

AnalysisFigure AgreeingCapacitiveFactor(const DesignInputs& inputs) {
    // A larger factor means a smaller coil capacitance, more turns and a longer coil: the
    // computed ratio falls as the factor rises, so their difference has one sign change.
    const auto excess = [&](double factor) -> AnalysisFigure {
        DesignInputs in = inputs;
        in.CapacitiveFactor = factor;
        DesignResults r;
        try {
            CalculateDesign(in, r);
        } catch (const FloatingPointFault&) {
            return std::nullopt;
        }
        const AnalysisFigure ratio = cylinderToCoilLength(in, r);
        return ratio ? AnalysisFigure(*ratio - factor) : std::nullopt;
    };
    double low = 0.01, high = 100;
    const AnalysisFigure atLow = excess(low), atHigh = excess(high);
    if (!atLow || !atHigh || *atLow < 0 || *atHigh > 0)
        return std::nullopt;
    for (int step = 0; step < 50; ++step) {
        const double middle = std::sqrt(low * high);
        const AnalysisFigure atMiddle = excess(middle);
        if (!atMiddle)
            return std::nullopt;
        (*atMiddle > 0 ? low : high) = middle;
    }
    return std::sqrt(low * high);
}

double CylinderLengthMm(const DesignInputs& in) {
    return in.LengthRatio * in.CylinderDiameter;
}

std::vector<RangeIssue> OutsideModelRange(const DesignInputs& in, const DesignResults& r) {
    std::vector<RangeIssue> issues;
    if (!FrequencyRangeMhz.holds(in.Frequency))
        issues.push_back(RangeIssue::Frequency);
    if (!LengthRatioRange.holds(in.LengthRatio))
        issues.push_back(RangeIssue::LengthRatio);
    if (PitchBelowWireDiameter(in))
        issues.push_back(RangeIssue::PitchBelowWireDiameter);
    if (r.Turns < 1)
        issues.push_back(RangeIssue::FewerThanOneTurn);
    if (r.CoilLength > CylinderLengthMm(in))
        issues.push_back(RangeIssue::CoilLongerThanCylinder);
    return issues;
}

std::complex<double> ModelSeriesImpedance(const DesignInputs& inputs, const DesignResults& results,
                                          double mhz) {
    const double f = inputs.Frequency, q = results.QFactor;
    const double r = results.Reactance / q;
    return {r, r * q * (mhz / f - f / mhz)};
}

AnalysisFigure SeriesResonanceVswr(double q, double resonanceMhz, double frequencyMhz) {
    if (!PositiveFigure(q) || !PositiveFigure(resonanceMhz) || !PositiveFigure(frequencyMhz))
        return std::nullopt;
    // y = f/F - F/f written as (f - F)/F + (f - F)/f: near resonance f - F is exact, where
    // the difference of the two quotients would cancel (and a high Q looks far into it).
    const double gap = frequencyMhz - resonanceMhz;
    const double t = q * std::fabs(gap / resonanceMhz + gap / frequencyMhz);
    // |Gamma| = t / sqrt(4 + t^2) turns (1 + |Gamma|) / (1 - |Gamma|) into
    // ((sqrt(4 + t^2) + t) / 2)^2, which has no cancellation as |Gamma| nears 1.
    const double vswr = sqr((std::hypot(t, 2.0) + t) / 2);
    return std::min(vswr, std::numeric_limits<double>::max());
}

std::optional<Vswr2Band> Vswr2BandOf(double q, double resonanceMhz) {
    if (!PositiveFigure(q) || !PositiveFigure(resonanceMhz))
        return std::nullopt;
    // The edges solve f/F - F/f = +-y: f = F u and F / u with u = (y + sqrt(y^2 + 4)) / 2,
    // so the width is F y.
    const double y = DefinitionOf(BandwidthKind::Vswr2).edgeDetuning / q;
    const double u = (y + std::hypot(y, 2.0)) / 2;
    const Vswr2Band band{resonanceMhz / u, resonanceMhz * u, resonanceMhz * 1000 * y};
    if (!PositiveFigure(band.lowerMhz) || !PositiveFigure(band.upperMhz) ||
        !PositiveFigure(band.widthKhz))
        return std::nullopt;
    return band;
}

} // namespace drimvale
