// SPDX-License-Identifier: MIT
#include "measurement_report.h"

#include "analysis_content.h"

#include <algorithm>
#include <array>

namespace drimvale::cli {

namespace {

struct MeasurementCaption {
    AnalysisFigure MeasurementAnalysis::*member;
    const char* caption;
    const char* unit; // with its leading blank; empty for none
};

// Each figure's Russian caption and unit; the measurement's own table gives their order.
// Only what the report's code page holds: a saved report is Windows-1251.
const std::array<MeasurementCaption, 12> Captions{{
    {&MeasurementAnalysis::MeasuredResonance, "Измеренный резонанс (наименьший КСВ)", " МГц"},
    {&MeasurementAnalysis::MeasuredMinVswr, "Наименьший КСВ", ""},
    {&MeasurementAnalysis::MeasuredResistance, "Активное сопротивление в резонансе", " Ом"},
    {&MeasurementAnalysis::MeasuredReactance, "Реактивное сопротивление в резонансе", " Ом"},
    {&MeasurementAnalysis::MeasuredVswr2Low, "Нижний край полосы по КСВ 2", " МГц"},
    {&MeasurementAnalysis::MeasuredVswr2High, "Верхний край полосы по КСВ 2", " МГц"},
    {&MeasurementAnalysis::MeasuredVswr2Bandwidth, "Полоса по КСВ 2", " кГц"},
    {&MeasurementAnalysis::MeasuredQFromVswr2, "Добротность по полосе КСВ 2", ""},
    {&MeasurementAnalysis::MeasuredQz, "Добротность по наклону импеданса", ""},
    {&MeasurementAnalysis::MeasuredEfficiencyUpperBound, "Верхняя граница КПД по измерению", " %"},
    {&MeasurementAnalysis::BuiltTurns, "Намотано витков", ""},
    {&MeasurementAnalysis::TrimTurns, "Изменить число витков на (+ намотать, - снять)", ""},
}};

} // namespace

std::vector<std::string> MeasurementReportLines(const MeasurementAnalysis& measured,
                                                const QString& fileName,
                                                std::string_view decimalSeparator) {
    std::vector<std::string> lines{"Измерение: " + fileName.toStdString()};
    for (const MeasurementField& field : MeasurementAnalysisFields) {
        const auto figure = std::find_if(Captions.begin(), Captions.end(),
                                         [&](const auto& c) { return c.member == field.member; });
        lines.push_back(
            FigureLine(figure->caption, measured.*field.member, figure->unit, decimalSeparator));
    }
    return lines;
}

} // namespace drimvale::cli
