// SPDX-License-Identifier: MIT
#include "input_fields.h"

namespace drimvale {

const std::array<InputGroup, 3> InputGroups{{
    {"GroupBox1", "Антенна"},
    {"GroupBox2", "Катушка"},
    {"GroupBox3", "Для готовой антенны"},
}};

const std::array<InputField, 8> InputFields{{
    {&DesignInputs::Frequency, "EC15", 0, "средняя частота резонанса антенны", "0.1"},
    {&DesignInputs::CylinderDiameter, "EC16", 0, "диаметр цилиндров в миллиметрах.", "0.1"},
    {&DesignInputs::LengthRatio, "EC17", 0, "отношение длины цилиндра (одного) к его диаметру.",
     "0.1"},
    {&DesignInputs::WireDiameter, "EC33", 1, "диаметр провода катушки настройки.", "0.1"},
    {&DesignInputs::WindingPitch, "EC34", 1,
     "шаг намотки катушки настройки (не может быть меньше диаметра провода).", "0.1"},
    {&DesignInputs::TurnDiameter, "EC36", 1,
     "диаметр катушки настройки (как правило равен диаметру цилиндра).", "0.1"},
    {&DesignInputs::CapacitiveFactor, "ECoefficent", 1,
     "Коэффициент: отношение длины цилиндра к длине катушки настройки.", "0.1"},
    {&DesignInputs::MeasuredBandwidth, "EC27", 2, "", "0"},
}};

const InputField& InputFieldOf(double DesignInputs::*member) {
    for (const InputField& field : InputFields)
        if (field.member == member)
            return field;
    return InputFields.front();
}

} // namespace drimvale
