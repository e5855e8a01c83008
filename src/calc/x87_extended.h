// SPDX-License-Identifier: MIT
// The processor's own extended precision: long double where it is the x87 80-bit format
// (x86-64, i386). The fast path of the model.
#pragma once

#include <cmath>
#include <limits>

namespace drimvale {

static_assert(std::numeric_limits<long double>::digits == 64 &&
                  std::numeric_limits<long double>::max_exponent == 16384 &&
                  std::numeric_limits<long double>::min_exponent == -16381,
              "X87Extended needs long double to be the x87 80-bit extended format");

// A long double, rounded to nearest with ties to even by the x87 unit itself.
class X87Extended {
public:
    X87Extended(long double value) : value_(value) {} // NOLINT: implicit, like a long double

    // The decimal text ("-12.5e3"; "." as separator), correctly rounded.
    static X87Extended fromDecimal(const char* text);

    friend X87Extended operator+(X87Extended a, X87Extended b) { return a.value_ + b.value_; }
    friend X87Extended operator-(X87Extended a, X87Extended b) { return a.value_ - b.value_; }
    friend X87Extended operator*(X87Extended a, X87Extended b) { return a.value_ * b.value_; }
    friend X87Extended operator/(X87Extended a, X87Extended b) { return a.value_ / b.value_; }
    friend X87Extended sqrt(X87Extended x) { return std::sqrt(x.value_); }
    friend X87Extended log10(X87Extended x) { return std::log10(x.value_); }

    long double value() const { return value_; }
    bool isZero() const { return value_ == 0; }
    bool isNegative() const { return value_ < 0; }
    bool isNaN() const { return std::isnan(value_); }
    double toDouble() const { return static_cast<double>(value_); }

private:
    long double value_;
};

} // namespace drimvale
