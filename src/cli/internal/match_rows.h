// SPDX-License-Identifier: MIT
// --match: the networks that match a design's antenna to the line, as json's Matches, csv's
// columns of the first of them, and the report's lines.
#pragma once

#include "command.h"
#include "design_rows.h"

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace drimvale::cli {

// The networks for the outcome's antenna: the measured impedance, the check's or the model's,
// as AntennaToMatchOf chooses; nothing where the design was not calculated or its resistance
// is not positive.
void AddMatching(Outcome& outcome, const Command& command);

// Each field of `network` by name: its numbers (nullopt where the part is absent or the
// network is none), its texts as std::string_view, and ShuntAtAntenna as a bool.
template <typename Visit> void VisitMatchFields(const LNetwork* network, Visit& visit) {
    const auto part = [&](const std::optional<MatchingPart> LNetwork::*member) {
        return network && network->*member ? &*(network->*member) : nullptr;
    };
    const MatchingPart* series = part(&LNetwork::series);
    const MatchingPart* shunt = part(&LNetwork::shunt);
    const auto number = [](const MatchingPart* p, double MatchingPart::*member) {
        return p ? std::optional(p->*member) : std::nullopt;
    };
    const auto unit = [](const MatchingPart* p) {
        return std::string_view(!p ? "" : p->kind == PartKind::Inductor ? "uH" : "pF");
    };
    const std::string topology = network ? TopologyName(*network) : std::string();
    visit("Topology", std::string_view(topology));
    visit("SeriesReactance", number(series, &MatchingPart::reactance));
    visit("ShuntReactance", number(shunt, &MatchingPart::reactance));
    visit("ShuntAtAntenna", network ? std::optional(network->shuntAtLoad) : std::nullopt);
    visit("SeriesValue", number(series, &MatchingPart::value));
    visit("ShuntValue", number(shunt, &MatchingPart::value));
    visit("SeriesUnit", unit(series));
    visit("ShuntUnit", unit(shunt));
    visit("SeriesVoltage", number(series, &MatchingPart::voltage));
    visit("ShuntVoltage", number(shunt, &MatchingPart::voltage));
    visit("MatchedVswr2Bandwidth",
          network ? network->matchedVswr2BandwidthKhz : std::optional<double>());
}

} // namespace drimvale::cli
