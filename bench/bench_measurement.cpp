// SPDX-License-Identifier: MIT
// A 10 000-point measurement read from its file and analysed against its design, as
// Touchstone and as semicolon CSV with decimal commas (the goal: under 20 ms). Prints figures.
#include "bench_util.h"
#include "measurement_analysis.h"

#include <QFile>
#include <QTemporaryDir>

#include <cmath>
#include <complex>
#include <cstdio>
#include <numbers>

namespace {

using namespace drimvale;

constexpr int PointCount = 10000;

// A series RLC antenna, R 50 ohm, Q 120 at 14.1 MHz, swept over 13.5 to 14.7 MHz.
std::complex<double> impedanceAt(double mhz) {
    const double q = 120, f0 = 14.1;
    return {50, 50 * q * (mhz / f0 - f0 / mhz)};
}

double frequencyOf(int i) {
    return 13.5 + 1.2 * i / (PointCount - 1);
}

QByteArray touchstone() {
    QByteArray file = "! 10 000 points\n# Hz S RI R 50\n";
    for (int i = 0; i < PointCount; ++i) {
        const std::complex<double> z = impedanceAt(frequencyOf(i));
        const std::complex<double> s = (z - 50.0) / (z + 50.0);
        file += QByteArray::number(frequencyOf(i) * 1e6, 'f', 0) + ' ' +
                QByteArray::number(s.real(), 'g', 9) + ' ' + QByteArray::number(s.imag(), 'g', 9) +
                '\n';
    }
    return file;
}

QByteArray csv() {
    QByteArray file = "Frequency (MHz);R (Ohm);X (Ohm)\n";
    for (int i = 0; i < PointCount; ++i) {
        const std::complex<double> z = impedanceAt(frequencyOf(i));
        QByteArray line = QByteArray::number(frequencyOf(i), 'f', 6) + ';' +
                          QByteArray::number(z.real(), 'f', 4) + ';' +
                          QByteArray::number(z.imag(), 'f', 4) + '\n';
        file += line.replace('.', ',');
    }
    return file;
}

volatile double sink;

} // namespace

int main() {
    const QTemporaryDir folder;
    const DesignInputs inputs{14.1, 40, 2.5, 0, 1.5, 2, 40, 2};
    BuiltDesign design{inputs, {}, 0};
    CalculateDesign(inputs, design.results);
    design.builtTurns = design.results.Turns;

    for (const auto& [name, content] :
         {std::pair("antenna.s1p", touchstone()), std::pair("antenna.csv", csv())}) {
        const QString path = folder.filePath(QString::fromLatin1(name));
        QFile file(path);
        if (!file.open(QIODevice::WriteOnly) || file.write(content) != content.size())
            return 1;
        file.close();
        std::printf("%s: %d points, %lld bytes\n", name, PointCount,
                    static_cast<long long>(content.size()));
        const std::string read = std::string(name) + ", read";
        bench::medianMilliseconds(read.c_str(), 51, [&] {
            sink = double(std::get<Measurement>(ReadMeasurementFile(path)).points.size());
        });
        const Measurement measurement = std::get<Measurement>(ReadMeasurementFile(path));
        bench::medianMilliseconds("  analysed against the design", 51, [&] {
            sink = *AnalyseMeasurement(measurement, design).MeasuredQz;
        });
        const std::string both = std::string(name) + ", read and analysed";
        bench::medianMilliseconds(both.c_str(), 51, [&] {
            sink = *AnalyseMeasurement(std::get<Measurement>(ReadMeasurementFile(path)), design)
                        .MeasuredQz;
        });
    }
    return 0;
}
