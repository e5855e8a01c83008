// SPDX-License-Identifier: MIT
#include "cli_values.h"

#include "cli_text.h"
#include "design_model.h"
#include "message_quoting.h"
#include "message_text.h"
#include "number_reading.h"

#include <optional>

namespace drimvale::cli {

double ReadInputValue(const std::string& text, const std::string& what) {
    try {
        if (const std::optional<double> value = ReadNumber(text))
            return *value;
    } catch (const FloatingPointFault& fault) {
        throw UsageError(what + ": " + Quoted(text) + ": " + WithFullStop(fault.what()));
    }
    throw UsageError(DrimvaleCalc::tr("%1: %2 is not a number")
                         .arg(QString::fromStdString(what), QString::fromStdString(Quoted(text)))
                         .toStdString());
}

} // namespace drimvale::cli
