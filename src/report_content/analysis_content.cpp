// SPDX-License-Identifier: MIT
#include "analysis_content.h"

#include "number_format.h"

#include <algorithm>
#include <array>

namespace drimvale {

namespace {

struct AnalysisCaption {
    AnalysisFigure DesignAnalysis::*member;
    const char* caption;
    const char* unit; // with its leading blank; empty for none
};

// The Russian caption and unit of each exported figure; the analysis' own table gives their
// order.
const std::array<AnalysisCaption, 25> Captions{{
    {&DesignAnalysis::Wavelength, "Длина волны", " м"},
    {&DesignAnalysis::ElectricalSize, "Электрический размер ka", ""},
    {&DesignAnalysis::ChuMinimumQ, "Нижний предел добротности (Чу)", ""},
    {&DesignAnalysis::ModelQToChu, "Добротность модели / предел Чу", ""},
    {&DesignAnalysis::RadiatorSpan, "Размах излучателя (цилиндры и зазор)", " м"},
    {&DesignAnalysis::ShortDipoleRadiationResistance, "Сопротивление излучения (короткий диполь)",
     " Ом"},
    {&DesignAnalysis::UniformCurrentRadiationResistance,
     "Сопротивление излучения (равномерный ток, предел)", " Ом"},
    {&DesignAnalysis::EstimatedEfficiency, "Оценка КПД", " %"},
    {&DesignAnalysis::EstimatedEfficiencyDb, "Оценка КПД", " дБ"},
    {&DesignAnalysis::EstimatedGainDbd, "Оценка усиления", " дБд"},
    {&DesignAnalysis::MeasuredQ, "Добротность по измеренной полосе", ""},
    {&DesignAnalysis::TotalSeriesResistance, "Полное последовательное сопротивление", " Ом"},
    {&DesignAnalysis::EfficiencyUpperBound, "Верхняя граница КПД", " %"},
    {&DesignAnalysis::UnexplainedLossResistance, "Необъяснённые потери", " Ом"},
    {&DesignAnalysis::TuningPerTurn, "Сдвиг частоты на виток", " кГц"},
    {&DesignAnalysis::TuningPerEighthTurn, "Сдвиг частоты на 1/8 витка", " кГц"},
    {&DesignAnalysis::TuningPerTenthPicofarad, "Сдвиг частоты на 0,1 пФ", " кГц"},
    {&DesignAnalysis::ResonanceCheck, "Проверка резонанса", " МГц"},
    {&DesignAnalysis::CylinderToCoilLength, "Длина цилиндра / длина катушки", ""},
    {&DesignAnalysis::CoilSelfCapacitance, "Собственная ёмкость катушки (Медхерст)", " пФ"},
    {&DesignAnalysis::CoilSelfResonance, "Собственный резонанс катушки", " МГц"},
    {&DesignAnalysis::CoilQ, "Добротность катушки", ""},
    {&DesignAnalysis::RfCurrent, "Ток при мощности передатчика", " А"},
    {&DesignAnalysis::CylinderVoltage, "Напряжение на цилиндрах", " В"},
    {&DesignAnalysis::CoilDissipation, "Мощность потерь в катушке", " Вт"},
}};

} // namespace

std::vector<std::string> AnalysisReportLines(const DesignAnalysis& analysis,
                                             BandwidthKind bandwidthKind,
                                             std::string_view decimalSeparator) {
    std::vector<std::string> lines{"Анализ: физические пределы малой антенны",
                                   std::string("Измеренная полоса взята ") +
                                       DefinitionOf(bandwidthKind).caption};
    for (const AnalysisField& field : DesignAnalysisFields) {
        const auto figure = std::find_if(Captions.begin(), Captions.end(),
                                         [&](const auto& c) { return c.member == field.member; });
        if (!field.exported || figure == Captions.end())
            continue;
        lines.push_back(
            FigureLine(figure->caption, analysis.*field.member, figure->unit, decimalSeparator));
    }
    return lines;
}

std::string FigureLine(const char* caption, const AnalysisFigure& value, const char* unit,
                       std::string_view decimalSeparator) {
    return std::string(caption) + " = " +
           (value ? FormatSignificant(*value, 4, decimalSeparator) + unit
                  : std::string("нет данных"));
}

} // namespace drimvale
