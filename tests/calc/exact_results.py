#!/usr/bin/env python3
# SPDX-License-Identifier: MIT
"""Expected stored results of the design model, to the last bit, for storedResultsToTheLastBit
in test_design_model_last_bit.cpp.

Evaluates the design equations with mpmath, written apart from the C++ code: every operation
rounded to a 64-bit significand (nearest, ties to even), square roots and logarithms rounded
once from a 200-bit value, each step's result rounded to double. Prints the table's rows.
Needs python3-mpmath.
"""
from mpmath import mp, mpf, sqrt as mp_sqrt, log10 as mp_log10

mp.prec = 64


def x(v):
    """A decimal text or a double, rounded to extended."""
    return +mpf(v)


def root(v):
    with mp.workprec(200):
        r = mp_sqrt(v)
    return +r


def lg(v):
    with mp.workprec(200):
        r = mp_log10(v)
    return +r


def store(v):
    return float(v)  # rounds the extended value to the nearest double


def calculate(F, Dmm, R, B, w, s, Tmm, K):
    F, R, B, w, s, K = (x(v) for v in (F, R, B, w, s, K))
    D = x(store(x(Dmm) / 10))
    T = x(store(x(Tmm) / 10))
    c = {k: x(k) for k in ("0.546", "2.06", "2.54", "25.4", "6.28", "3.14", "1e-12", "0.614",
                           "0.01", "9.96e-7")}
    r = {}
    r["Capacitance"] = store(c["0.546"] * R * D / c["2.54"] + c["2.06"] * D / c["2.54"])
    C = x(r["Capacitance"])
    r["Reactance"] = store(1 / (c["6.28"] * F * 1000000 * C * c["1e-12"]))
    Fhz = F * 1000000
    r["Bandwidth"] = store(Fhz * Fhz * (120 * C * c["1e-12"] * c["6.28"]) / 1000)
    r["QFactor"] = store(F * 1000 / x(r["Bandwidth"]))
    r["RadiationResistance"] = store(x(r["Reactance"]) * B / (F * 1000))
    Rr = x(r["RadiationResistance"])
    r["CalculationError"] = store((Rr - 120) / 120 * 100)
    r["TurnsPerCm"] = store(10 / ((s + w) / 2))
    r["WireToCylinderCapacitance"] = store(
        c["0.614"] / lg((D / c["2.54"]) / (w / c["25.4"])) * R * D / c["2.54"])
    r["CoilCapacitance"] = store(C / K)
    om = c["6.28"] * F * 1000000
    r["Inductance"] = store(
        1 / (om * om * ((C + x(r["WireToCylinderCapacitance"]) + x(r["CoilCapacitance"]))
                        * c["1e-12"])) * 1000000)
    L = x(r["Inductance"])
    a = 10 * L * s / c["25.4"]
    d = T / c["2.54"]
    r["Turns"] = store((root(d * d * d * x("4.5") * L + a * a) + a) / (d * d / 2))
    N = x(r["Turns"])
    r["TotalLength"] = store((N * s / c["25.4"] + D / c["2.54"] + (2 * R + 1) * (D / c["2.54"]))
                             * c["2.54"])
    r["TotalLengthMeters"] = store(c["0.01"] * x(r["TotalLength"]))
    r["LengthToWavelength"] = store(x(r["TotalLengthMeters"]) / (300 / F) * 100)
    r["CoilLength"] = store(N * s)
    r["WireLength"] = store(N * T * c["3.14"])
    r["LossResistance"] = store(root(F * 1000000) * c["9.96e-7"] / (w / c["25.4"])
                                * ((T / c["2.54"]) * N * c["3.14"]) / 12)
    Rl = x(r["LossResistance"])
    if r["RadiationResistance"] != 0:
        r["Efficiency"] = store(Rr / (Rr + Rl) * 100)
        r["Losses"] = store(lg(x(r["Efficiency"]) / 100) * 10)
    else:
        r["Efficiency"] = r["Losses"] = 0.0
    r["PhasingWireLength"] = store(984 / F * 6 / 360 * 12 * c["2.54"])
    r["PhasingWireLengthMeters"] = store(x(r["PhasingWireLength"]) / 100)
    r["PhasingTurns"] = store(984 / F * 6 / 360 * 12 / (D / c["2.54"] * c["3.14"]))
    r["ArmHorizontal"] = store(D * R)
    r["ArmVertical"] = store(c["3.14"] * D)
    r["ArmSpacing"] = store(D)
    return r


STEP_ORDER = ["Capacitance", "Reactance", "Bandwidth", "QFactor", "RadiationResistance",
              "CalculationError", "TurnsPerCm", "WireToCylinderCapacitance", "CoilCapacitance",
              "Inductance", "Turns", "TotalLength", "TotalLengthMeters", "LengthToWavelength",
              "CoilLength", "WireLength", "LossResistance", "Efficiency", "Losses",
              "PhasingWireLength", "PhasingWireLengthMeters", "PhasingTurns", "ArmHorizontal",
              "ArmVertical", "ArmSpacing"]

DESIGNS = [
    ("example A", (7.1, 50, 3, 0, 1, 2, 50, 3)),
    ("example B", (14.2, 40, 2.5, 180, 1.5, 2, 40, 2)),
    ("3.5 MHz", (3.5, 30, 2, 180, 1, 2, 30, 2)),
    ("39.25 mm", (7.1, 39.25, 3, 0, 1, 2, 50, 3)),
    ("28.5 MHz, thin wire", (28.5, 22, 4.5, 950, 0.45, 0.6, 18.5, 1.3)),
    ("1.85 MHz, wide coil", (1.85, 110, 1.75, 12.5, 2.2, 2.8, 160, 6)),
    ("0.475 MHz, long cylinders", (0.475, 160, 6.5, 3.3, 2.5, 2.5, 150, 4.25)),
    ("5.3665 MHz, pitch below wire", (5.3665, 63, 2.75, 66.6, 1.8, 1.2, 70, 2.5)),
    ("10.125 MHz", (10.125, 35.5, 3.3, 260, 1.25, 1.75, 35.5, 3.1)),
    ("50.1 MHz, short cylinders", (50.1, 12.7, 1.1, 4100, 0.8, 1.1, 12.7, 1.05)),
    # Measured bandwidths on which Reactance * (B / (F * 1000)) rounds to another double than
    # (Reactance * B) / (F * 1000), one ulp up or down: a change of operation order in that
    # step changes a stored result.
    ("example B, 809.7 kHz", (14.2, 40, 2.5, 809.7, 1.5, 2, 40, 2)),
    ("39.25 mm, 217.7 kHz", (7.1, 39.25, 3, 217.7, 1, 2, 50, 3)),
    ("10.125 MHz, 267.6 kHz", (10.125, 35.5, 3.3, 267.6, 1.25, 1.75, 35.5, 3.1)),
]
REGROUPING_SENSITIVE = {"example B, 809.7 kHz", "39.25 mm, 217.7 kHz", "10.125 MHz, 267.6 kHz"}


def regrouped_radiation_resistance(F, B, reactance):
    return store(x(reactance) * (x(B) / (x(F) * 1000)))

if __name__ == "__main__":
    for name, inputs in DESIGNS:
        r = calculate(*inputs)
        if name in REGROUPING_SENSITIVE:
            regrouped = regrouped_radiation_resistance(inputs[0], inputs[3], r["Reactance"])
            assert regrouped != r["RadiationResistance"], name
        values = ", ".join(r[k].hex() for k in STEP_ORDER)
        arguments = ", ".join(repr(v) for v in inputs)
        print(f'QTest::newRow("{name}") << DesignInputs{{{arguments}}} << StepValues{{{values}}};')
