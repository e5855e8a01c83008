// SPDX-License-Identifier: MIT
#include "message_text.h"

namespace drimvale {

std::string WithFullStop(std::string_view message) {
    std::string text(message);
    // Without the cast, where char is signed, a Cyrillic letter's last byte would be negative and
    // get no stop.
    if (!text.empty() && static_cast<unsigned char>(text.back()) > '.')
        text += '.';
    return text;
}

const std::string PitchWarningText = "Ошибка!!! Шаг намотки меньше диаметра провода!";

} // namespace drimvale
