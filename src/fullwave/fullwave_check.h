// SPDX-License-Identifier: MIT
// The full-wave check of a design: its radiator solved by the NEC-2 engine, the tuning coil
// added by circuit algebra, and the figures that follow. One call from a design to figures or
// to one message naming the design; it blocks, so a window runs it on a worker thread.
#pragma once

#include "figure_table.h"
#include "fullwave_circuit.h"
#include "fullwave_deck.h"
#include "nec_runner.h"

#include <QByteArray>
#include <QString>

#include <array>
#include <optional>

namespace drimvale::fullwave {

// A figure, or nothing where it does not exist (no resonance within the sweep, say).
using FullwaveFigure = std::optional<double>;

struct FullwaveFigures {
    // The bare radiator at the design frequency
    FullwaveFigure FullwaveCapacitance;         // pF, from its reactance
    FullwaveFigure FullwaveRadiationResistance; // ohm
    // The design with the report's turns wound at its pitch and diameters
    FullwaveFigure FullwaveResonance; // MHz
    // The coil that resonates the antenna at the design frequency
    FullwaveFigure FullwaveInductanceForResonance; // uH
    FullwaveFigure FullwaveTurnsForResonance;      // at the design's pitch and diameters
    FullwaveFigure FullwaveCoilCapacitance;        // pF, its own (Medhurst)
    // With that coil, at the design frequency: the series resistance and where it goes
    FullwaveFigure FullwaveTotalResistance;     // ohm
    FullwaveFigure FullwaveRadiatedResistance;  // ohm, radiation seen at the terminals
    FullwaveFigure FullwaveCoilLossResistance;  // ohm, the coil's loss with its capacitance
    FullwaveFigure FullwaveOtherLossResistance; // ohm, the rest: what the ground absorbs
    FullwaveFigure FullwaveEfficiency;          // %
    FullwaveFigure FullwaveEfficiencyDb;        // dB
    FullwaveFigure FullwaveQ;                   // of the circuit at resonance, w X'(w) / 2R
    FullwaveFigure Fullwave3dBBandwidth;        // kHz, |X| = R at the edges
    FullwaveFigure FullwaveVswr2Bandwidth;      // kHz, matched to 50 ohm at resonance
    // The pattern at the design frequency, in the surroundings
    FullwaveFigure FullwaveDirectivity; // dBi, against the power the radiator radiates
    FullwaveFigure FullwaveGain;        // dBi, directivity + efficiency
    // Over ground: the peak gain against the power fed (soil losses included) and its angle
    FullwaveFigure FullwaveMaxGain;   // dBi
    FullwaveFigure FullwaveElevation; // degrees above the horizon
    FullwaveFigure FullwaveCpuMs;     // the engine's own run time
};

// In declared order, for writers that list them by name; the window and the sheet write them
// to four significant digits as the tool does.
using FullwaveField = FigureRow<FullwaveFigures>;
extern const std::array<FullwaveField, 20> FullwaveFields;

// The antenna with the surroundings' feed line.
struct FeedLineFigures {
    FullwaveFigure FeedLineLength; // m, as solved: as given, or down to the ground
    // At the design frequency, with the bare radiator's coil for resonance
    FullwaveFigure FeedLineImpedanceReal; // ohm
    FullwaveFigure FeedLineImpedanceImag; // ohm
    FullwaveFigure FeedLineResonance;     // MHz, with the report's coil
    // The coil that resonates it at the design frequency, and with that coil
    FullwaveFigure FeedLineInductanceForResonance; // uH
    FullwaveFigure FeedLineTurnsForResonance;
    FullwaveFigure FeedLineEfficiency; // %, every loss: coil, choke, soil
    FullwaveFigure FeedLineQ;
    FullwaveFigure FeedLine3dBBandwidth;   // kHz
    FullwaveFigure FeedLineVswr2Bandwidth; // kHz
    // The current on the braid's outside against the feed current, at its top and largest
    FullwaveFigure FeedLineCommonModeTop;
    FullwaveFigure FeedLineCommonModeMax;
    // The share of the radiated power from the feed line's currents, %: in free space, where
    // the currents' own far field reproduces the engine's pattern
    FullwaveFigure FeedLineRadiatedShare;
};

using FeedLineField = FigureRow<FeedLineFigures>;
extern const std::array<FeedLineField, 13> FeedLineFields;

struct FullwaveResult {
    FullwaveFailure failure = FullwaveFailure::None;
    QString message; // "<design>: <what went wrong>", one line; empty on success
    FullwaveFigures figures;
    // The bare radiator over the sweep (empty on failure), for the response plot
    std::optional<RadiatorImpedance> radiator;
    double averagePowerGain = 0; // the self-check's figure, 1 for a sound solution
    // With a feed line in the surroundings: its figures, the bare radiator's figures for the
    // antenna with it (its own coil for resonance; all none without) and the radiator with it
    FeedLineFigures feedLine;
    FullwaveFigures withFeedLine;
    std::optional<RadiatorImpedance> feedLineRadiator;
};

// The full-wave check of a design the model completed. `designName` is how messages name it.
FullwaveResult RunFullwaveCheck(const QString& designName, const DesignInputs& inputs,
                                const DesignResults& results, const Surroundings& surroundings,
                                const EngineOptions& engine = {},
                                const CancelToken* cancel = nullptr);

// The figures from an engine's `output` for the deck of `layout` (RunFullwaveCheck's second
// half, for a deck written elsewhere).
FullwaveResult EvaluateEngineOutput(const QString& designName, const DesignInputs& inputs,
                                    const DesignResults& results, const DeckLayout& layout,
                                    const QByteArray& output);

// The antenna as the model designed it, the report's turns wound at the design's pitch and
// diameters (the wound coil, not the model's coil formulas), with the wire-to-cylinder
// capacitance, at `mhz` within the sweep of a successful check.
Impedance DesignedAntennaImpedance(const RadiatorImpedance& radiator, const DesignInputs& inputs,
                                   const DesignResults& results, double mhz);

// The same antenna with `turns` wound instead of the report's.
Impedance WoundAntennaImpedance(const RadiatorImpedance& radiator, const DesignInputs& inputs,
                                const DesignResults& results, double turns, double mhz);

// The capacitance the tuning coil resonates with in the check, pF: the radiator's and the
// wire-to-cylinder capacitance across it; none without the radiator's.
std::optional<double> ResonatingCapacitancePf(const FullwaveFigures& figures,
                                              const DesignResults& results);
// The antenna the model designed with `turns` of its coil wound at the design's pitch and
// diameters (the turns the builder winds), as a NEC-2 user expects it (see AntennaDeck).
Deck DesignedAntennaDeck(const DesignInputs& inputs, const DesignResults& results,
                         const Surroundings& surroundings, double turns);

// How far the self-check lets the averaged power gain of the lossless radiator stray from 1.
constexpr double PowerBalanceTolerance = 0.05;

} // namespace drimvale::fullwave
