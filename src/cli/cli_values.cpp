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
        // An empty result, unlike a fault, falls out of the try block to the "is not a number"
        // error at the end, so both kinds of failure reach the caller as a UsageError.
        if (const std::optional<double> value = ReadNumber(text))
            return *value;
    } catch (const FloatingPointFault& fault) {
        // The fault's own wording is kept after the name and the quoted text, so the user sees
        // which option failed, on what input and why.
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

double ReadDesignInput(const DesignInputDescription& input, std::string_view text,
                       std::string_view what) {
    const double value = ReadInputValue(text, what);
    // The member pointer picks out the one input with a limit of its own; 0 passes, and other
    // inputs may be negative here.
    if (input.member == &DesignInputs::MeasuredBandwidth && value < 0)
        throw UsageError(DrimvaleCalc::tr("%1 is %2: must not be negative")
                             .arg(QString::fromUtf8(what.data(), qsizetype(what.size())))
                             .arg(value)
                             .toStdString());
    return value;
}

} // namespace drimvale::cli
