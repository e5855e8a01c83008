#include "cli_values.h"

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
    throw UsageError(what + ": " + Quoted(text) + " is not a number");
}

} // namespace drimvale::cli
