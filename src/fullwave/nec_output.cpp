// SPDX-License-Identifier: MIT
#include "nec_output.h"

#include "fullwave_text.h"

#include <QList>

#include <cmath>

namespace drimvale::fullwave {

namespace {

// The leading fields of `line` as numbers; fewer than `count` when the line has fewer
// leading numeric fields.
std::vector<double> leadingNumbers(const QByteArray& line, std::size_t count) {
    std::vector<double> numbers;
    for (const QByteArray& field : line.simplified().split(' ')) {
        if (numbers.size() == count)
            break;
        bool ok = false;
        const double value = field.toDouble(&ok);
        if (!ok || !std::isfinite(value))
            break;
        numbers.push_back(value);
    }
    return numbers;
}

// The number after the first colon of `line`.
std::optional<double> numberAfterColon(const QByteArray& line) {
    const qsizetype colon = line.indexOf(':');
    const std::vector<double> numbers = leadingNumbers(line.mid(colon + 1), 1);
    if (colon < 0 || numbers.empty())
        return std::nullopt;
    return numbers.front();
}

// tag, segment, voltage, current, impedance, admittance (each real and imaginary), power
constexpr std::size_t SourceFields = 11;
constexpr std::size_t AdmittanceField = 8;
constexpr std::size_t PatternFields = 5; // theta, phi, vertical, horizontal, total
// segment, tag, centre (3), length, current (real, imaginary, magnitude, phase)
constexpr std::size_t CurrentFields = 10;
constexpr std::size_t CurrentField = 6;

} // namespace

NecOutput ParseNecOutput(const QByteArray& text) {
    NecOutput out;
    const QList<QByteArray> lines = text.split('\n');
    bool finished = false;
    for (qsizetype i = 0; i < lines.size() && !finished; ++i) {
        const QByteArray& line = lines[i];
        if (line.contains("ANTENNA INPUT PARAMETERS")) {
            i += 3; // two lines of column titles
            std::complex<double> admittance;
            int sources = 0;
            for (; i < lines.size(); ++i, ++sources) {
                const std::vector<double> fields = leadingNumbers(lines[i], SourceFields);
                if (fields.size() < SourceFields)
                    break;
                admittance +=
                    std::complex<double>(fields[AdmittanceField], fields[AdmittanceField + 1]);
            }
            if (sources == 0 || admittance == 0.0) {
                out.fault = tr("the engine's output lists no source");
                break;
            }
            out.inputImpedances.push_back(1.0 / admittance);
            --i;
        } else if (line.contains("RADIATION PATTERNS")) {
            while (++i < lines.size() && !lines[i].contains("DEGREES"))
                ;
            RadiationPattern pattern;
            for (++i; i < lines.size(); ++i) {
                const std::vector<double> fields = leadingNumbers(lines[i], PatternFields);
                if (fields.size() < PatternFields)
                    break;
                pattern.points.push_back({fields[0], fields[1], fields[4]});
            }
            if (pattern.points.empty()) {
                out.fault = tr("the engine's output holds an empty radiation pattern");
                break;
            }
            out.patterns.push_back(std::move(pattern));
            --i;
        } else if (line.contains("CURRENTS AND LOCATION") && out.currents.empty()) {
            while (++i < lines.size() &&
                   leadingNumbers(lines[i], CurrentFields).size() < CurrentFields)
                ;
            for (; i < lines.size(); ++i) {
                const std::vector<double> fields = leadingNumbers(lines[i], CurrentFields);
                if (fields.size() < CurrentFields)
                    break;
                out.currents.emplace_back(fields[CurrentField], fields[CurrentField + 1]);
            }
            --i;
        } else if (line.contains("AVERAGE POWER GAIN:")) {
            if (!out.patterns.empty())
                out.patterns.back().averagePowerGain = numberAfterColon(line);
        } else if (line.contains("TOTAL RUN TIME:")) {
            const std::optional<double> ms = numberAfterColon(line);
            finished = ms.has_value();
            out.runTimeMs = ms.value_or(0);
        }
    }
    if (out.fault.isEmpty() && !finished)
        out.fault = tr("the engine's output ends before the end of the run");
    if (!out.fault.isEmpty())
        return NecOutput{out.fault, {}, {}, {}, 0};
    return out;
}

} // namespace drimvale::fullwave
