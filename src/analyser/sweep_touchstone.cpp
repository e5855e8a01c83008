// SPDX-License-Identifier: MIT
#include "analyser.h"

#include <cmath>
#include <cstdio>

namespace drimvale {

QByteArray SweepTouchstone(const std::vector<MeasuredReflection>& sweep, const QString& device) {
    QByteArray text = "! Swept by Drimvale on " + device.toUtf8().replace('\n', ' ') + "\r\n" +
                      "# Hz S RI R 50\r\n";
    char line[96];
    for (const MeasuredReflection& point : sweep) {
        // Whole hertz, as the device swept; the reflection to the last bit it has.
        std::snprintf(line, sizeof line, "%.0f %.17g %.17g\r\n",
                      std::round(point.frequencyMhz * 1e6), point.s11.real(), point.s11.imag());
        text += line;
    }
    return text;
}

} // namespace drimvale
