// SPDX-License-Identifier: MIT
#include "design_verdict.h"

#include "number_format.h"

#include <cmath>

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

} // namespace

std::vector<VerdictLine> DesignVerdict(const DesignInputs& inputs, const DesignResults& results,
                                       const DesignAnalysis& a, BandwidthKind bandwidthKind,
                                       std::string_view decimalSeparator) {
    const Writer n(decimalSeparator);
    std::vector<VerdictLine> lines;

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

    if (a.ShortDipoleRadiationResistance && a.UniformCurrentRadiationResistance)
        lines.push_back({"Сопротивление излучения короткого диполя этой длины около " +
                             n(*a.ShortDipoleRadiationResistance) + " Ом (не более " +
                             n(*a.UniformCurrentRadiationResistance) +
                             " Ом при равномерном токе); модель принимает " +
                             n(ModelRadiationResistance) + " Ом.",
                         *a.UniformCurrentRadiationResistance < ModelRadiationResistance
                             ? VerdictTone::Caution
                             : VerdictTone::Neutral});

    if (a.EstimatedEfficiency && a.EstimatedEfficiencyDb && a.EstimatedGainDbd)
        lines.push_back({"Ожидаемый КПД " + n(*a.EstimatedEfficiency) + " % (" +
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
        if (a.EfficiencyUpperBound)
            line += ", КПД не выше " + n(*a.EfficiencyUpperBound) + " %";
        if (a.UnexplainedLossResistance)
            line += ", необъяснённые потери " + n(*a.UnexplainedLossResistance) + " Ом";
        lines.push_back({line + "."});
    } else {
        lines.push_back({"Полоса не измерена: введите измеренную полосу готовой антенны, чтобы "
                         "оценить её потери."});
    }

    if (a.TuningPerTurn && a.TuningPerEighthTurn && a.TuningPerTenthPicofarad)
        lines.push_back({"Настройка: один виток сдвигает резонанс на " + n(*a.TuningPerTurn) +
                         " кГц, 1/8 витка — на " + n(*a.TuningPerEighthTurn) + " кГц, 0" +
                         std::string(decimalSeparator) + "1 пФ — на " +
                         n(*a.TuningPerTenthPicofarad) + " кГц."});
    return lines;
}

} // namespace drimvale
