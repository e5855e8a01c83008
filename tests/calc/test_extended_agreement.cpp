// SPDX-License-Identifier: MIT
// The two extended-precision value types against each other: the model must store the same
// doubles and raise the same faults whichever the program was built with.
#include "design_steps.h"
#include "examples.h"
#include "mpfr_extended.h"
#include "random_designs.h"
#include "x87_extended.h"

#include <QTest>

#include <array>
#include <bit>
#include <cmath>
#include <cstdio>
#include <random>
#include <string>

using namespace drimvale;

namespace {

constexpr double Sentinel = -12345.678;

// What one calculation leaves behind: every field (the sentinel where no step stored) and
// the fault's message, empty when there was none.
struct Outcome {
    std::array<double, 25> fields;
    std::string fault;
};

template <typename Extended> Outcome outcomeIn(const DesignInputs& inputs) {
    DesignResults r;
    for (const auto& field : DesignResultFields)
        r.*field.member = Sentinel;
    Outcome outcome;
    try {
        CalculateDesignIn<Extended>(inputs, r);
    } catch (const FloatingPointFault& fault) {
        outcome.fault = fault.what();
    }
    for (std::size_t i = 0; i < DesignResultFields.size(); ++i)
        outcome.fields[i] = r.*DesignResultFields[i].member;
    return outcome;
}

// The processor's arithmetic with the software decimal logarithm. The x87 unit's logarithm is
// not correctly rounded and cannot be reproduced to the bit: in a few per cent of cases
// MpfrExtended's differs from it in the last extended place, which the model allows. With the
// logarithm taken alike, everything else (rounding, range, subnormals, stores and faults)
// must agree to the bit.
class X87WithMpfrLog {
public:
    X87WithMpfrLog(long double value) : value_(value) {} // NOLINT: implicit, as the others
    X87WithMpfrLog(X87Extended value) : value_(value) {} // NOLINT
    static X87WithMpfrLog fromDecimal(const char* text) { return X87Extended::fromDecimal(text); }

    friend X87WithMpfrLog operator+(X87WithMpfrLog a, X87WithMpfrLog b) {
        return a.value_ + b.value_;
    }
    friend X87WithMpfrLog operator-(X87WithMpfrLog a, X87WithMpfrLog b) {
        return a.value_ - b.value_;
    }
    friend X87WithMpfrLog operator*(X87WithMpfrLog a, X87WithMpfrLog b) {
        return a.value_ * b.value_;
    }
    friend X87WithMpfrLog operator/(X87WithMpfrLog a, X87WithMpfrLog b) {
        return a.value_ / b.value_;
    }
    friend X87WithMpfrLog sqrt(X87WithMpfrLog x) { return sqrt(x.value_); }
    friend X87WithMpfrLog log10(X87WithMpfrLog x) {
        // To MPFR exactly through 21 significant decimals, and back through two doubles (the
        // logarithm's double and the 11 bits it leaves over).
        char decimal[64];
        std::snprintf(decimal, sizeof decimal, "%.20Le", x.value_.value());
        const MpfrExtended logarithm = log10(MpfrExtended::fromDecimal(decimal));
        const double logHigh = logarithm.toDouble();
        const double logLow = (logarithm - MpfrExtended(logHigh)).toDouble();
        return X87Extended(logHigh) + X87Extended(logLow);
    }

    bool isZero() const { return value_.isZero(); }
    bool isNegative() const { return value_.isNegative(); }
    bool isNaN() const { return value_.isNaN(); }
    double toDouble() const { return value_.toDouble(); }

private:
    X87Extended value_;
};

bool sameBits(double a, double b) {
    return std::bit_cast<std::uint64_t>(a) == std::bit_cast<std::uint64_t>(b);
}

std::string describe(const DesignInputs& in) {
    char text[256];
    std::snprintf(text, sizeof text, "design %a %a %a %a %a %a %a %a", in.Frequency,
                  in.CylinderDiameter, in.LengthRatio, in.MeasuredBandwidth, in.WireDiameter,
                  in.WindingPitch, in.TurnDiameter, in.CapacitiveFactor);
    return text;
}

// Empty when the two outcomes agree to the bit, otherwise what differs.
std::string difference(const Outcome& a, const Outcome& b) {
    if (a.fault != b.fault)
        return "fault \"" + a.fault + "\" against \"" + b.fault + "\"";
    for (std::size_t i = 0; i < a.fields.size(); ++i)
        if (!sameBits(a.fields[i], b.fields[i])) {
            char values[128];
            std::snprintf(values, sizeof values, "%s %a against %a", DesignResultFields[i].name,
                          a.fields[i], b.fields[i]);
            return values;
        }
    return {};
}

} // namespace

Q_DECLARE_METATYPE(DesignInputs)

class TestExtendedAgreement : public QObject {
    Q_OBJECT

private slots:
    // The designs whose printed figures hang on the last bits, and the equal-diameter edge.
    void chosenDesigns_data() {
        QTest::addColumn<DesignInputs>("inputs");
        auto exampleAWith = [](double cylinder, double wire) {
            DesignInputs in = examples::A;
            in.CylinderDiameter = cylinder;
            in.WireDiameter = wire;
            return in;
        };
        QTest::newRow("example A") << examples::A;
        QTest::newRow("example B") << examples::B;
        QTest::newRow("39.25 mm") << exampleAWith(39.25, 1);
        QTest::newRow("10.75 mm") << exampleAWith(10.75, 1);
        QTest::newRow("cylinder = wire = 10 mm") << exampleAWith(10, 10);
        QTest::newRow("cylinder = wire = 1 mm") << exampleAWith(1, 1);
    }

    void chosenDesigns() {
        QFETCH(DesignInputs, inputs);
        const std::string found =
            difference(outcomeIn<X87Extended>(inputs), outcomeIn<MpfrExtended>(inputs));
        QVERIFY2(found.empty(), found.c_str());
    }

    void randomDesigns_data() {
        QTest::addColumn<bool>("plausible");
        QTest::newRow("plausible") << true;
        QTest::newRow("any doubles") << false;
    }

    // Every design agrees to the bit once the logarithm is taken alike; with each type's own
    // logarithm, the rare designs whose stored results hang on its last extended place differ.
    void randomDesigns() {
        QFETCH(bool, plausible);
        testing::RandomDesigns designs(plausible ? 15 : 51);
        constexpr int Count = 100000;
        int logarithmDifferences = 0;
        for (int i = 0; i < Count; ++i) {
            const DesignInputs in = plausible ? designs.plausible() : designs.anything();
            const Outcome soft = outcomeIn<MpfrExtended>(in);
            const std::string found = difference(outcomeIn<X87WithMpfrLog>(in), soft);
            QVERIFY2(found.empty(), (describe(in) + ": " + found).c_str());
            if (!difference(outcomeIn<X87Extended>(in), soft).empty())
                ++logarithmDifferences;
        }
        qInfo("%d of %d designs differ through the last place of a logarithm", logarithmDifferences,
              Count);
        // A correctly rounded logarithm would differ from the x87 one about twenty times as
        // often as the emulation of its FYL2X does.
        QVERIFY(logarithmDifferences <= Count / 10000);
    }

    // Reading a typed number, and the extended range: texts from far below the smallest
    // extended subnormal to beyond the largest extended value, most of them near those edges
    // or the smallest normal, alone and combined so that the extended values, not only their
    // doubles, must agree.
    void readNumbersAndTheirProducts() {
        std::mt19937_64 random(4932);
        std::uniform_int_distribution<int> digitCount(1, 25), digit(0, 9), anyExponent(-4960, 4940);
        std::uniform_int_distribution<int> edge(0, 3), nearEdge(-4, 4);
        const int edges[] = {4933, -4931, -4950}; // largest, smallest normal, subnormals
        auto text = [&] {
            std::string t = std::bernoulli_distribution(0.5)(random) ? "-0." : "0.";
            for (int n = digitCount(random); n > 0; --n)
                t += char('0' + digit(random));
            const int which = edge(random);
            return t + "e" +
                   std::to_string(which < 3 ? edges[which] + nearEdge(random)
                                            : anyExponent(random));
        };
        int compared = 0;
        for (int i = 0; i < 100000; ++i) {
            const std::string a = text(), b = text();
            const X87Extended nativeA = X87Extended::fromDecimal(a.c_str()),
                              nativeB = X87Extended::fromDecimal(b.c_str());
            const MpfrExtended softA = MpfrExtended::fromDecimal(a.c_str()),
                               softB = MpfrExtended::fromDecimal(b.c_str());
            const std::pair<double, double> pairs[] = {
                {nativeA.toDouble(), softA.toDouble()},
                {(nativeA * nativeB).toDouble(), (softA * softB).toDouble()},
                {(nativeA / nativeB).toDouble(), (softA / softB).toDouble()},
                {(nativeA + nativeB).toDouble(), (softA + softB).toDouble()},
            };
            for (const auto& [native, soft] : pairs) {
                const bool agree = std::isnan(native) ? std::isnan(soft) : sameBits(native, soft);
                QVERIFY2(agree, (a + " " + b).c_str());
                ++compared;
            }
        }
        QCOMPARE(compared, 400000);
    }
};

QTEST_APPLESS_MAIN(TestExtendedAgreement)
#include "test_extended_agreement.moc"
