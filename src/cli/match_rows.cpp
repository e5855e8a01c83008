// SPDX-License-Identifier: MIT
#include "match_rows.h"

#include "antenna_to_match.h"
#include "completed_check.h"
#include "number_format.h"

#include <cmath>

namespace drimvale::cli {

void AddMatching(Outcome& outcome, const Command& command) {
    if (!outcome.calculated)
        return;
    std::optional<fullwave::CompletedCheck> check;
    if (outcome.fullwave)
        check = fullwave::CompletedCheckOf(*outcome.fullwave,
                                           command.choices.surroundingsOrFreeSpace());
    const DesignInputs& inputs = outcome.design.inputs;
    const AntennaToMatch antenna = AntennaToMatchOf(
        inputs, outcome.results, check ? &*check : nullptr,
        command.choices.measurement ? &command.choices.measurement->measurement : nullptr);
    if (!(antenna.impedance.real() > 0) || !std::isfinite(antenna.impedance.imag()))
        return;
    const MatchRequest request =
        MatchRequestOf(antenna, inputs.Frequency, command.z0, command.choices.transmitPowerW);
    outcome.matching = Matching{ImpedanceSourceName(antenna.source), antenna.impedance, command.z0,
                                LNetworks(request), BroadbandTransformerMatch(request)};
}

namespace {

std::string figure(double value, std::string_view separator) {
    return FormatFigure(value, FigureDigits::FourSignificant, separator);
}

std::string impedanceText(Ohms z, std::string_view separator) {
    return figure(z.real(), separator) + (z.imag() < 0 ? " − j" : " + j") +
           figure(std::fabs(z.imag()), separator) + " Ом";
}

// "последовательно катушка 0,135 мкГн (ближайшая E12 0,15), 68,56 В, 5,774 А"
std::string partText(const char* place, const MatchingPart& part, std::string_view separator) {
    const bool coil = part.kind == PartKind::Inductor;
    const char* unit = coil ? " мкГн" : " пФ";
    return std::string(place) + (coil ? " катушка " : " конденсатор ") +
           figure(part.value, separator) + unit + " (E12 " + figure(part.e12Value, separator) +
           unit + "), " + figure(part.voltage, separator) + " В, " +
           figure(part.current, separator) + " А";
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

const char* sourceText(const char* source) {
    const std::string_view name(source);
    return name == "measured" ? "по измерению"
           : name == "fullwave" ? "по полноволновой проверке с катушкой для намотки"
                                : "по модели";
}

} // namespace

std::vector<std::string> MatchReportLines(const Matching& m, std::string_view separator) {
    std::vector<std::string> lines{"Согласование с линией " + figure(m.z0, separator) +
                                   " Ом: антенна " + sourceText(m.source) + " " +
                                   impedanceText(m.impedance, separator)};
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

} // namespace drimvale::cli
