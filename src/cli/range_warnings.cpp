// SPDX-License-Identifier: MIT
#include "range_warnings.h"

#include "cli_text.h"

#include <QStringList>

#include <algorithm>
#include <ostream>

namespace drimvale::cli {

namespace {

// As the rows are written: in blocks large enough that a write costs nothing per line.
constexpr std::size_t BlockSize = 64 * 1024;

QString rangeWarning(RangeIssue issue, const DesignInputs& in, const DesignResults& r) {
    switch (issue) {
    case RangeIssue::Frequency:
        return DrimvaleCalc::tr("--frequency is %1 MHz: the model is meant for %2 to %3 MHz")
            .arg(in.Frequency)
            .arg(FrequencyRangeMhz.low)
            .arg(FrequencyRangeMhz.high);
    case RangeIssue::LengthRatio:
        return DrimvaleCalc::tr("--length-ratio is %1: the model is meant for %2 to %3")
            .arg(in.LengthRatio)
            .arg(LengthRatioRange.low)
            .arg(LengthRatioRange.high);
    case RangeIssue::PitchBelowWireDiameter:
        return DrimvaleCalc::tr(
                   "--winding-pitch %1 mm is below --wire-diameter %2 mm: the coil cannot be wound")
            .arg(in.WindingPitch)
            .arg(in.WireDiameter);
    case RangeIssue::FewerThanOneTurn:
        return DrimvaleCalc::tr(
                   "the tuning coil has %1 turns, fewer than one: the model is not meant for it")
            .arg(r.Turns);
    case RangeIssue::CoilLongerThanCylinder:
        return DrimvaleCalc::tr("the tuning coil (%1 mm) is longer than a cylinder (%2 mm): the "
                                "model is not meant for it")
            .arg(r.CoilLength)
            .arg(CylinderLengthMm(in));
    }
    return {};
}

// The kind of warning, without any one design's values.
QString rangeWarningKind(RangeIssue issue) {
    switch (issue) {
    case RangeIssue::Frequency:
        return DrimvaleCalc::tr("--frequency is outside the %1 to %2 MHz the model is meant for")
            .arg(FrequencyRangeMhz.low)
            .arg(FrequencyRangeMhz.high);
    case RangeIssue::LengthRatio:
        return DrimvaleCalc::tr("--length-ratio is outside the %1 to %2 the model is meant for")
            .arg(LengthRatioRange.low)
            .arg(LengthRatioRange.high);
    case RangeIssue::PitchBelowWireDiameter:
        return DrimvaleCalc::tr(
            "--winding-pitch is below --wire-diameter: the coil cannot be wound");
    case RangeIssue::FewerThanOneTurn:
        return DrimvaleCalc::tr(
            "the tuning coil has fewer than one turn: the model is not meant for it");
    case RangeIssue::CoilLongerThanCylinder:
        return DrimvaleCalc::tr(
            "the tuning coil is longer than a cylinder: the model is not meant for it");
    }
    return {};
}

std::string warningLine(RangeIssue issue, const Outcome& outcome, std::size_t number) {
    std::string line;
    if (number > 0)
        line = DrimvaleCalc::tr("design %1: ").arg(number).toStdString();
    line += rangeWarning(issue, outcome.design.inputs, outcome.results).toStdString();
    line += '\n';
    return line;
}

// A design the model could not take has its error, which names the input.
std::vector<RangeIssue> issuesOf(const Outcome& outcome) {
    return outcome.calculated ? OutsideModelRange(outcome.design.inputs, outcome.results)
                              : std::vector<RangeIssue>();
}

} // namespace

std::string RangeWarningLines(const Outcome& outcome, std::size_t number) {
    std::string lines;
    for (RangeIssue issue : issuesOf(outcome))
        lines += warningLine(issue, outcome, number);
    return lines;
}

void RunWarnings::add(const Outcome& outcome, std::size_t number) {
    for (RangeIssue issue : issuesOf(outcome)) {
        if (detail_ == WarningDetail::All) {
            lines_ += warningLine(issue, outcome, number);
            if (lines_.size() >= BlockSize)
                flushLines();
            continue;
        }
        auto kind = std::find_if(kinds_.begin(), kinds_.end(),
                                 [&](const Kind& k) { return k.issue == issue; });
        if (kind == kinds_.end())
            kind = kinds_.insert(kind, Kind{issue, 0, {}, warningLine(issue, outcome, number)});
        if (kind->count < FirstDesignsNamed)
            kind->first[kind->count] = number;
        ++kind->count;
    }
}

void RunWarnings::flushLines() {
    if (lines_.empty())
        return;
    err_.write(lines_.data(), static_cast<std::streamsize>(lines_.size()));
    lines_.clear();
}

void RunWarnings::finish() {
    for (const Kind& kind : kinds_) {
        if (kind.count == 1) {
            lines_ += kind.line;
            continue;
        }
        QStringList first;
        for (std::size_t i = 0; i < std::min(kind.count, FirstDesignsNamed); ++i)
            first << QString::number(kind.first[i]);
        if (kind.count > FirstDesignsNamed)
            first << QStringLiteral("…");
        lines_ +=
            DrimvaleCalc::tr("%1 designs (%2): %3")
                .arg(QString::number(kind.count), first.join(", "), rangeWarningKind(kind.issue))
                .toStdString();
        lines_ += '\n';
    }
    kinds_.clear();
    flushLines();
}

} // namespace drimvale::cli
