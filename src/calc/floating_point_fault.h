// SPDX-License-Identifier: MIT
// The floating-point faults of the model's arithmetic and of reading a number.
#pragma once

#include <stdexcept>

namespace drimvale {

// A floating-point fault of the model (or of reading a number too large for a double).
// The messages are the ones the user sees in the error box.
class FloatingPointFault : public std::runtime_error {
public:
    enum class Kind { DivisionByZero, InvalidOperation, Overflow };

    explicit FloatingPointFault(Kind kind);
    Kind kind() const { return kind_; }

private:
    Kind kind_;
};

} // namespace drimvale
