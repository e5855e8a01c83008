// SPDX-License-Identifier: MIT
// The model's twenty-five steps, written once for any extended-precision value type: the
// processor's own (X87Extended) or the software one (MpfrExtended). extended.h chooses the
// type the program uses; the comparison of the two and the benchmark use both.
#pragma once

#include "design_model.h"
#include "floating_point_fault.h"

#include <cmath>

namespace drimvale {

// An intermediate value of a step, held in extended precision. Its operators keep C++'s
// precedence and left-to-right grouping, so each formula below reads as written in the
// design equations. Faults are found by testing the operands, never by traps, so every
// build configuration and both value types behave alike.
template <typename Extended> class CheckedExtended {
public:
    // Implicit on purpose: constants, doubles and results of Extended read as values.
    CheckedExtended(long double v) : v_(v) {} // NOLINT
    CheckedExtended(Extended v) : v_(v) {}    // NOLINT

    friend CheckedExtended operator+(const CheckedExtended& a, const CheckedExtended& b) {
        return a.v_ + b.v_;
    }
    friend CheckedExtended operator-(const CheckedExtended& a, const CheckedExtended& b) {
        return a.v_ - b.v_;
    }
    friend CheckedExtended operator*(const CheckedExtended& a, const CheckedExtended& b) {
        return a.v_ * b.v_;
    }
    friend CheckedExtended operator/(const CheckedExtended& a, const CheckedExtended& b) {
        if (b.v_.isZero())
            fault(a.v_.isZero() ? FloatingPointFault::Kind::InvalidOperation
                                : FloatingPointFault::Kind::DivisionByZero);
        return a.v_ / b.v_;
    }

    friend CheckedExtended sqr(const CheckedExtended& x) { return x * x; }
    friend CheckedExtended cube(const CheckedExtended& x) { return x * x * x; }

    friend CheckedExtended sqrt(const CheckedExtended& x) {
        if (x.v_.isNegative())
            fault(FloatingPointFault::Kind::InvalidOperation);
        return sqrt(x.v_);
    }

    friend CheckedExtended log10(const CheckedExtended& x) {
        if (x.v_.isZero())
            fault(FloatingPointFault::Kind::DivisionByZero);
        if (x.v_.isNegative())
            fault(FloatingPointFault::Kind::InvalidOperation);
        return log10(x.v_);
    }

    // A step's result is rounded to double when stored; a value beyond the double range is
    // an overflow. NaN cannot arise (every operation that would make one faults first), but
    // it is reported rather than stored should a change ever let one through.
    friend double store(const CheckedExtended& x) {
        if (x.v_.isNaN())
            fault(FloatingPointFault::Kind::InvalidOperation);
        const double stored = x.v_.toDouble();
        if (std::isinf(stored))
            fault(FloatingPointFault::Kind::Overflow);
        return stored;
    }

private:
    [[noreturn]] static void fault(FloatingPointFault::Kind kind) {
        throw FloatingPointFault(kind);
    }

    Extended v_;
};

// Calculate() in the value type `Extended`.
template <typename Extended>
void CalculateIn(double Frequency, double CylinderDiameterCm, double LengthRatio,
                 double MeasuredBandwidth, double WireDiameter, double WindingPitch,
                 double TurnDiameterCm, double CapacitiveFactor, DesignResults& r) {
    using X = CheckedExtended<Extended>;
    // The non-representable constants, rounded once from their decimal values.
    static const X k0_546 = Extended::fromDecimal("0.546"), k2_06 = Extended::fromDecimal("2.06"),
                   k2_54 = Extended::fromDecimal("2.54"), k25_4 = Extended::fromDecimal("25.4"),
                   k6_28 = Extended::fromDecimal("6.28"), k3_14 = Extended::fromDecimal("3.14"),
                   k1e_12 = Extended::fromDecimal("1e-12"), k0_614 = Extended::fromDecimal("0.614"),
                   k0_01 = Extended::fromDecimal("0.01"),
                   k9_96e_7 = Extended::fromDecimal("9.96e-7");

    const X F = Frequency, D = CylinderDiameterCm, R = LengthRatio, B = MeasuredBandwidth,
            w = WireDiameter, s = WindingPitch, T = TurnDiameterCm, K = CapacitiveFactor;

    r.Capacitance = store(k0_546 * R * D / k2_54 + k2_06 * D / k2_54);
    r.Reactance = store(1 / (k6_28 * F * 1e6L * r.Capacitance * k1e_12));
    r.Bandwidth = store(sqr(F * 1e6L) * (120 * X(r.Capacitance) * k1e_12 * k6_28) / 1000);
    r.QFactor = store(F * 1000 / r.Bandwidth);
    r.RadiationResistance = store(X(r.Reactance) * B / (F * 1000));
    r.CalculationError = store((X(r.RadiationResistance) - 120) / 120 * 100);
    r.TurnsPerCm = store(10 / ((s + w) / 2));
    r.WireToCylinderCapacitance = store(k0_614 / log10((D / k2_54) / (w / k25_4)) * R * D / k2_54);
    r.CoilCapacitance = store(X(r.Capacitance) / K);
    r.Inductance =
        store(1 /
              (sqr(k6_28 * F * 1e6L) *
               ((X(r.Capacitance) + r.WireToCylinderCapacitance + r.CoilCapacitance) * k1e_12)) *
              1e6L);
    {
        const X a = 10 * X(r.Inductance) * s / k25_4;
        const X d = T / k2_54;
        r.Turns = store((sqrt(cube(d) * 4.5L * r.Inductance + sqr(a)) + a) / (sqr(d) / 2));
    }
    r.TotalLength = store((X(r.Turns) * s / k25_4 + D / k2_54 + (2 * R + 1) * (D / k2_54)) * k2_54);
    r.TotalLengthMeters = store(k0_01 * r.TotalLength);
    r.LengthToWavelength = store(X(r.TotalLengthMeters) / (300 / F) * 100);
    r.CoilLength = store(X(r.Turns) * s);
    r.WireLength = store(X(r.Turns) * T * k3_14);
    r.LossResistance =
        store(sqrt(F * 1e6L) * k9_96e_7 / (w / k25_4) * ((T / k2_54) * r.Turns * k3_14) / 12);
    // Both steps test the stored radiation resistance for exactly zero (no measurement).
    r.Efficiency =
        r.RadiationResistance != 0
            ? store(X(r.RadiationResistance) / (X(r.RadiationResistance) + r.LossResistance) * 100)
            : 0;
    r.Losses = r.RadiationResistance != 0 ? store(log10(X(r.Efficiency) / 100) * 10) : 0;
    r.PhasingWireLength = store(984 / F * 6 / 360 * 12 * k2_54);
    r.PhasingWireLengthMeters = store(X(r.PhasingWireLength) / 100);
    r.PhasingTurns = store(984 / F * 6 / 360 * 12 / (D / k2_54 * k3_14));
    r.ArmHorizontal = store(D * R);
    r.ArmVertical = store(k3_14 * D);
    r.ArmSpacing = store(D);
}

// MillimetresToCentimetres() in the value type `Extended`.
template <typename Extended> double MillimetresToCentimetresIn(double millimetres) {
    return store(CheckedExtended<Extended>(millimetres) / 10);
}

// CalculateDesign() in the value type `Extended`.
template <typename Extended>
void CalculateDesignIn(const DesignInputs& in, DesignResults& results) {
    CalculateIn<Extended>(in.Frequency, MillimetresToCentimetresIn<Extended>(in.CylinderDiameter),
                          in.LengthRatio, in.MeasuredBandwidth, in.WireDiameter, in.WindingPitch,
                          MillimetresToCentimetresIn<Extended>(in.TurnDiameter),
                          in.CapacitiveFactor, results);
}

} // namespace drimvale
