// SPDX-License-Identifier: MIT
#include "mpfr_extended.h"

namespace drimvale {

namespace {

// The x87 extended exponent range in MPFR's terms (significands in [1/2, 1)): the largest
// finite value lies below 2^16384, the smallest normal is 2^-16382 and the smallest subnormal
// 2^-16445.
constexpr mpfr_exp_t MaxExponent = 16384;
constexpr mpfr_exp_t MinSubnormalExponent = -16444;

void useX87ExponentRange() {
    mpfr_set_emax(MaxExponent);
    mpfr_set_emin(MinSubnormalExponent);
}

} // namespace

MpfrExtended::MpfrExtended() {
    mpfr_custom_init(limbs_, Precision);
    mpfr_custom_init_set(value_, MPFR_ZERO_KIND, 0, Precision, limbs_);
}

MpfrExtended::MpfrExtended(long double value) : MpfrExtended() {
    mpfr_set_ld(value_, value, MPFR_RNDN);
}

MpfrExtended::MpfrExtended(const MpfrExtended& other) : MpfrExtended() {
    mpfr_set(value_, other.value_, MPFR_RNDN);
}

MpfrExtended& MpfrExtended::operator=(const MpfrExtended& other) {
    mpfr_set(value_, other.value_, MPFR_RNDN);
    return *this;
}

// Runs `operation` (an MPFR function rounding to nearest into the value given to it) in the
// x87 exponent range, then rounds a subnormal result once more to its shorter significand,
// as the x87 unit does.
template <typename Operation> MpfrExtended MpfrExtended::rounded(Operation operation) {
    useX87ExponentRange();
    MpfrExtended result;
    const int ternary = operation(result.value_);
    mpfr_subnormalize(result.value_, ternary, MPFR_RNDN);
    return result;
}

MpfrExtended MpfrExtended::fromDecimal(const char* text) {
    return rounded([&](mpfr_ptr r) { return mpfr_strtofr(r, text, nullptr, 10, MPFR_RNDN); });
}

MpfrExtended operator+(const MpfrExtended& a, const MpfrExtended& b) {
    return MpfrExtended::rounded(
        [&](mpfr_ptr r) { return mpfr_add(r, a.value_, b.value_, MPFR_RNDN); });
}

MpfrExtended operator-(const MpfrExtended& a, const MpfrExtended& b) {
    return MpfrExtended::rounded(
        [&](mpfr_ptr r) { return mpfr_sub(r, a.value_, b.value_, MPFR_RNDN); });
}

MpfrExtended operator*(const MpfrExtended& a, const MpfrExtended& b) {
    return MpfrExtended::rounded(
        [&](mpfr_ptr r) { return mpfr_mul(r, a.value_, b.value_, MPFR_RNDN); });
}

MpfrExtended operator/(const MpfrExtended& a, const MpfrExtended& b) {
    return MpfrExtended::rounded(
        [&](mpfr_ptr r) { return mpfr_div(r, a.value_, b.value_, MPFR_RNDN); });
}

MpfrExtended sqrt(const MpfrExtended& x) {
    return MpfrExtended::rounded([&](mpfr_ptr r) { return mpfr_sqrt(r, x.value_, MPFR_RNDN); });
}

// The x87 unit has no decimal logarithm: the C library forms it as log2(x) times log10(2),
// the latter an extended constant (FLDLG2, then FYL2X), and the unit rounds the product once.
// That product is taken here from a 128-bit log2(x). It agrees with the unit in all but a few
// per cent of cases, where the two differ in the last extended place (the unit's own result
// is not correctly rounded); a correctly rounded log10 would differ in about half.
MpfrExtended log10(const MpfrExtended& x) {
    static const MpfrExtended log10Of2 = MpfrExtended::rounded(
        [](mpfr_ptr r) { return mpfr_log10(r, MpfrExtended(2).value_, MPFR_RNDN); });
    return MpfrExtended::rounded([&](mpfr_ptr r) {
        mpfr_t log2OfX;
        mpfr_init2(log2OfX, 2 * MpfrExtended::Precision);
        mpfr_log2(log2OfX, x.value_, MPFR_RNDN);
        const int ternary = mpfr_mul(r, log2OfX, log10Of2.value_, MPFR_RNDN);
        mpfr_clear(log2OfX);
        return ternary;
    });
}

} // namespace drimvale
