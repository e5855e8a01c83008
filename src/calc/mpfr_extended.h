// SPDX-License-Identifier: MIT
// The x87 extended format in software, for processors whose long double is another format
// (arm64, armhf, riscv64, ppc64el, s390x): GNU MPFR numbers with a 64-bit significand.
#pragma once

#include <mpfr.h>

namespace drimvale {

// An MPFR number with the x87 extended format's 64-bit significand, exponent range and
// subnormals. Addition, subtraction, multiplication, division and the square root are
// correctly rounded to nearest with ties to even, exactly as the x87 unit rounds them.
//
// Every operation sets MPFR's exponent range (a per-thread setting of the library) to the
// x87 one; nothing else in the program uses MPFR.
class MpfrExtended {
public:
    MpfrExtended(long double value); // NOLINT: implicit, like a long double; exact for doubles

    // The decimal text ("-12.5e3"; "." as separator), correctly rounded.
    static MpfrExtended fromDecimal(const char* text);

    MpfrExtended(const MpfrExtended& other);
    MpfrExtended& operator=(const MpfrExtended& other);

    friend MpfrExtended operator+(const MpfrExtended& a, const MpfrExtended& b);
    friend MpfrExtended operator-(const MpfrExtended& a, const MpfrExtended& b);
    friend MpfrExtended operator*(const MpfrExtended& a, const MpfrExtended& b);
    friend MpfrExtended operator/(const MpfrExtended& a, const MpfrExtended& b);
    friend MpfrExtended sqrt(const MpfrExtended& x);
    // As the x87 unit forms it (see the definition).
    friend MpfrExtended log10(const MpfrExtended& x);

    bool isZero() const { return mpfr_zero_p(value_) != 0; }
    bool isNegative() const { return mpfr_sgn(value_) < 0; }
    bool isNaN() const { return mpfr_nan_p(value_) != 0; }
    double toDouble() const { return mpfr_get_d(value_, MPFR_RNDN); }

    static constexpr mpfr_prec_t Precision = 64;

private:
    MpfrExtended(); // zero

    template <typename Operation> static MpfrExtended rounded(Operation operation);

    // The significand lives in the object itself: no allocation per value.
    mp_limb_t limbs_[(Precision + GMP_NUMB_BITS - 1) / GMP_NUMB_BITS];
    mpfr_t value_;
};

} // namespace drimvale
