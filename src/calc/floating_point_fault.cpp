// SPDX-License-Identifier: MIT
#include "floating_point_fault.h"

namespace drimvale {

namespace {

// Turns a fault's kind into an exception carrying a fixed message for display and the kind for
// code that must tell faults apart.
const char* faultMessage(FloatingPointFault::Kind kind) {
    switch (kind) {
    case FloatingPointFault::Kind::DivisionByZero:
        return "Floating point division by zero";
    case FloatingPointFault::Kind::InvalidOperation:
        return "Invalid floating point operation";
    case FloatingPointFault::Kind::Overflow:
        return "Floating point overflow";
    }
    // Reached only by a value outside the enumerators; std::runtime_error needs a non-null string.
    return "";
}

} // namespace

FloatingPointFault::FloatingPointFault(Kind kind)
    : std::runtime_error(faultMessage(kind)), kind_(kind) {}

} // namespace drimvale
