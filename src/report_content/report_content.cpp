// SPDX-License-Identifier: MIT
#include "report_content.h"

#include "number_format.h"

#include <algorithm>
#include <stdexcept>

namespace drimvale {

namespace {

// Lays out the calculation report as a fixed array of lines and turns single lines into text.
// ReportLines fills the array through the small helpers heading, subheading and value;
// FindReportLine picks a line by its figure, and ReportLineText writes one out. The numbers stay
// unrounded until that last step. Captions and units are views of string literals, so an array
// from ReportLines stays valid after the inputs and results are gone.
ReportLine heading(std::string_view text) {
    return {ReportLineKind::Heading, text, 0, {}};
}
ReportLine subheading(std::string_view text) {
    return {ReportLineKind::Subheading, text, 0, {}};
}
// The braces fill ReportLine by position, so their order must follow its fields, although callers
// name the figure first.
ReportLine value(ReportFigure figure, std::string_view caption, double v, std::string_view unit) {
    return {ReportLineKind::Value, caption, v, unit, figure};
}

// Lengths stored in centimetres are shown in millimetres. One product, rounded once: the same
// double that an extended-precision product would round to, as 53 + 4 bits fit in 64.
double mm(double centimetres) {
    // For example, 12.5 cm becomes 125 mm. Only the total length, the two wire lengths and the
    // three arm sizes pass through here; CoilLength is labelled in millimetres as it stands and
    // would come out ten times too long.
    return centimetres * 10;
}

} // namespace

// The array has a fixed size: a line too many does not compile, but a line too few leaves an empty
// Heading at the end, so ReportLineCount must change together with the list.
ReportLineArray ReportLines(const DesignInputs& in, const DesignResults& r) {
    using enum ReportFigure;
    // Latin letters in "C = ", "Xc = ", "L = ", "Q = ", "RR= ", "(L/D)" and " dB";
    // Cyrillic "ЕН" in the two titles.
    return {{
        heading("Расчет параметров ЕН Антенны"),
        value(Frequency, "Частота = ", in.Frequency, " МГц"),
        value(CylinderDiameter, "Диаметр цилиндров = ", in.CylinderDiameter, " мм"),
        value(LengthRatio, "Отношение длина/диаметр (L/D) = ", in.LengthRatio, ""),
        value(Capacitance, "C = ", r.Capacitance, " Пф"),
        value(Reactance, "Xc = ", r.Reactance, " Ом"),
        value(Bandwidth, "Полоса пропуск. по ур.3 dB = ", r.Bandwidth, " Кгц"),
        value(QFactor, "Q = ", r.QFactor, " "),
        value(TotalLength, "Общая длина антенны  = ", mm(r.TotalLength), " мм"),
        value(LengthToWavelength, "Длина антенны к длине волны ", r.LengthToWavelength, " %"),
        subheading(""),
        subheading("Вычисление параметров катушки настройки"),
        value(WireDiameter, "Диаметр провода = ", in.WireDiameter, " мм"),
        value(WindingPitch, "Шаг намотки = ", in.WindingPitch, " мм"),
        value(TurnsPerCm, "Витков на сантиметр = ", r.TurnsPerCm, " "),
        value(TurnDiameter, "Диаметр витка = ", in.TurnDiameter, " мм"),
        value(WireToCylinderCapacitance,
              "Емкость между проводом и цилиндром C = ", r.WireToCylinderCapacitance, " Пф"),
        value(CoilCapacitance, "Емкость катушки настройки C = ", r.CoilCapacitance,
              " Пф Ориентировочно"),
        value(Inductance, "Индуктивность катушки L = ", r.Inductance, " микрогенри"),
        value(Turns, "Количество витков = ", r.Turns, " "),
        value(CoilLength, "Длина катушки = ", r.CoilLength, " мм"),
        value(WireLength, "Длина провода = ", mm(r.WireLength), " мм"),
        subheading(""),
        subheading("Вычисление эффективности антенны"),
        value(LossResistance, "Сопротивление потерь на ВЧ = ", r.LossResistance, " Ом"),
        value(Efficiency, "Эффективность антенны = ", r.Efficiency, " %"),
        value(Losses, "Потери в антенне = ", r.Losses, " dB"),
        value(RadiationResistance, "RR= ", r.RadiationResistance, " Ом"),
        value(CalculationError, "Ошибка вычисления = ", r.CalculationError, " %"),
        subheading(""),
        subheading("Вычисление длины провода для фазирующей катушки"),
        value(PhasingWireLength, "Длина провода = ", mm(r.PhasingWireLength), " мм"),
        value(PhasingTurns, "Количество витков = ", r.PhasingTurns, ""),
        subheading(""),
        subheading("Пересчет размеров для плоской ЕН антенны"),
        value(ArmHorizontal, "Горизонтальный размер плеча ", mm(r.ArmHorizontal), " мм"),
        value(ArmVertical, "Вертикальный размер плеча ", mm(r.ArmVertical), " мм"),
        value(ArmSpacing, "Расстояние между плечами ", mm(r.ArmSpacing), " мм"),
    }};
}

// The result refers into the caller's array, which must outlive it. Searching by figure is needed
// because captions repeat: "Длина провода = " and "Количество витков = " each occur twice.
const ReportLine& FindReportLine(const ReportLineArray& lines, ReportFigure figure) {
    const auto found = std::find_if(lines.begin(), lines.end(), [figure](const ReportLine& line) {
        // Headings and separators all carry None, so without the first test a search for None
        // would return the title.
        return figure != ReportFigure::None && line.figure == figure;
    });
    if (found == lines.end())
        throw std::invalid_argument("the report has no line for this figure");
    return *found;
}

std::string ReportLineText(const ReportLine& line, std::string_view decimalSeparator) {
    std::string text(line.text);
    // Only value lines get a number, since a heading's value is 0 and would be printed. No blanks
    // are added, as caption and unit bring their own: 7.1 with a comma gives "Частота = 7,10 МГц".
    if (line.kind == ReportLineKind::Value) {
        text += FormatTwoDecimals(line.value, decimalSeparator);
        text += line.unit;
    }
    return text;
}

} // namespace drimvale
