// SPDX-License-Identifier: MIT
#include "matching_network.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <numbers>
#include <string>

namespace drimvale {

namespace {

using std::numbers::pi;

// The E12 series of IEC 60063.
constexpr std::array<double, 12> E12{1.0, 1.2, 1.5, 1.8, 2.2, 2.7, 3.3, 3.9, 4.7, 5.6, 6.8, 8.2};

// Two reactances whose sum or parallel would leave a part out are taken as none below this
// share of Z0.
constexpr double NoPart = 1e-9;

// A part of reactance `x` (ohm) at `mhz`: its value, uH or pF.
MatchingPart partOf(double x, double mhz) {
    MatchingPart part;
    part.reactance = x;
    part.kind = x > 0 ? PartKind::Inductor : PartKind::Capacitor;
    part.value = x > 0 ? x / (2 * pi * mhz) : 1e6 / (2 * pi * mhz * -x);
    part.e12Value = NearestE12(part.value);
    return part;
}

// The part's reactance at `mhz`, of its exact or its E12 value.
double reactanceAt(const MatchingPart& part, double designMhz, double mhz, bool e12) {
    if (e12)
        return part.kind == PartKind::Inductor ? 2 * pi * mhz * part.e12Value
                                               : -1e6 / (2 * pi * mhz * part.e12Value);
    return part.kind == PartKind::Inductor ? part.reactance * mhz / designMhz
                                           : part.reactance * designMhz / mhz;
}

Ohms parallel(Ohms a, Ohms b) {
    return a * b / (a + b);
}

double vswrOf(Ohms z, double z0) {
    const double reflection = std::abs((z - z0) / (z + z0));
    return (1 + reflection) / (1 - reflection);
}

// Where, stepping from F by `direction`, the matched load's VSWR reaches 2, interpolated; none
// where the load is not known that far or the band is wider than half of F.
std::optional<double> vswr2Edge(const LNetwork& network, const MatchRequest& request,
                                int direction) {
    const double step = request.mhz * 1e-5 * direction;
    double inside = request.mhz, insideVswr = 1;
    for (int i = 1; i <= 50000; ++i) {
        const double f = request.mhz + i * step;
        const std::optional<Ohms> load = request.loadOverFrequency(f);
        if (!load)
            return std::nullopt;
        const double vswr = vswrOf(InputImpedance(network, *load, request.mhz, f), request.z0);
        if (vswr >= 2)
            return inside + (2 - insideVswr) / (vswr - insideVswr) * (f - inside);
        inside = f;
        insideVswr = vswr;
    }
    return std::nullopt;
}

// The network of reactances `series` and `shunt` (either 0 for none): its parts' values, what
// they carry at power, its E12 match and its band.
LNetwork completed(bool shuntAtLoad, double series, double shunt, const MatchRequest& r) {
    LNetwork network;
    network.shuntAtLoad = shuntAtLoad;
    const double tiny = NoPart * r.z0;
    if (std::fabs(series) > tiny)
        network.series = partOf(series, r.mhz);
    if (std::isfinite(shunt) && std::fabs(shunt) < r.z0 / NoPart)
        network.shunt = partOf(shunt, r.mhz);
    // Lossless: all the power reaches the load. The source sees Z0: V = sqrt(P Z0),
    // I = sqrt(P / Z0); the load takes P = |V|^2 G = |I|^2 R.
    const double sourceVoltage = std::sqrt(r.powerW * r.z0);
    const double sourceCurrent = std::sqrt(r.powerW / r.z0);
    const double loadCurrent = std::sqrt(r.powerW / r.load.real());
    const double loadVoltage = std::sqrt(r.powerW / (1.0 / r.load).real());
    if (network.series) {
        network.series->current = shuntAtLoad ? sourceCurrent : loadCurrent;
        network.series->voltage = network.series->current * std::fabs(series);
    }
    if (network.shunt) {
        network.shunt->voltage = shuntAtLoad ? loadVoltage : sourceVoltage;
        network.shunt->current = network.shunt->voltage / std::fabs(shunt);
    }
    network.e12Vswr = vswrOf(InputImpedance(network, r.load, r.mhz, r.mhz, true), r.z0);
    if (r.loadOverFrequency) {
        const std::optional<double> low = vswr2Edge(network, r, -1);
        const std::optional<double> high = vswr2Edge(network, r, +1);
        if (low && high)
            network.matchedVswr2BandwidthKhz = (*high - *low) * 1000;
    }
    return network;
}

bool sameParts(const LNetwork& a, const LNetwork& b) {
    const auto same = [](const std::optional<MatchingPart>& x,
                         const std::optional<MatchingPart>& y) {
        return x.has_value() == y.has_value() && (!x || x->reactance == y->reactance);
    };
    // One part alone is the same network wherever the other would have been.
    const bool placed = a.shuntAtLoad == b.shuntAtLoad || !a.series || !a.shunt;
    return placed && same(a.series, b.series) && same(a.shunt, b.shunt);
}

} // namespace

std::string TopologyName(const LNetwork& network) {
    const auto name = [](const char* place, const std::optional<MatchingPart>& part) {
        return std::string(place) + (part->kind == PartKind::Inductor ? "-L" : "-C");
    };
    std::vector<std::string> parts;
    if (network.shuntAtLoad && network.shunt)
        parts.push_back(name("shunt", network.shunt));
    if (network.series)
        parts.push_back(name("series", network.series));
    if (!network.shuntAtLoad && network.shunt)
        parts.push_back(name("shunt", network.shunt));
    if (parts.empty())
        return "none";
    return parts.size() == 1 ? parts[0] : parts[0] + "/" + parts[1];
}

Ohms InputImpedance(const LNetwork& network, Ohms load, double designMhz, double mhz, bool e12) {
    const auto jx = [&](const std::optional<MatchingPart>& part) {
        return Ohms(0, reactanceAt(*part, designMhz, mhz, e12));
    };
    Ohms z = load;
    if (network.shuntAtLoad && network.shunt)
        z = parallel(z, jx(network.shunt));
    if (network.series)
        z += jx(network.series);
    if (!network.shuntAtLoad && network.shunt)
        z = parallel(z, jx(network.shunt));
    return z;
}

// Pozar, "Microwave Engineering", 4th ed., section 5.1 (L-section matching), in closed form
// for a real Z0.
std::vector<LNetwork> LNetworks(const MatchRequest& r) {
    const double z0 = r.z0, resistance = r.load.real(), reactance = r.load.imag();
    const Ohms admittance = 1.0 / r.load;
    const double g = admittance.real(), b = admittance.imag();
    std::vector<LNetwork> networks;
    const auto add = [&](bool shuntAtLoad, double series, double shunt) {
        LNetwork network = completed(shuntAtLoad, series, shunt, r);
        if (std::none_of(networks.begin(), networks.end(),
                         [&](const LNetwork& n) { return sameParts(n, network); }))
            networks.push_back(std::move(network));
    };
    // Across the load: a susceptance makes its admittance G + jB' with Re(1 / (G + jB')) = Z0,
    // B'^2 = G / Z0 - G^2; the series part then cancels the reactance B' / (G^2 + B'^2).
    if (const double square = g / z0 - g * g; square >= -1e-12 * g * g)
        for (const double sign : {1.0, -1.0}) {
            const double b1 = sign * std::sqrt(std::max(0.0, square));
            const double shuntSusceptance = b1 - b;
            add(true, b1 / (g * g + b1 * b1),
                shuntSusceptance == 0 ? INFINITY : -1 / shuntSusceptance);
        }
    // Across the source: a series reactance makes the load R + jX' with Re(1 / (R + jX')) =
    // 1 / Z0, X'^2 = R Z0 - R^2; the shunt part then cancels the susceptance -X' / (R^2 + X'^2).
    if (const double square = resistance * z0 - resistance * resistance;
        square >= -1e-12 * resistance * resistance)
        for (const double sign : {1.0, -1.0}) {
            const double x1 = sign * std::sqrt(std::max(0.0, square));
            const double susceptance = x1 / (resistance * resistance + x1 * x1);
            add(false, x1 - reactance, susceptance == 0 ? INFINITY : -1 / susceptance);
        }
    return networks;
}

std::optional<TransformerMatch> BroadbandTransformerMatch(const MatchRequest& request) {
    const double resistance = request.load.real();
    if (!(resistance < request.z0 / 10))
        return std::nullopt;
    const double exact = std::sqrt(request.z0 / resistance);
    const int lower = std::max(2, int(std::floor(exact)));
    const auto off = [&](int n) { return std::fabs(std::log(n * n * resistance / request.z0)); };
    const int turns = off(lower + 1) < off(lower) ? lower + 1 : lower;
    TransformerMatch match{turns, request.load * double(turns * turns), {}};
    MatchRequest transformed = request;
    transformed.load = match.transformedLoad;
    if (request.loadOverFrequency)
        transformed.loadOverFrequency = [&request, turns](double mhz) -> std::optional<Ohms> {
            const std::optional<Ohms> z = request.loadOverFrequency(mhz);
            return z ? std::optional(*z * double(turns * turns)) : std::nullopt;
        };
    match.networks = LNetworks(transformed);
    return match;
}

double NearestE12(double value) {
    const double decade = std::pow(10.0, std::floor(std::log10(value)));
    double best = E12[0] * decade;
    for (int shift = 0; shift <= 1; ++shift)
        for (const double m : E12) {
            const double candidate = m * decade * (shift ? 10 : 1);
            if (std::fabs(std::log(candidate / value)) < std::fabs(std::log(best / value)))
                best = candidate;
        }
    return best;
}

} // namespace drimvale
