#include "design_model.h"

#include <cmath>
#include <limits>

namespace drimvale {

static_assert(std::numeric_limits<long double>::digits == 64,
              "The design model needs long double to be the x87 80-bit extended format "
              "(64-bit significand), as g++ gives it on x86-64.");

namespace {

[[noreturn]] void fault(FloatingPointFault::Kind kind) {
    throw FloatingPointFault(kind);
}

// An intermediate value of a step, held in 80-bit extended precision. Its operators keep
// C++'s precedence and left-to-right grouping, so each formula below reads as written in
// the design equations. Faults are found by testing the operands, never by traps, so every
// build configuration behaves alike.
class X {
public:
    X(long double v) : v_(v) {} // NOLINT: implicit on purpose, for constants and doubles
    long double value() const { return v_; }

    friend X operator+(X a, X b) { return a.v_ + b.v_; }
    friend X operator-(X a, X b) { return a.v_ - b.v_; }
    friend X operator*(X a, X b) { return a.v_ * b.v_; }
    friend X operator/(X a, X b) {
        if (b.v_ == 0)
            fault(a.v_ == 0 ? FloatingPointFault::Kind::InvalidOperation
                            : FloatingPointFault::Kind::DivisionByZero);
        return a.v_ / b.v_;
    }

private:
    long double v_;
};

X sqr(X x) {
    return x * x;
}
X cube(X x) {
    return x * x * x;
}

X sqrt(X x) {
    if (x.value() < 0)
        fault(FloatingPointFault::Kind::InvalidOperation);
    return std::sqrt(x.value());
}

X log10(X x) {
    if (x.value() == 0)
        fault(FloatingPointFault::Kind::DivisionByZero);
    if (x.value() < 0)
        fault(FloatingPointFault::Kind::InvalidOperation);
    return std::log10(x.value());
}

// A step's result is rounded to double when stored; a value beyond the double range is an
// overflow. NaN cannot arise (every operation that would make one faults first), but it is
// reported rather than stored should a change ever let one through.
double store(X x) {
    if (std::isnan(x.value()))
        fault(FloatingPointFault::Kind::InvalidOperation);
    const double stored = static_cast<double>(x.value());
    if (std::isinf(stored))
        fault(FloatingPointFault::Kind::Overflow);
    return stored;
}

// The non-representable constants, as extended literals.
constexpr long double k0_546 = 0.546L;
constexpr long double k2_06 = 2.06L;
constexpr long double k2_54 = 2.54L;
constexpr long double k25_4 = 25.4L;
constexpr long double k6_28 = 6.28L;
constexpr long double k3_14 = 3.14L;
constexpr long double k1e_12 = 1e-12L;
constexpr long double k0_614 = 0.614L;
constexpr long double k0_01 = 0.01L;
constexpr long double k9_96e_7 = 9.96e-7L;

} // namespace

void Calculate(double Frequency, double CylinderDiameterCm, double LengthRatio,
               double MeasuredBandwidth, double WireDiameter, double WindingPitch,
               double TurnDiameterCm, double CapacitiveFactor, DesignResults& r) {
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

double MillimetresToCentimetres(double millimetres) {
    return store(X(millimetres) / 10);
}

void CalculateDesign(const DesignInputs& in, DesignResults& results) {
    Calculate(in.Frequency, MillimetresToCentimetres(in.CylinderDiameter), in.LengthRatio,
              in.MeasuredBandwidth, in.WireDiameter, in.WindingPitch,
              MillimetresToCentimetres(in.TurnDiameter), in.CapacitiveFactor, results);
}

bool PitchBelowWireDiameter(const DesignInputs& inputs) {
    return inputs.WindingPitch < inputs.WireDiameter;
}

#define DRIMVALE_FIELD(Record, name)                                                               \
    NamedField<Record> {                                                                           \
#name, &Record::name                                                                       \
    }

const std::array<NamedField<DesignInputs>, 8> DesignInputFields{{
    DRIMVALE_FIELD(DesignInputs, Frequency),
    DRIMVALE_FIELD(DesignInputs, CylinderDiameter),
    DRIMVALE_FIELD(DesignInputs, LengthRatio),
    DRIMVALE_FIELD(DesignInputs, MeasuredBandwidth),
    DRIMVALE_FIELD(DesignInputs, WireDiameter),
    DRIMVALE_FIELD(DesignInputs, WindingPitch),
    DRIMVALE_FIELD(DesignInputs, TurnDiameter),
    DRIMVALE_FIELD(DesignInputs, CapacitiveFactor),
}};

const std::array<NamedField<DesignResults>, 25> DesignResultFields{{
    DRIMVALE_FIELD(DesignResults, Capacitance),
    DRIMVALE_FIELD(DesignResults, Reactance),
    DRIMVALE_FIELD(DesignResults, Bandwidth),
    DRIMVALE_FIELD(DesignResults, QFactor),
    DRIMVALE_FIELD(DesignResults, TotalLength),
    DRIMVALE_FIELD(DesignResults, TotalLengthMeters),
    DRIMVALE_FIELD(DesignResults, LengthToWavelength),
    DRIMVALE_FIELD(DesignResults, RadiationResistance),
    DRIMVALE_FIELD(DesignResults, CalculationError),
    DRIMVALE_FIELD(DesignResults, TurnsPerCm),
    DRIMVALE_FIELD(DesignResults, WireToCylinderCapacitance),
    DRIMVALE_FIELD(DesignResults, CoilCapacitance),
    DRIMVALE_FIELD(DesignResults, Inductance),
    DRIMVALE_FIELD(DesignResults, Turns),
    DRIMVALE_FIELD(DesignResults, CoilLength),
    DRIMVALE_FIELD(DesignResults, WireLength),
    DRIMVALE_FIELD(DesignResults, LossResistance),
    DRIMVALE_FIELD(DesignResults, Efficiency),
    DRIMVALE_FIELD(DesignResults, Losses),
    DRIMVALE_FIELD(DesignResults, PhasingWireLength),
    DRIMVALE_FIELD(DesignResults, PhasingWireLengthMeters),
    DRIMVALE_FIELD(DesignResults, PhasingTurns),
    DRIMVALE_FIELD(DesignResults, ArmHorizontal),
    DRIMVALE_FIELD(DesignResults, ArmVertical),
    DRIMVALE_FIELD(DesignResults, ArmSpacing),
}};

#undef DRIMVALE_FIELD

} // namespace drimvale
