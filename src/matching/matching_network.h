// SPDX-License-Identifier: MIT
// Every L-network of two reactances that matches a load to a real line impedance Z0 at one
// frequency: the shunt part across the load or across the source, each part an inductor or a
// capacitor; the parts' values, their nearest E12 values and the match those give, what each
// part carries at the transmit power, and the matched load's 2:1 VSWR band. Where the load's
// resistance is far below Z0, a broadband transformer first.
#pragma once

#include <complex>
#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace drimvale {

using Ohms = std::complex<double>;

enum class PartKind { Inductor, Capacitor };

// One part at the design frequency: its reactance (ohm, + inductive, - capacitive), its value
// (uH or pF) and the nearest E12 value, and at the transmit power the rms voltage across it
// and current through it.
struct MatchingPart {
    double reactance = 0;
    PartKind kind = PartKind::Inductor;
    double value = 0;
    double e12Value = 0;
    double voltage = 0; // V rms
    double current = 0; // A rms
};

struct LNetwork {
    // The part across the antenna (true) or across the transmitter; of one part alone, which.
    bool shuntAtLoad = true;
    std::optional<MatchingPart> series; // none where the match needs none
    std::optional<MatchingPart> shunt;
    double e12Vswr = 1; // with both parts at their E12 values, at the design frequency
    // The 2:1 VSWR band of the matched load, kHz; none where no load over frequency was given
    // or an edge lies beyond it.
    std::optional<double> matchedVswr2BandwidthKhz;
};

// "shunt C at the antenna, series L" as the tool's Topology names it: "shunt-C/series-L", the
// part nearer the antenna first.
std::string TopologyName(const LNetwork& network);

// The load over frequency (MHz), for the band; none outside what is known of it.
using LoadOverFrequency = std::function<std::optional<Ohms>(double mhz)>;

struct MatchRequest {
    Ohms load;      // at the design frequency
    double mhz = 0; // the design frequency
    double z0 = 50; // ohm, real
    double powerW = 100;
    LoadOverFrequency loadOverFrequency; // may be empty
};

// Every L-network that matches `request.load` to Z0, up to four: two with the shunt part across
// the load where its conductance is at most 1/Z0, two with it across the source where its
// resistance is at most Z0, each pair one solution where it meets its limit; a load at Z0 gives
// the one empty network. `load` has a positive resistance.
std::vector<LNetwork> LNetworks(const MatchRequest& request);

// A broadband transformer of `turnsRatio` : 1 (transmitter side first) bringing the load's
// resistance up near Z0, and the L-networks from what it makes of the load.
struct TransformerMatch {
    int turnsRatio = 1;
    Ohms transformedLoad;
    std::vector<LNetwork> networks;
};

// Where the load's resistance is below a tenth of Z0: the whole turns ratio whose square brings
// it nearest Z0.
std::optional<TransformerMatch> BroadbandTransformerMatch(const MatchRequest& request);

// The input impedance of `network` built of parts of these reactances at F, seen from the
// source at `mhz` with `load` there.
Ohms InputImpedance(const LNetwork& network, Ohms load, double designMhz, double mhz,
                    bool e12 = false);

// The nearest E12 value to `value` (positive), on a logarithmic scale.
double NearestE12(double value);

} // namespace drimvale
