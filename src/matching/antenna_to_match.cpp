// SPDX-License-Identifier: MIT
#include "antenna_to_match.h"

#include "coil_to_wind.h"
#include "design_analysis.h"
#include "number_format.h"

#include <algorithm>
#include <cmath>
#include <memory>

namespace drimvale {

AntennaToMatch AntennaToMatchOf(const DesignInputs& inputs, const DesignResults& results,
                                const fullwave::CompletedCheck* check,
                                const Measurement* measurement) {
    const double f = inputs.Frequency;
    if (measurement)
        if (const std::optional<Ohms> z = MeasuredImpedanceAt(measurement->points, f)) {
            // Shared: a copy of a long sweep per call of the band's search would be waste.
            auto points = std::make_shared<const std::vector<MeasuredPoint>>(measurement->points);
            return {ImpedanceSource::Measured, *z,
                    [points](double mhz) { return MeasuredImpedanceAt(*points, mhz); }};
        }
    // The antenna as built on the check's radiator (with its feed line where given), the coil
    // to wind tuning out its reactance at F but for the last quarter turn.
    if (check && fullwave::CoilToWindOf(inputs, results, check).source !=
                     fullwave::CoilToWindSource::Model) {
        const fullwave::ImpedanceCurve curve = fullwave::AsWoundImpedance(*check, inputs, results);
        return {ImpedanceSource::Fullwave, curve.at(f), [curve](double mhz) -> std::optional<Ohms> {
                    if (!(mhz >= curve.lowMhz && mhz <= curve.highMhz))
                        return std::nullopt;
                    return curve.at(mhz);
                }};
    }
    return {ImpedanceSource::Model, ModelSeriesImpedance(inputs, results, f),
            [inputs, results](double mhz) -> std::optional<Ohms> {
                return ModelSeriesImpedance(inputs, results, mhz);
            }};
}

std::optional<AntennaMatching> MatchAntenna(const AntennaToMatch& antenna, double mhz, double z0,
                                            double powerW) {
    if (!(antenna.impedance.real() > 0) || !std::isfinite(antenna.impedance.imag()))
        return std::nullopt;
    const MatchRequest request{antenna.impedance, mhz, z0, powerW, antenna.overFrequency};
    return AntennaMatching{antenna.source, antenna.impedance, z0, LNetworks(request),
                           BroadbandTransformerMatch(request)};
}

std::optional<AntennaMatching> MatchDesign(const DesignInputs& inputs, const DesignResults& results,
                                           const fullwave::CompletedCheck* check,
                                           const std::optional<LoadedMeasurement>& measured,
                                           double z0, double powerW) {
    return MatchAntenna(
        AntennaToMatchOf(inputs, results, check, measured ? &measured->measurement : nullptr),
        inputs.Frequency, z0, powerW);
}

namespace {

std::string figure(double value, std::string_view separator) {
    return FormatFigure(value, FigureDigits::FourSignificant, separator);
}

std::string impedanceText(Ohms z, std::string_view separator) {
    return figure(z.real(), separator) + (z.imag() < 0 ? " − j" : " + j") +
           figure(std::fabs(z.imag()), separator) + " Ом";
}

std::string partText(const char* place, const MatchingPart& part, std::string_view separator) {
    return std::string(place) + " " + MatchingPartText(part, separator);
}

std::string networkText(const LNetwork& n, std::string_view separator) {
    if (!n.series && !n.shunt)
        return "согласование не нужно";
    std::string text;
    const auto add = [&](const std::string& part) { text += (text.empty() ? "" : "; ") + part; };
    if (n.shunt && n.shuntAtLoad)
        add(partText("параллельно антенне", *n.shunt, separator));
    if (n.series)
        add(partText("последовательно", *n.series, separator));
    if (n.shunt && !n.shuntAtLoad)
        add(partText("параллельно передатчику", *n.shunt, separator));
    text += "; КСВ с деталями E12 " + FormatTwoDecimals(n.e12Vswr, separator);
    if (n.matchedVswr2BandwidthKhz)
        text += ", полоса по КСВ 2:1 " + figure(*n.matchedVswr2BandwidthKhz, separator) + " кГц";
    return text;
}

const char* sourceText(ImpedanceSource source) {
    switch (source) {
    case ImpedanceSource::Measured:
        return "по измерению";
    case ImpedanceSource::Fullwave:
        return "по полноволновой проверке с катушкой для намотки";
    case ImpedanceSource::Model:
        return "по модели";
    }
    return "";
}

} // namespace

std::string MatchingPartText(const MatchingPart& part, std::string_view separator,
                             std::string_view between) {
    const bool coil = part.kind == PartKind::Inductor;
    const char* unit = coil ? " мкГн" : " пФ";
    return std::string(coil ? "катушка " : "конденсатор ") + figure(part.value, separator) + unit +
           std::string(between) + "(E12 " + figure(part.e12Value, separator) + unit + ")," +
           std::string(between) + figure(part.voltage, separator) + " В, " +
           figure(part.current, separator) + " А";
}

std::string MatchingHeading(const AntennaMatching& m, std::string_view separator) {
    return "Согласование с линией " + figure(m.z0, separator) + " Ом: антенна " +
           sourceText(m.source) + " " + impedanceText(m.impedance, separator);
}

std::vector<std::string> MatchingLines(const AntennaMatching& m, std::string_view separator) {
    std::vector<std::string> lines{MatchingHeading(m, separator)};
    for (std::size_t i = 0; i < m.networks.size(); ++i)
        lines.push_back("Г-цепочка " + std::to_string(i + 1) + ": " +
                        networkText(m.networks[i], separator));
    if (m.transformer) {
        lines.push_back("Широкополосный трансформатор " +
                        std::to_string(m.transformer->turnsRatio) +
                        ":1 (витки со стороны передатчика : со стороны антенны) даёт " +
                        impedanceText(m.transformer->transformedLoad, separator));
        for (std::size_t i = 0; i < m.transformer->networks.size(); ++i)
            lines.push_back("после него Г-цепочка " + std::to_string(i + 1) + ": " +
                            networkText(m.transformer->networks[i], separator));
    }
    return lines;
}

} // namespace drimvale
