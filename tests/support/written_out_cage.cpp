// SPDX-License-Identifier: MIT
#include "written_out_cage.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace drimvale::testing {

using std::numbers::pi;

QString NecNumber(double value) {
    return QString::number(value, 'g', 10);
}

QString NecWireCard(int tag, long segments, double x1, double y1, double z1, double x2, double y2,
                    double z2, double radius) {
    return QStringLiteral("GW %1 %2 %3 %4 %5 %6 %7 %8 %9\n")
        .arg(tag)
        .arg(segments)
        .arg(NecNumber(x1), NecNumber(y1), NecNumber(z1), NecNumber(x2), NecNumber(y2),
             NecNumber(z2), NecNumber(radius));
}

QString WrittenOutCageCards(const DesignInputs& in) {
    const double d = in.CylinderDiameter / 1000, r = d / 2, length = in.LengthRatio * d;
    const double chord = 2 * r * std::sin(pi / WrittenOutCageWires), radius = chord / 24,
                 gap = d / 2;
    const long segments = std::max(1L, std::lround(length / chord));
    QString cards;
    int tag = 1;
    for (int k = 0; k < WrittenOutCageWires; ++k) {
        const double a = 2 * pi * k / WrittenOutCageWires;
        cards += NecWireCard(tag++, 1, r * std::cos(a), r * std::sin(a), -gap, r * std::cos(a),
                             r * std::sin(a), gap, radius);
    }
    for (int k = 0; k < WrittenOutCageWires; ++k) {
        const double a = 2 * pi * k / WrittenOutCageWires,
                     b = 2 * pi * (k + 1) / WrittenOutCageWires;
        const double x = r * std::cos(a), y = r * std::sin(a);
        cards += NecWireCard(tag++, segments, x, y, gap, x, y, gap + length, radius);
        cards += NecWireCard(tag++, segments, x, y, -gap - length, x, y, -gap, radius);
        for (double z : {gap + length, gap, -gap, -gap - length})
            cards += NecWireCard(tag++, 1, x, y, z, r * std::cos(b), r * std::sin(b), z, radius);
    }
    return cards;
}

} // namespace drimvale::testing
