// SPDX-License-Identifier: MIT
#include "antenna_to_match.h"

#include "coil_to_wind.h"

#include <algorithm>
#include <memory>

namespace drimvale {

namespace {

// Between the measured points, linearly; none outside the sweep.
std::optional<Ohms> interpolated(const std::vector<MeasuredPoint>& points, double mhz) {
    if (points.empty() || !points.front().impedance || mhz < points.front().frequencyMhz ||
        mhz > points.back().frequencyMhz)
        return std::nullopt;
    const auto above =
        std::lower_bound(points.begin(), points.end(), mhz,
                         [](const MeasuredPoint& p, double f) { return p.frequencyMhz < f; });
    if (above == points.begin())
        return above->impedance;
    const MeasuredPoint& low = *(above - 1);
    const double t = (mhz - low.frequencyMhz) / (above->frequencyMhz - low.frequencyMhz);
    return *low.impedance + t * (*above->impedance - *low.impedance);
}

// A series resonant circuit of resistance `r` and quality factor `q` resonant at `f0`.
LoadOverFrequency seriesResonance(double r, double q, double f0) {
    return
        [=](double mhz) -> std::optional<Ohms> { return Ohms(r, r * q * (mhz / f0 - f0 / mhz)); };
}

} // namespace

const char* ImpedanceSourceName(ImpedanceSource source) {
    switch (source) {
    case ImpedanceSource::Measured:
        return "measured";
    case ImpedanceSource::Fullwave:
        return "fullwave";
    case ImpedanceSource::Model:
        return "model";
    }
    return "";
}

AntennaToMatch AntennaToMatchOf(const DesignInputs& inputs, const DesignResults& results,
                                const fullwave::CompletedCheck* check,
                                const Measurement* measurement) {
    const double f = inputs.Frequency;
    if (measurement)
        if (const std::optional<Ohms> z = interpolated(measurement->points, f)) {
            // Shared: a copy of a long sweep per call of the band's search would be waste.
            auto points = std::make_shared<const std::vector<MeasuredPoint>>(measurement->points);
            return {ImpedanceSource::Measured, *z,
                    [points](double mhz) { return interpolated(*points, mhz); }};
        }
    // The check's coil for resonance tunes out the reactance at F: its resistance alone.
    if (check && fullwave::CoilToWindOf(inputs, results, check).source ==
                     fullwave::CoilToWindSource::Fullwave) {
        const fullwave::FullwaveFigures& figures = check->figures;
        if (figures.FullwaveTotalResistance && figures.FullwaveQ)
            return {ImpedanceSource::Fullwave, Ohms(*figures.FullwaveTotalResistance, 0),
                    seriesResonance(*figures.FullwaveTotalResistance, *figures.FullwaveQ, f)};
    }
    // The model's Q is its reactance over its series resistance.
    const double r = results.Reactance / results.QFactor;
    return {ImpedanceSource::Model, Ohms(r, 0), seriesResonance(r, results.QFactor, f)};
}

MatchRequest MatchRequestOf(const AntennaToMatch& antenna, double mhz, double z0, double powerW) {
    return {antenna.impedance, mhz, z0, powerW, antenna.overFrequency};
}

} // namespace drimvale
