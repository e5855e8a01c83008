// One design of a run, as read and as calculated: the rows the writers write.
#pragma once

#include "design_model.h"

#include <string>

namespace drimvale::cli {

struct Design {
    DesignInputs inputs;
    std::string error; // why it could not be read, or the model's fault
    bool readable = true;
};

struct Outcome {
    Design design;
    DesignResults results;
    bool calculated = false;
};

// Calculates a readable design; a model fault becomes the outcome's error.
Outcome Evaluate(const Design& design);

} // namespace drimvale::cli
