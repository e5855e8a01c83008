// SPDX-License-Identifier: MIT
// What a completed design means physically: its electrical size against the lower limit on
// Q, the radiation resistance of a short antenna of its radiator's span, the efficiency those
// imply, what a measured bandwidth says, how sensitive the tuning is, and the response around
// resonance. Plain C++ in double precision, no Qt; nothing here formats text.
#pragma once

#include "design_model.h"
#include "figure_table.h"

#include <array>
#include <complex>
#include <optional>
#include <string_view>
#include <vector>

namespace drimvale {

// A figure, or nothing when it is not available: no measurement, or a design so absurd that
// the figure has no finite real value. Never NaN, never infinite.
using AnalysisFigure = std::optional<double>;

// A value as a figure: `value` when finite, nothing otherwise.
AnalysisFigure FiniteFigure(double value);
// Sizes, Q factors, radiation resistances and frequencies are positive by nature: one that
// comes out otherwise (only from absurd inputs, or underflow) is not available.
AnalysisFigure PositiveFigure(double value);

// How a measured bandwidth was taken.
enum class BandwidthKind {
    Circuit, // 3 dB of a resonant circuit, |X| = R at the edges: the model's own definition
    Matched, // half power from a matched source (VSWR about 5.83 at the edges)
    Vswr2,   // 2:1 VSWR
};

// A way of measuring a bandwidth, described once: the analysis reads its band edges, the
// window, the analysis section and the verdict its caption, the command line its name and help.
struct BandwidthDefinition {
    BandwidthKind kind;
    const char* name;    // how the command line names it: "circuit"
    double edgeDetuning; // Q|y| at the band edges (see the table)
    const char* caption; // how the window and the report name it, in Russian, UTF-8
    const char* help;    // what it is, in a few English words, for the tool's help
};
// In the order they are offered; the first is the default.
extern const std::array<BandwidthDefinition, 3> BandwidthDefinitions;
const BandwidthDefinition& DefinitionOf(BandwidthKind kind);
std::optional<BandwidthKind> BandwidthKindNamed(std::string_view name);
// The Q of a series resonant circuit at `resonanceMhz` whose band, measured as `kind` says, is
// `widthKhz` wide; nothing where that is not positive and finite.
AnalysisFigure QFromBandwidth(BandwidthKind kind, double resonanceMhz, double widthKhz);

struct DesignAnalysis {
    // Electrical size
    AnalysisFigure Wavelength;     // m
    AnalysisFigure ElectricalSize; // ka, a = half the overall length, coil included
    // The lower limit on Q for that size and the model's Q against it
    AnalysisFigure ChuMinimumQ;
    AnalysisFigure ModelQToChu;
    // Radiation resistance of a short dipole as long as the radiator: the two cylinders and
    // their gap (the coil between them carries the current but hardly radiates)
    AnalysisFigure RadiatorSpan;                      // m
    AnalysisFigure ShortDipoleRadiationResistance;    // ohm, current falling to zero at the ends
    AnalysisFigure UniformCurrentRadiationResistance; // ohm, ideal end loading: an upper bound
    // Efficiency against the loss of the report's coil as wound (ReportsCoilAsWound)
    AnalysisFigure EstimatedEfficiency;        // %, short-dipole estimate
    AnalysisFigure EstimatedEfficiencyDb;      // dB
    AnalysisFigure EstimatedGainDbd;           // dBd
    AnalysisFigure UniformCurrentEfficiency;   // %, uniform-current upper bound
    AnalysisFigure UniformCurrentEfficiencyDb; // dB
    AnalysisFigure UniformCurrentGainDbd;      // dBd
    // What the measured bandwidth says; not available without a measurement
    AnalysisFigure MeasuredQ;
    AnalysisFigure TotalSeriesResistance;     // ohm, everything that dissipates or radiates
    AnalysisFigure EfficiencyUpperBound;      // %
    AnalysisFigure UnexplainedLossResistance; // ohm, may be negative
    // Tuning sensitivity of the antenna as it resonates: the coil wound at the design's pitch
    // that resonates the capacitance a full-wave check found, where one is known; otherwise
    // the model's own coil and capacitances
    AnalysisFigure TuningPerTurn;           // kHz
    AnalysisFigure TuningPerEighthTurn;     // kHz
    AnalysisFigure TuningPerTenthPicofarad; // kHz
    AnalysisFigure ResonanceCheck;          // MHz, the model's Frequency again
    // The tuning coil as a coil, the report's turns as wound: the ratio the computed geometry
    // really has, its own capacitance from its shape, where that resonates it with its
    // inductance as wound, and its unloaded Q at F with its loss as wound
    AnalysisFigure CylinderToCoilLength; // cylinder length / coil length
    AnalysisFigure CoilSelfCapacitance;  // pF
    AnalysisFigure CoilSelfResonance;    // MHz
    AnalysisFigure CoilQ;
    // At the transmit power: the series resistance measured where a bandwidth is, otherwise
    // the estimate (radiation plus the wound coil's loss)
    AnalysisFigure RfCurrent;       // A
    AnalysisFigure CylinderVoltage; // V, across the antenna capacitance
    AnalysisFigure CoilDissipation; // W
    double TransmitPower = 0;       // W, what the operating figures are for
};

// The figures in declared order, for writers that list them; the tool writes all but the
// three uniform-current efficiency figures, and the sections after its report four
// significant digits of each.
using AnalysisField = FigureRow<DesignAnalysis>;
extern const std::array<AnalysisField, 28> DesignAnalysisFields;

// The analysis of a design the model completed (`results` as CalculateDesign stored them).
// The measured figures need a MeasuredBandwidth above 0. Sizes, Q factors, radiation
// resistances and frequencies are positive by nature; where absurd inputs make one come out
// otherwise (a negative overall length, say) it is absent, and so is all that follows from it.
// `transmitPowerW` sets the operating figures. `resonatingCapacitancePf`, where known, is the
// capacitance the tuning coil resonates with at the design frequency (all across its ends but
// its own: the radiator and the wire-to-cylinder capacitance), for the tuning sensitivity.
constexpr double DefaultTransmitPowerW = 100;
DesignAnalysis AnalyseDesign(const DesignInputs& inputs, const DesignResults& results,
                             BandwidthKind bandwidthKind = BandwidthKind::Circuit,
                             double transmitPowerW = DefaultTransmitPowerW,
                             AnalysisFigure resonatingCapacitancePf = std::nullopt);

// The tuning sensitivity of `analysis` at the antenna as it resonates: the coil wound at the
// design's pitch that resonates `capacitancePf` at the design frequency, and how far a turn,
// an eighth of one and 0.1 pF more move it. None where no such coil is.
void TuneAtResonatingCapacitance(DesignAnalysis& analysis, const DesignInputs& inputs,
                                 double capacitancePf);

// The capacitive factor at which the computed coil's length ratio equals the factor, for a
// design the model completes; nothing where none in 0.01-100 does. Runs the model many times.
AnalysisFigure AgreeingCapacitiveFactor(const DesignInputs& inputs);

// A cylinder's length, mm: LengthRatio cylinder diameters.
double CylinderLengthMm(const DesignInputs& inputs);

// Where a design leaves what the model is meant for.
enum class RangeIssue {
    Frequency,              // outside FrequencyRangeMhz
    LengthRatio,            // outside LengthRatioRange
    PitchBelowWireDiameter, // the coil cannot be wound
    FewerThanOneTurn,
    CoilLongerThanCylinder,
};
struct ModelRange {
    double low, high;
    bool holds(double value) const { return value >= low && value <= high; }
};
// The HF amateur bands from 160 m to 6 m; cylinders neither discs nor rods.
constexpr ModelRange FrequencyRangeMhz{1.8, 54};
constexpr ModelRange LengthRatioRange{1, 10};
// The issues of `inputs` and of the coil `results` (as calculated) wind.
std::vector<RangeIssue> OutsideModelRange(const DesignInputs& inputs, const DesignResults& results);

// The bound a measured Q sets on the efficiency (%): a lossy antenna's Q is its efficiency
// times its radiation Q, which cannot be below Chu's limit. Nothing from nothing.
AnalysisFigure EfficiencyBoundFromQ(const AnalysisFigure& measuredQ,
                                    const AnalysisFigure& chuMinimumQ);

// The model's tuning coil: the single-layer coil formula (Wheeler 1928),
// L in uH = d^2 N^2 / (18 d + 40 l), d the turn diameter and l = N p the winding length in
// inches, resonating as f = 1 / (6.28 sqrt(L C)) with the model's own 6.28 for 2 pi.
struct TuningCoil {
    double turnDiameterIn;
    double pitchIn;
    double turns;
    double capacitancePf; // everything the coil resonates with

    double windingFactor() const; // 18 d + 40 l
    // (d N)^2 / (18 d + 40 l), grouped so that no intermediate leaves the range of a double
    // where L itself does not.
    double inductanceUh() const;
    // The number of turns of this diameter and pitch that gives `inductanceUh`.
    double turnsFor(double inductanceUh) const;
    // uH x pF = 1e-18 s^2, so 1e3 / (6.28 sqrt(L C)) is in MHz. L and C have the same sign in
    // any design the model completes; their roots are taken apart so that L C cannot overflow.
    AnalysisFigure resonanceMhz() const;
    // L(N + dN) / L(N) - 1, without the cancellation of a difference of close values.
    double inductanceGain(double extraTurns) const;
};

// The coil a completed design winds: its turns, the turn diameter and pitch in inches, and
// the model's three capacitances.
TuningCoil TuningCoilOf(const DesignInputs& inputs, const DesignResults& results);

// VSWR, against the resistance matched at resonance, of a series resonant circuit of quality
// factor `q` resonant at `resonanceMhz`, seen at `frequencyMhz`. Not available unless all
// three are positive and finite; beyond the range of a double it is the largest double.
AnalysisFigure SeriesResonanceVswr(double q, double resonanceMhz, double frequencyMhz);

// The model's antenna as the series resonant circuit its Q stands for, resonant at the design
// frequency: its resistance the reactance over Q, its reactance R Q (f/F - F/f); ohm at `mhz`.
std::complex<double> ModelSeriesImpedance(const DesignInputs& inputs, const DesignResults& results,
                                          double mhz);

// The 2:1 VSWR band of such a circuit: its edges (geometrically symmetric about resonance)
// and its width. Not available unless `q` and `resonanceMhz` are positive and finite and the
// band fits in a double.
struct Vswr2Band {
    double lowerMhz;
    double upperMhz;
    double widthKhz;
};
std::optional<Vswr2Band> Vswr2BandOf(double q, double resonanceMhz);

} // namespace drimvale
