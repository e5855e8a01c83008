// SPDX-License-Identifier: MIT
#include "report_content.h"

#include "number_format.h"

namespace drimvale {

namespace {

ReportLine heading(std::string_view text) {
    return {ReportLineKind::Heading, text, 0, {}};
}
ReportLine subheading(std::string_view text) {
    return {ReportLineKind::Subheading, text, 0, {}};
}
ReportLine value(std::string_view caption, double v, std::string_view unit) {
    return {ReportLineKind::Value, caption, v, unit};
}

// Lengths stored in centimetres are shown in millimetres. One product, rounded once: the same
// double that an extended-precision product would round to, as 53 + 4 bits fit in 64.
double mm(double centimetres) {
    return centimetres * 10;
}

} // namespace

std::array<ReportLine, ReportLineCount> ReportLines(const DesignInputs& in,
                                                    const DesignResults& r) {
    // Latin letters in "C = ", "Xc = ", "L = ", "Q = ", "RR= ", "(L/D)" and " dB";
    // Cyrillic "ЕН" in the two titles.
    return {{
        heading("Расчет параметров ЕН Антенны"),
        value("Частота = ", in.Frequency, " МГц"),
        value("Диаметр цилиндров = ", in.CylinderDiameter, " мм"),
        value("Отношение длина/диаметр (L/D) = ", in.LengthRatio, ""),
        value("C = ", r.Capacitance, " Пф"),
        value("Xc = ", r.Reactance, " Ом"),
        value("Полоса пропуск. по ур.3 dB = ", r.Bandwidth, " Кгц"),
        value("Q = ", r.QFactor, " "),
        value("Общая длина антенны  = ", mm(r.TotalLength), " мм"),
        value("Длина антенны к длине волны ", r.LengthToWavelength, " %"),
        subheading(""),
        subheading("Вычисление параметров катушки настройки"),
        value("Диаметр провода = ", in.WireDiameter, " мм"),
        value("Шаг намотки = ", in.WindingPitch, " мм"),
        value("Витков на сантиметр = ", r.TurnsPerCm, " "),
        value("Диаметр витка = ", in.TurnDiameter, " мм"),
        value("Емкость между проводом и цилиндром C = ", r.WireToCylinderCapacitance, " Пф"),
        value("Емкость катушки настройки C = ", r.CoilCapacitance, " Пф Ориентировочно"),
        value("Индуктивность катушки L = ", r.Inductance, " микрогенри"),
        value("Количество витков = ", r.Turns, " "),
        value("Длина катушки = ", r.CoilLength, " мм"),
        value("Длина провода = ", mm(r.WireLength), " мм"),
        subheading(""),
        subheading("Вычисление эффективности антенны"),
        value("Сопротивление потерь на ВЧ = ", r.LossResistance, " Ом"),
        value("Эффективность антенны = ", r.Efficiency, " %"),
        value("Потери в антенне = ", r.Losses, " dB"),
        value("RR= ", r.RadiationResistance, " Ом"),
        value("Ошибка вычисления = ", r.CalculationError, " %"),
        subheading(""),
        subheading("Вычисление длины провода для фазирующей катушки"),
        value("Длина провода = ", mm(r.PhasingWireLength), " мм"),
        value("Количество витков = ", r.PhasingTurns, ""),
        subheading(""),
        subheading("Пересчет размеров для плоской ЕН антенны"),
        value("Горизонтальный размер плеча ", mm(r.ArmHorizontal), " мм"),
        value("Вертикальный размер плеча ", mm(r.ArmVertical), " мм"),
        value("Расстояние между плечами ", mm(r.ArmSpacing), " мм"),
    }};
}

std::string ReportLineText(const ReportLine& line, std::string_view decimalSeparator) {
    std::string text(line.text);
    if (line.kind == ReportLineKind::Value) {
        text += FormatTwoDecimals(line.value, decimalSeparator);
        text += line.unit;
    }
    return text;
}

} // namespace drimvale
