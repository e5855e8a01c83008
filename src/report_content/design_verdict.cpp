// SPDX-License-Identifier: MIT
#include "design_verdict.h"

#include "number_format.h"

#include <cmath>
#include <utility>

namespace drimvale {

namespace {

constexpr double DecibelsPerSUnit = 6;
constexpr double ModelRadiationResistance = 120; // ohm, what the model's bandwidth assumes

class Writer {
public:
    explicit Writer(std::string_view separator) : separator_(separator) {}
    std::string operator()(double value) const { return FormatTwoDecimals(value, separator_); }

private:
    std::string_view separator_;
};

constexpr double DangerousVoltage = 1000; // V
// A coil used at a third of its self-resonance or nearer no longer acts as an inductor alone.
constexpr double SelfResonanceMargin = 3;
// The capacitive factor is meant as the cylinder-to-coil length ratio; a computed ratio more
// than this far from it is worth saying.
constexpr double FactorAgreement = 0.2;

std::vector<VerdictLine> RangeLines(const DesignInputs& in, const DesignResults& r,
                                    const Writer& n) {
    std::vector<VerdictLine> lines;
    const std::string meant = ", для которого предназначена модель.";
    for (RangeIssue issue : OutsideModelRange(in, r)) {
        switch (issue) {
        case RangeIssue::Frequency:
            lines.push_back({"Частота " + n(in.Frequency) + " МГц вне диапазона " +
                                 n(FrequencyRangeMhz.low) + "–" + n(FrequencyRangeMhz.high) +
                                 " МГц" + meant,
                             VerdictTone::Caution});
            break;
        case RangeIssue::LengthRatio:
            lines.push_back({"Отношение длины цилиндра к диаметру " + n(in.LengthRatio) +
                                 " вне диапазона " + n(LengthRatioRange.low) + "–" +
                                 n(LengthRatioRange.high) + meant,
                             VerdictTone::Caution});
            break;
        case RangeIssue::PitchBelowWireDiameter:
            lines.push_back({"Шаг намотки " + n(in.WindingPitch) + " мм меньше диаметра провода " +
                                 n(in.WireDiameter) + " мм: такую катушку не намотать.",
                             VerdictTone::Caution});
            break;
        case RangeIssue::FewerThanOneTurn:
            lines.push_back({"У катушки " + n(r.Turns) +
                                 " витка — меньше одного: для такой катушки модель не "
                                 "предназначена.",
                             VerdictTone::Caution});
            break;
        case RangeIssue::CoilLongerThanCylinder:
            lines.push_back({"Катушка (" + n(r.CoilLength) + " мм) длиннее цилиндра (" +
                                 n(CylinderLengthMm(in)) +
                                 " мм): для такой конструкции модель не предназначена.",
                             VerdictTone::Caution});
            break;
        }
    }
    return lines;
}

// What the measured resistance's unexplained part takes of the transmit power: the current
// flows through it as through the rest.
std::string unexplainedPower(const DesignAnalysis& a, const Writer& n) {
    if (!a.RfCurrent || !a.UnexplainedLossResistance || !(*a.UnexplainedLossResistance > 0))
        return {};
    return " Ещё " + n(*a.RfCurrent * *a.RfCurrent * *a.UnexplainedLossResistance) +
           " Вт уходит в необъяснённые потери (" + n(*a.UnexplainedLossResistance) +
           " Ом): куда, расчёт не знает.";
}

std::vector<VerdictLine> CoilLines(const DesignInputs& in, const DesignResults& r,
                                   const DesignAnalysis& a, const Writer& n) {
    std::vector<VerdictLine> lines;
    if (a.CylinderToCoilLength &&
        std::fabs(*a.CylinderToCoilLength / in.CapacitiveFactor - 1) > FactorAgreement) {
        std::string line = "Цилиндр длиннее катушки в " + n(*a.CylinderToCoilLength) +
                           " раза, а емкостной коэффициент " + n(in.CapacitiveFactor) +
                           ": модель делит на него ёмкость антенны, оценивая собственную ёмкость "
                           "катушки, и задуман он как длина цилиндра к длине катушки";
        if (const AnalysisFigure agreeing = AgreeingCapacitiveFactor(in))
            line += "; совпали бы они при коэффициенте около " + n(*agreeing);
        lines.push_back({line + ".", VerdictTone::Caution});
    }
    if (a.CoilSelfCapacitance && a.CoilSelfResonance && a.CoilQ)
        lines.push_back({"Собственная ёмкость катушки по её размерам (формула Медхерста) " +
                         n(*a.CoilSelfCapacitance) + " пФ, у модели " + n(r.CoilCapacitance) +
                         " пФ; собственный резонанс катушки " + n(*a.CoilSelfResonance) +
                         " МГц, её добротность на рабочей частоте " + n(*a.CoilQ) + "."});
    if (a.CoilSelfResonance && *a.CoilSelfResonance < SelfResonanceMargin * in.Frequency)
        lines.push_back(
            {"Собственный резонанс катушки ниже утроенной рабочей частоты: так близко к "
             "нему (и выше него) катушка не ведёт себя как индуктивность.",
             VerdictTone::Caution});
    return lines;
}

// The measured series resistance against the estimate's radiation plus loss resistance: more
// than a quarter apart either way is a disagreement worth saying.
constexpr double LossAgreement = 0.25;

std::vector<VerdictLine> MeasuredLossLines(const DesignAnalysis& a, const Writer& n) {
    std::vector<VerdictLine> lines;
    if (a.TotalSeriesResistance && a.ShortDipoleRadiationResistance &&
        a.UnexplainedLossResistance) {
        // Radiation plus the coil's loss: what the measurement leaves explained.
        const double estimatedTotal = *a.TotalSeriesResistance - *a.UnexplainedLossResistance;
        const std::string implied =
            n(100 * *a.ShortDipoleRadiationResistance / *a.TotalSeriesResistance);
        const double unexplained = *a.UnexplainedLossResistance;
        if (unexplained > LossAgreement * estimatedTotal)
            lines.push_back({"Измеренная полоса говорит о больших потерях, чем оценка: "
                             "необъяснённые потери " +
                                 n(unexplained) +
                                 " Ом; при том же сопротивлении излучения КПД около " + implied +
                                 " %, а не по оценке.",
                             VerdictTone::Caution});
        else if (unexplained < -LossAgreement * estimatedTotal)
            lines.push_back({"Измеренная полоса уже, чем допускает оценка: потерь на " +
                                 n(-unexplained) +
                                 " Ом меньше оценки; проверьте измерение и резонанс.",
                             VerdictTone::Caution});
        else
            lines.push_back(
                {"Измеренная полоса согласуется с оценкой потерь: КПД около " + implied + " %."});
    }
    if (a.EfficiencyUpperBound) {
        const std::string bound = "По пределу Чу измеренная добротность допускает КПД не выше " +
                                  n(*a.EfficiencyUpperBound) + " %";
        if (a.EstimatedEfficiency && *a.EfficiencyUpperBound < *a.EstimatedEfficiency)
            lines.push_back({bound + " — меньше оценки " + n(*a.EstimatedEfficiency) +
                                 " %: верна граница, а не оценка.",
                             VerdictTone::Caution});
        else
            lines.push_back({bound + "; оценка под этой границей."});
    }
    return lines;
}

} // namespace

std::vector<VerdictLine> DesignVerdict(const DesignInputs& inputs, const DesignResults& results,
                                       const DesignAnalysis& a, BandwidthKind bandwidthKind,
                                       std::string_view decimalSeparator) {
    const Writer n(decimalSeparator);
    std::vector<VerdictLine> lines = RangeLines(inputs, results, n);

    if (a.ElectricalSize && a.Wavelength && a.ChuMinimumQ)
        lines.push_back({"Электрический размер ka = " + n(*a.ElectricalSize) + " (длина волны " +
                         n(*a.Wavelength) + " м); предел Чу для такого размера: Q не ниже " +
                         n(*a.ChuMinimumQ) + "."});
    else
        lines.push_back({"Электрический размер и предел Чу не определены: общая длина или "
                         "частота не положительны.",
                         VerdictTone::Caution});

    if (a.ModelQToChu && *a.ModelQToChu > 0 && *a.ModelQToChu < 1)
        lines.push_back({"Q модели " + n(results.QFactor) + " в " + n(1 / *a.ModelQToChu) +
                             " раз ниже предела Чу — такая полоса возможна только за счёт потерь.",
                         VerdictTone::Caution});
    else if (a.ModelQToChu)
        lines.push_back({"Q модели " + n(results.QFactor) +
                         " не ниже предела Чу: такая полоса физически возможна."});

    if (a.RadiatorSpan && a.ShortDipoleRadiationResistance && a.UniformCurrentRadiationResistance)
        lines.push_back({"Сопротивление излучения короткого диполя размахом " + n(*a.RadiatorSpan) +
                             " м (цилиндры и зазор) около " + n(*a.ShortDipoleRadiationResistance) +
                             " Ом (не более " + n(*a.UniformCurrentRadiationResistance) +
                             " Ом при равномерном токе); модель принимает " +
                             n(ModelRadiationResistance) +
                             " Ом, и на этом допущении стоит эффективность в отчёте.",
                         *a.UniformCurrentRadiationResistance < ModelRadiationResistance
                             ? VerdictTone::Caution
                             : VerdictTone::Neutral});

    // The story of the efficiency in one order: the estimate from theory, then what a measured
    // bandwidth adds to it, each later sentence saying which figure holds.
    const bool estimated = a.EstimatedEfficiency && a.EstimatedEfficiencyDb && a.EstimatedGainDbd;
    if (estimated)
        lines.push_back({"Оценка КПД по теории: " + n(*a.EstimatedEfficiency) + " % (" +
                         n(*a.EstimatedEfficiencyDb) + " дБ, " + n(*a.EstimatedGainDbd) +
                         " дБд, то есть " + n(std::fabs(*a.EstimatedGainDbd) / DecibelsPerSUnit) +
                         " балла S " + (*a.EstimatedGainDbd < 0 ? "ниже" : "выше") +
                         " полуволнового диполя)."});

    if (inputs.MeasuredBandwidth > 0 && a.MeasuredQ) {
        std::string line = "Измеренная полоса " + n(inputs.MeasuredBandwidth) + " кГц (" +
                           DefinitionOf(bandwidthKind).caption + ") даёт Q = " + n(*a.MeasuredQ);
        if (a.TotalSeriesResistance)
            line +=
                ", полное последовательное сопротивление " + n(*a.TotalSeriesResistance) + " Ом";
        lines.push_back({line + "."});
        for (VerdictLine& measured : MeasuredLossLines(a, n))
            lines.push_back(std::move(measured));
    } else {
        lines.push_back({"Полоса не измерена: введите измеренную полосу готовой антенны, чтобы "
                         "оценить её потери."});
    }

    if (a.TuningPerTurn && a.TuningPerEighthTurn && a.TuningPerTenthPicofarad)
        lines.push_back({"Настройка: один виток сдвигает резонанс на " + n(*a.TuningPerTurn) +
                         " кГц, 1/8 витка — на " + n(*a.TuningPerEighthTurn) + " кГц, 0" +
                         std::string(decimalSeparator) + "1 пФ — на " +
                         n(*a.TuningPerTenthPicofarad) + " кГц."});

    for (VerdictLine& coil : CoilLines(inputs, results, a, n))
        lines.push_back(std::move(coil));

    if (a.RfCurrent && a.CylinderVoltage && a.CoilDissipation) {
        lines.push_back({"При мощности " + n(a.TransmitPower) + " Вт: ток " + n(*a.RfCurrent) +
                         " А, напряжение на цилиндрах " + n(*a.CylinderVoltage) +
                         " В, в катушке рассеивается " + n(*a.CoilDissipation) + " Вт." +
                         unexplainedPower(a, n)});
        if (*a.CylinderVoltage > DangerousVoltage)
            lines.push_back({"На цилиндрах опасное напряжение — выше 1 кВ: не касайтесь антенны "
                             "при передаче и держите её вне досягаемости.",
                             VerdictTone::Caution});
    }
    return lines;
}

std::string CapacitiveFactorNote(const DesignInputs& inputs, const DesignAnalysis& a,
                                 std::string_view decimalSeparator) {
    const Writer n(decimalSeparator);
    return "Емкостной коэффициент " + n(inputs.CapacitiveFactor) +
           ": модель принимает собственную ёмкость катушки равной ёмкости антенны, делённой на "
           "него; задуман он как отношение длины цилиндра к длине катушки, у этой конструкции "
           "оно " +
           (a.CylinderToCoilLength ? n(*a.CylinderToCoilLength) : std::string("не определено")) +
           ".";
}

std::string ReportEfficiencyNote(const DesignAnalysis& a, std::string_view decimalSeparator) {
    const Writer n(decimalSeparator);
    return "«Эффективность антенны» в отчёте — допущение модели: всё сопротивление, которое даёт "
           "измеренная полоса, считается излучением, а без измерения она равна 0. Оценка КПД по "
           "теории: " +
           (a.EstimatedEfficiency ? n(*a.EstimatedEfficiency) + " %" : std::string("нет данных")) +
           " (подробнее в разделе «Оценка»).";
}

} // namespace drimvale
