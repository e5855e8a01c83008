// SPDX-License-Identifier: MIT
// What the engine's output file says: the input impedance of each solution, the radiation
// patterns and the engine's run time. Anything else in the file is ignored; a file that is
// cut short, holds an error or is not an output at all is reported as unreadable.
#pragma once

#include <QByteArray>
#include <QString>

#include <complex>
#include <optional>
#include <vector>

namespace drimvale::fullwave {

struct PatternPoint {
    double thetaDeg; // from the zenith
    double phiDeg;
    double totalGainDb; // power gain against an isotropic radiator; -999.99 at a null
};

struct RadiationPattern {
    std::vector<PatternPoint> points;
    std::optional<double> averagePowerGain; // where averaging was asked for
};

struct NecOutput {
    QString fault; // why the file cannot be read; empty when it can
    // One per solution, in the output's order: the sources are in parallel, so the input
    // impedance is the inverse of the sum of their admittances.
    std::vector<std::complex<double>> inputImpedances;
    std::vector<RadiationPattern> patterns; // one per pattern asked for, in order
    // The first current table's currents, in amperes, one per segment in the engine's order
    std::vector<std::complex<double>> currents;
    double runTimeMs = 0; // the engine's own count
};

NecOutput ParseNecOutput(const QByteArray& output);

} // namespace drimvale::fullwave
