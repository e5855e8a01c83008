// SPDX-License-Identifier: MIT
#include "model_test_fixture.h"

#include <QTest>

#include <array>
#include <bit>
#include <cstdio>

using namespace drimvale;
using namespace drimvale::testing;

namespace {

// Every stored result, in step order.
using StepValues = std::array<double, 25>;

} // namespace

// Runs CalculateDesign on a table of fixed designs and compares the stored results, bit for bit,
// with hexadecimal floating-point literals. QTest calls the _data slot first to fill the table,
// then the slot without that suffix once per row. stepOrder joins the two halves: entry i selects
// the DesignResults field that is held against element i of StepValues, so the literals must stand
// in that order. Both column types are declared to Qt's meta-type system at global scope and ahead
// of the table, because QTest stores each cell as a typed value. The last three rows repeat
// earlier designs with only the measured bandwidth changed.
Q_DECLARE_METATYPE(DesignInputs)
Q_DECLARE_METATYPE(StepValues)

class TestDesignModelLastBit : public QObject {
    Q_OBJECT

private slots:
    // Every stored double to its last bit: evaluating a step with an unrounded earlier result
    // or regrouping a product changes last bits that two decimals do not show, yet the
    // command line prints them and they decide half-way figures. The expected values come from
    // exact_results.py, an evaluation of the design equations written apart from this code.
    void storedResultsToTheLastBit_data() {
        QTest::addColumn<DesignInputs>("inputs");
        // Cells are streamed in column order, inputs before expected, and QFETCH later finds them
        // by these names and types. A StepValues list with fewer than 25 literals still compiles
        // and fills the rest with zeros, so a dropped literal shows up only as failing steps from
        // that place on.
        QTest::addColumn<StepValues>("expected");
        // The zeros in steps 5, 18 and 19 go with a step 6 of -0x1.9p+6, which is -100: the
        // pattern of a design whose measured bandwidth is 0, as in the 39.25 mm row. They are
        // positive zeros, and a stored -0.0 would fail the comparison.
        QTest::newRow("example A") << exampleA
                                   << StepValues{0x1.d1e3c78f1e3c8p+2,
                                                 0x1.811d132a5e893p+11,
                                                 0x1.148ab34195345p+8,
                                                 0x1.9ac9ae0b0f814p+4,
                                                 0x0.0p+0,
                                                 -0x1.9000000000000p+6,
                                                 0x1.aaaaaaaaaaaabp+2,
                                                 0x1.112e48e1a7eb0p+1,
                                                 0x1.3697da5f697dbp+1,
                                                 0x1.53daafce5a6e9p+5,
                                                 0x1.5bba9afd7e030p+5,
                                                 0x1.858bb8991933dp+5,
                                                 0x1.f29e5ceced0f2p-2,
                                                 0x1.2704191d3f75cp+0,
                                                 0x1.5bba9afd7e030p+6,
                                                 0x1.553581af23a62p+9,
                                                 0x1.825d6d2ff9b86p+0,
                                                 0x0.0p+0,
                                                 0x0.0p+0,
                                                 0x1.199e371815ec2p+6,
                                                 0x1.68789870bfe69p-1,
                                                 0x1.1effcfca47422p+2,
                                                 0x1.e000000000000p+3,
                                                 0x1.f666666666666p+3,
                                                 0x1.4000000000000p+2};
        // The last three steps are easy to check by hand with the cylinder of 40 and length ratio
        // of 2.5 that the 809.7 kHz row spells out. Step 23 is 40 * 2.5 / 10 = 10, step 25 is 40 /
        // 10 = 4, and step 24 is 12.56, which is 3.14 * 4; a fuller value of pi would give 12.566.
        QTest::newRow("example B")
            << exampleB
            << StepValues{0x1.593264c993265p+2,  0x1.03e1a28404eeep+11, 0x1.99cd661f8f277p+9,
                          0x1.1534f19de320fp+4,  0x1.a5aaacd35247cp+4,  -0x1.38271bfea4311p+6,
                          0x1.6db6db6db6db7p+2,  0x1.b1f9936637a46p+0,  0x1.593264c993265p+1,
                          0x1.9b34acc581abep+3,  0x1.6c529a9c95a28p+4,  0x1.046ea90fa8904p+5,
                          0x1.4d5a71ff9014dp-2,  0x1.8a77d3b2aec34p+0,  0x1.6c529a9c95a28p+5,
                          0x1.1dfe48baeb393p+8,  0x1.315233bee4ae9p-1,  0x1.8726354ab9fd3p+6,
                          -0x1.8e07412e92bb1p-4, 0x1.199e371815ec2p+5,  0x1.68789870bfe69p-2,
                          0x1.66bfc3bcd912bp+1,  0x1.4000000000000p+3,  0x1.91eb851eb851fp+3,
                          0x1.0000000000000p+2};
        // A measured bandwidth far above the calculated one makes step 6 positive. Step 3 is about
        // 34.37, and 180 / 34.37 is about 5.237, so the deviation comes to roughly +423.7 per
        // cent.
        QTest::newRow("3.5 MHz")
            << DesignInputs{3.5, 30, 2, 180, 1, 2, 30, 2}
            << StepValues{0x1.dc85d87dc85d8p+1,  0x1.7de628a37b3eap+13, 0x1.12f1175936a55p+5,
                          0x1.975be714c7ba4p+6,  0x1.3a3f950166e02p+9,  0x1.a7bf4dad00caep+8,
                          0x1.aaaaaaaaaaaabp+2,  0x1.f6bc5640306b6p-1,  0x1.dc85d87dc85d8p+0,
                          0x1.3b3bf427f4b82p+8,  0x1.67353d227ed19p+9,  0x1.435dca81ff0e1p+7,
                          0x1.9de8b14a3c3afp+0,  0x1.e2e4ced69b9a2p+0,  0x1.67353d227ed19p+10,
                          0x1.a6f7a610f0358p+12, 0x1.5045488da67d1p+3,  0x1.896c077df8c74p+6,
                          -0x1.26f7beff1bc7cp-4, 0x1.1da421f0337e2p+7,  0x1.6d9ee3c2d1454p+0,
                          0x1.e52a592b47b2ep+3,  0x1.8000000000000p+2,  0x1.2d70a3d70a3d7p+3,
                          0x1.8000000000000p+1};
        // Step 23 is 39.25 * 3 / 10 = 11.775, a half-way figure at two decimals. The double
        // nearest to 11.775 ends in ccd, but the expected one ends in ccc, one unit lower, which
        // turns the printed figure from 11.78 into 11.77. A literal worked out from the decimal
        // product therefore cannot replace it. Steps 20 and 21 are exactly twice those of the 14.2
        // MHz rows, since halving the frequency here changes only their exponents.
        QTest::newRow("39.25 mm") << DesignInputs{7.1, 39.25, 3, 0, 1, 2, 50, 3}
                                  << StepValues{0x1.6db934f94ec68p+2,
                                                0x1.ea972d9cb320fp+11,
                                                0x1.b22bade986692p+7,
                                                0x1.05a5f631709a2p+5,
                                                0x0.0p+0,
                                                -0x1.9000000000000p+6,
                                                0x1.aaaaaaaaaaaabp+2,
                                                0x1.c92f128d0d79cp+0,
                                                0x1.e7a19bf713b35p+0,
                                                0x1.abd9344e5de84p+5,
                                                0x1.a5eece50e0630p+5,
                                                0x1.4f9629436013dp+5,
                                                0x1.ad8d019deb9e8p-2,
                                                0x1.fc4d41e9ce485p-1,
                                                0x1.a5eece50e0630p+6,
                                                0x1.9e05873f5c2dfp+9,
                                                0x1.d4d04980e7490p+0,
                                                0x0.0p+0,
                                                0x0.0p+0,
                                                0x1.199e371815ec2p+6,
                                                0x1.68789870bfe69p-1,
                                                0x1.6d9aaa20a90afp+2,
                                                0x1.78cccccccccccp+3,
                                                0x1.8a624dd2f1a9fp+3,
                                                0x1.f666666666666p+1};
        // Step 4 is the reactance of step 2 over 120, and 950 / 28500 is 1/30, so exact arithmetic
        // would make step 5 four times step 4. The expected digits end in 2a0 and 29f instead, one
        // unit in the last place apart, because the two results are rounded along different paths.
        // Neither may be derived from the other.
        QTest::newRow("28.5 MHz, thin wire")
            << DesignInputs{28.5, 22, 4.5, 950, 0.45, 0.6, 18.5, 1.3}
            << StepValues{0x1.f4c848e3b2eb0p+1,  0x1.6505f113a8775p+10, 0x1.2b59ac59cc9dfp+11,
                          0x1.7cd323482b2a0p+3,  0x1.7cd323482b29fp+5,  -0x1.e2a56299315d1p+5,
                          0x1.30c30c30c30c3p+4,  0x1.6aae9e6f52c55p+0,  0x1.81379a87c4b4cp+1,
                          0x1.df30ae9f49790p+1,  0x1.b07400ddebaacp+3,  0x1.902c70aa7f63ep+4,
                          0x1.001c7110f55eap-2,  0x1.3021c64423606p+1,  0x1.0378cd51f3ccdp+3,
                          0x1.3a03d9555db74p+6,  0x1.8bc66a2ce1726p-1,  0x1.899bc1f5adbedp+6,
                          -0x1.1e8a33e8e9342p-4, 0x1.18a140c80ea8dp+4,  0x1.6734cdccdf906p-3,
                          0x1.44fdbecaeca8cp+1,  0x1.3cccccccccccdp+3,  0x1.ba1cac083126fp+2,
                          0x1.199999999999ap+1};
        // Wire and pitch add up to 5 here, and step 7 is exactly 4, which is 20 / (2.2 + 2.8).
        // Step 15 is step 11 times the pitch: about 64.16 * 2.8 = 179.65.
        QTest::newRow("1.85 MHz, wide coil")
            << DesignInputs{1.85, 110, 1.75, 12.5, 2.2, 2.8, 160, 6}
            << StepValues{0x1.a1e564625e564p+3,  0x1.9befc2c32d692p+12, 0x1.0d757ea221de4p+5,
                          0x1.b766251474b46p+5,  0x1.6444fb785ea01p+5,  -0x1.f71bd91bb1254p+5,
                          0x1.0000000000000p+2,  0x1.5e94ffaa20073p+1,  0x1.1698ed96e98edp+1,
                          0x1.9c2b3ceb77781p+8,  0x1.00a31a5189b33p+6,  0x1.39dbbfb06e3c7p+6,
                          0x1.91bd1e52789f4p-1,  0x1.ef7a501061914p-2,  0x1.674abe72272e1p+7,
                          0x1.92eb97666a1bep+11, 0x1.a7704244ac58ap+0,  0x1.81ace47cb181ap+6,
                          -0x1.445d3cc9e6afbp-3, 0x1.0e337a0cbb166p+8,  0x1.59db7d80ef78dp+1,
                          0x1.f4a97fdeaada8p+2,  0x1.3400000000000p+4,  0x1.1451eb851eb85p+5,
                          0x1.6000000000000p+3};
        // Wire and pitch are equal, so neighbouring turns touch. Their sum is 5 again, which gives
        // the same step 7 as the row above, while the length ratio of 6.5 takes step 23 to 160 *
        // 6.5 / 10 = 104.
        QTest::newRow("0.475 MHz, long cylinders")
            << DesignInputs{0.475, 160, 6.5, 3.3, 2.5, 2.5, 150, 4.25}
            << StepValues{0x1.1aa8843baa884p+5,  0x1.2880104fd7944p+13, 0x1.807c3f7621994p+2,
                          0x1.3c4455aa7f8d1p+6,  0x1.07aaaff96468bp+6,  -0x1.688e300b03518p+5,
                          0x1.0000000000000p+2,  0x1.bd682b30bea2ap+3,  0x1.0a0803fbebcb8p+3,
                          0x1.e810764a46e72p+10, 0x1.e96901db72b67p+7,  0x1.2d2d203b6e56dp+8,
                          0x1.818170efe964ep+1,  0x1.e84ea01ed24c9p-2,  0x1.31e1a12927b20p+9,
                          0x1.682ce0f780057p+13, 0x1.5190e92fd692ep+1,  0x1.809cb93d6619fp+6,
                          -0x1.5cea991d94815p-3, 0x1.07172cbb8dbe4p+10, 0x1.50c180f011976p+3,
                          0x1.4f25acc1440e1p+4,  0x1.a000000000000p+6,  0x1.91eb851eb851fp+5,
                          0x1.0000000000000p+4};
        // A pitch of 1.2 under a wire of 1.8 cannot be wound in one layer, yet the model is
        // expected to calculate it like any other design: step 15 is still step 11 times the
        // pitch, about 28.10 * 1.2 = 33.72.
        QTest::newRow("5.3665 MHz, pitch below wire")
            << DesignInputs{5.3665, 63, 2.75, 66.6, 1.8, 1.2, 70, 2.5}
            << StepValues{0x1.1aad316d179fep+3,  0x1.a3dfdc57758bfp+11, 0x1.7f6fa08690171p+7,
                          0x1.bfddb7d4c1a65p+4,  0x1.4d7d61ef354bep+5,  -0x1.050bc1dc5475cp+6,
                          0x1.aaaaaaaaaaaabp+2,  0x1.5b2d695ab0fd6p+1,  0x1.c4484f14f2996p+1,
                          0x1.d317e9f3f820cp+5,  0x1.c195f18965456p+4,  0x1.94f9a2f8e23c8p+5,
                          0x1.032f209f491c8p-1,  0x1.cfa31bc3818bfp-1,  0x1.0dc05db8d65cdp+5,
                          0x1.34cf27068899cp+9,  0x1.51c926ff1c7a1p-1,  0x1.89c4a33c67fe9p+6,
                          -0x1.17530d1f32bd4p-4, 0x1.749643fa2e211p+6,  0x1.dce94cc559c3fp-1,
                          0x1.2d5ab62a73371p+2,  0x1.1533333333333p+4,  0x1.3c83126e978d5p+4,
                          0x1.9333333333333p+2};
        // The 267.6 kHz row below shares these inputs except for the bandwidth. Step 5 here is
        // about 2913.8 * 260 / 10125 = 74.82, and step 6 compares 260 with the 416.98 of step 3,
        // giving about -37.6 per cent.
        QTest::newRow("10.125 MHz")
            << DesignInputs{10.125, 35.5, 3.3, 260, 1.25, 1.75, 35.5, 3.1}
            << StepValues{0x1.596ef68075a7bp+2,  0x1.6c39d9f2ba1f4p+11, 0x1.a0faea4a659d4p+8,
                          0x1.8481f98b71327p+4,  0x1.2b4b7a1431471p+6,  -0x1.2d2cdf33addeep+5,
                          0x1.aaaaaaaaaaaabp+2,  0x1.f2d5896fd609fp+0,  0x1.bdb877df8f8e1p+0,
                          0x1.b37fb549175d9p+4,  0x1.7025d1946e1acp+5,  0x1.34aa755103e88p+5,
                          0x1.8b17a067b3152p-2,  0x1.4d5bef577f19dp+0,  0x1.42211761e0576p+6,
                          0x1.007be2406ada3p+9,  0x1.1574fe90249acp+0,  0x1.8a49ebc11131cp+6,
                          -0x1.ffa3c246fe535p-5, 0x1.8af5e96569f71p+5,  0x1.f98cafddf8468p-2,
                          0x1.1b74c09536938p+2,  0x1.76e147ae147adp+3,  0x1.64b4395810625p+3,
                          0x1.c666666666666p+1};
        // Frequency and bandwidth are the highest in the table and the length ratio the lowest.
        // The measured 4100 exceeds the calculated 2516 of step 3, so step 6 is positive, at about
        // 62.9 per cent.
        QTest::newRow("50.1 MHz, short cylinders")
            << DesignInputs{50.1, 12.7, 1.1, 4100, 0.8, 1.1, 12.7, 1.05}
            << StepValues{0x1.548e8a71de69bp+0,  0x1.2aa67e6e73d2fp+11, 0x1.3a8a407012cfap+11,
                          0x1.3e8f75cb26365p+4,  0x1.870c146de0ba4p+7,  0x1.f77d996e426cdp+5,
                          0x1.50d79435e50d7p+3,  0x1.1fffd6c546e96p-2,  0x1.4456fdc1c7a19p+0,
                          0x1.c1359416d477ep+1,  0x1.cb788cd750e6ep+4,  0x1.0fc5876edb86cp+3,
                          0x1.5bde1dfe89a24p-4,  0x1.6b163c1b460e3p+0,  0x1.f96b01533f647p+4,
                          0x1.ca11cb97a1d1ep+6,  0x1.ae9313ba76010p-1,  0x1.8e497435598a8p+6,
                          -0x1.31632dfc732e9p-6, 0x1.3f478eaf7d844p+3,  0x1.98ad836ffcd24p-4,
                          0x1.40419d0d71e56p+1,  0x1.65a1cac083128p+0,  0x1.fe703afb7e910p+1,
                          0x1.451eb851eb852p+0};
        // Measured bandwidths on which Reactance * (B / (F * 1000)) would store another double
        // than (Reactance * B) / (F * 1000).
        QTest::newRow("example B, 809.7 kHz")
            << DesignInputs{14.2, 40, 2.5, 809.7, 1.5, 2, 40, 2}
            << StepValues{0x1.593264c993265p+2,  0x1.03e1a28404eeep+11, 0x1.99cd661f8f277p+9,
                          0x1.1534f19de320fp+4,  0x1.da33081ddca35p+6,  -0x1.355e4f1cb34f5p+0,
                          0x1.6db6db6db6db7p+2,  0x1.b1f9936637a46p+0,  0x1.593264c993265p+1,
                          0x1.9b34acc581abep+3,  0x1.6c529a9c95a28p+4,  0x1.046ea90fa8904p+5,
                          0x1.4d5a71ff9014dp-2,  0x1.8a77d3b2aec34p+0,  0x1.6c529a9c95a28p+5,
                          0x1.1dfe48baeb393p+8,  0x1.315233bee4ae9p-1,  0x1.8dff7c1c350b6p+6,
                          -0x1.6506b7f35c102p-6, 0x1.199e371815ec2p+5,  0x1.68789870bfe69p-2,
                          0x1.66bfc3bcd912bp+1,  0x1.4000000000000p+3,  0x1.91eb851eb851fp+3,
                          0x1.0000000000000p+2};
        // Against the 39.25 mm row only steps 5, 6, 18 and 19 change, the ones that depend on the
        // measured bandwidth. Step 3 is about 217.085, so 217.7 leaves a deviation of just 0.283
        // per cent in step 6, a small difference of nearly equal numbers in which an early
        // rounding shows strongly.
        QTest::newRow("39.25 mm, 217.7 kHz")
            << DesignInputs{7.1, 39.25, 3, 217.7, 1, 2, 50, 3}
            << StepValues{0x1.6db934f94ec68p+2,  0x1.ea972d9cb320fp+11, 0x1.b22bade986692p+7,
                          0x1.05a5f631709a2p+5,  0x1.e15bf0fca1cc1p+6,  0x1.21f37d317f62bp-2,
                          0x1.aaaaaaaaaaaabp+2,  0x1.c92f128d0d79cp+0,  0x1.e7a19bf713b35p+0,
                          0x1.abd9344e5de84p+5,  0x1.a5eece50e0630p+5,  0x1.4f9629436013dp+5,
                          0x1.ad8d019deb9e8p-2,  0x1.fc4d41e9ce485p-1,  0x1.a5eece50e0630p+6,
                          0x1.9e05873f5c2dfp+9,  0x1.d4d04980e7490p+0,  0x1.8a010f085b822p+6,
                          -0x1.0caa4fcefe19cp-4, 0x1.199e371815ec2p+6,  0x1.68789870bfe69p-1,
                          0x1.6d9aaa20a90afp+2,  0x1.78cccccccccccp+3,  0x1.8a624dd2f1a9fp+3,
                          0x1.f666666666666p+1};
        // As in the two rows above, a change to any step other than 5, 6, 18 or 19 must be made in
        // the earlier row for the same design as well, since those literals are identical.
        QTest::newRow("10.125 MHz, 267.6 kHz")
            << DesignInputs{10.125, 35.5, 3.3, 267.6, 1.25, 1.75, 35.5, 3.1}
            << StepValues{0x1.596ef68075a7bp+2,  0x1.6c39d9f2ba1f4p+11, 0x1.a0faea4a659d4p+8,
                          0x1.8481f98b71327p+4,  0x1.340b1f84a2920p+6,  -0x1.1e9820cd9bb75p+5,
                          0x1.aaaaaaaaaaaabp+2,  0x1.f2d5896fd609fp+0,  0x1.bdb877df8f8e1p+0,
                          0x1.b37fb549175d9p+4,  0x1.7025d1946e1acp+5,  0x1.34aa755103e88p+5,
                          0x1.8b17a067b3152p-2,  0x1.4d5bef577f19dp+0,  0x1.42211761e0576p+6,
                          0x1.007be2406ada3p+9,  0x1.1574fe90249acp+0,  0x1.8a72de59b1e33p+6,
                          -0x1.f135ba0654f20p-5, 0x1.8af5e96569f71p+5,  0x1.f98cafddf8468p-2,
                          0x1.1b74c09536938p+2,  0x1.76e147ae147adp+3,  0x1.64b4395810625p+3,
                          0x1.c666666666666p+1};
    }

    // Calculates the row's design once into a new DesignResults, then walks the steps in
    // calculation order. QVERIFY2 leaves the slot at the first mismatch, so the step reported is
    // the earliest one that went wrong, and later steps that build on it do not hide it.
    void storedResultsToTheLastBit() {
        QFETCH(DesignInputs, inputs);
        QFETCH(StepValues, expected);
        DesignResults r;
        CalculateDesign(inputs, r);
        // The bound comes from stepOrder, not from expected, so stepOrder must not grow past the
        // 25 elements of StepValues. A new step needs a longer array and a further literal in each
        // row.
        for (std::size_t i = 0; i < stepOrder.size(); ++i) {
            const double stored = r.*stepOrder[i].field;
            char difference[128];
            // The text is built before the check because QVERIFY2 takes a finished string. %a
            // writes the same hexadecimal notation as the table, so a mismatch in the last bit can
            // be seen, and steps are numbered from 1.
            std::snprintf(difference, sizeof difference, "step %zu %s: %a, expected %a", i + 1,
                          stepOrder[i].name, stored, expected[i]);
            // Comparing the bit patterns tells -0.0 from 0.0, which == does not, and QCOMPARE on
            // doubles would accept values that are merely close.
            QVERIFY2(std::bit_cast<quint64>(stored) == std::bit_cast<quint64>(expected[i]),
                     difference);
        }
    }
};

QTEST_APPLESS_MAIN(TestDesignModelLastBit)
#include "test_design_model_last_bit.moc"
