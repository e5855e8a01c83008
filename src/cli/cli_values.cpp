// SPDX-License-Identifier: MIT
#include "cli_values.h"

#include "cli_text.h"
#include "design_model.h"
#include "message_quoting.h"
#include "message_text.h"
#include "number_reading.h"

#include <optional>
#include <string>

namespace drimvale::cli {

double ReadInputValue(std::string_view text, std::string_view what) {
    try {
        if (const std::optional<double> value = ReadNumber(text))
            return *value;
    } catch (const FloatingPointFault& fault) {
        std::string message(what);
        message += ": ";
        message += Quoted(text);
        message += ": ";
        message += WithFullStop(fault.what());
        throw UsageError(message);
    }
    throw UsageError(DrimvaleCalc::tr("%1: %2 is not a number")
                         .arg(QString::fromUtf8(what.data(), static_cast<qsizetype>(what.size())),
                              QString::fromStdString(Quoted(text)))
                         .toStdString());
}

} // namespace drimvale::cli
