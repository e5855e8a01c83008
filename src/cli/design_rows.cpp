#include "design_rows.h"

#include "message_text.h"

namespace drimvale::cli {

Outcome Evaluate(const Design& design) {
    Outcome outcome{design, {}, false};
    if (!design.readable)
        return outcome;
    try {
        CalculateDesign(design.inputs, outcome.results);
        outcome.calculated = true;
    } catch (const FloatingPointFault& fault) {
        outcome.design.error = WithFullStop(fault.what());
    }
    return outcome;
}

} // namespace drimvale::cli
