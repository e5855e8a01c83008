// SPDX-License-Identifier: MIT
// libFuzzer target: any design the model completes, however extreme, laid out as the design
// sheet, as the SVG drawing and as the antenna window's drawing and response plot at any
// size, with or without a measurement of the antenna as built resonating anywhere. Every
// layout must end, quickly, and neither crash nor bloat.
#include "antenna_drawing.h"
#include "design_analysis.h"
#include "design_inputs.h"
#include "design_model.h"
#include "design_sheet.h"
#include "drawing_frame.h"
#include "response_plot.h"

#include <QBuffer>
#include <QFont>
#include <QGuiApplication>
#include <QImage>
#include <QPdfWriter>

#include <cmath>
#include <complex>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string_view>

namespace {

using namespace drimvale;

// Reads the input's bytes in order; zeros once they run out.
class Bytes {
public:
    Bytes(const std::uint8_t* data, std::size_t size) : data_(data), size_(size) {}
    std::uint8_t next() { return used_ < size_ ? data_[used_++] : 0; }

private:
    const std::uint8_t* data_;
    std::size_t size_;
    std::size_t used_ = 0;
};

// Each input a worked example's value scaled by 2^-384 to 2^381 and a mantissa, the lengths
// also by one scale in common, so that a whole antenna can be tiny or huge: all-zero bytes
// give the example itself, and every extreme the model can complete is in reach.
double scaled(Bytes& bytes, double value, int commonExponent) {
    const int exponent = commonExponent + 3 * static_cast<std::int8_t>(bytes.next());
    const double mantissa = 1 + bytes.next() / 256.0;
    const double sign = bytes.next() % 16 == 15 ? -1 : 1;
    return sign * std::ldexp(value * mantissa, exponent);
}

DesignInputs designOf(Bytes& bytes) {
    const DesignInputs example{14.2, 40, 2.5, 180, 1.5, 2, 40, 2};
    const int lengthExponent = 3 * static_cast<std::int8_t>(bytes.next());
    DesignInputs inputs;
    for (const DesignInputDescription& input : DesignInputTable)
        inputs.*input.member = scaled(bytes, example.*input.member,
                                      std::string_view(input.unit) == "mm" ? lengthExponent : 0);
    return inputs;
}

// A series RLC antenna measured in 1 to 255 points (none for a zero byte): resonating at the
// design frequency times 2^-8 to 2^8, R from 1 to 256 ohm, Q from 1 to 2^16, swept over
// ±1 % to ±100 % of its resonance, VSWR against 50 ohm as an analyser gives it.
std::optional<LoadedMeasurement> measurementOf(Bytes& bytes, double designMhz) {
    const int count = bytes.next();
    const double f0 = designMhz * std::exp2((static_cast<std::int8_t>(bytes.next())) / 16.0);
    const double resistance = 1 + bytes.next();
    const double q = std::exp2(bytes.next() / 16.0);
    const double span = (1 + bytes.next()) / 256.0;
    if (count == 0 || !(f0 > 0) || !std::isfinite(f0))
        return std::nullopt;
    Measurement measurement;
    for (int i = 0; i < count; ++i) {
        const double f = f0 * (1 - span + 2 * span * (i + 0.5) / count);
        const std::complex<double> z(resistance, resistance * q * (f / f0 - f0 / f));
        const double gamma = std::abs((z - 50.0) / (z + 50.0));
        if (f > 0 && std::isfinite(z.imag()) && gamma < 1 &&
            (measurement.points.empty() || f > measurement.points.back().frequencyMhz))
            measurement.points.push_back({f, (1 + gamma) / (1 - gamma), z});
    }
    if (measurement.points.empty())
        return std::nullopt;
    return LoadedMeasurement{"fuzz.s1p", measurement};
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static int argc = 1;
    static char name[] = "fuzz_layout";
    static char* argv[] = {name, nullptr};
    static QGuiApplication* application = [] {
        qputenv("QT_QPA_PLATFORM", "offscreen");
        return new QGuiApplication(argc, argv);
    }();
    (void)application;

    Bytes bytes(data, size);
    SheetDesign design{designOf(bytes), {}, bytes.next() % 2 ? "," : "."};
    design.choices.bandwidthKind = static_cast<BandwidthKind>(bytes.next() % 3);
    try {
        CalculateDesign(design.inputs, design.results);
    } catch (const FloatingPointFault&) {
        return 0; // the programs show the fault and draw nothing
    }

    // Laid out, never painted: the devices only give their sizes and fonts.
    static QBuffer pdf;
    static QPdfWriter* writer = [] {
        pdf.open(QIODevice::WriteOnly);
        auto* a4 = new QPdfWriter(&pdf);
        a4->setPageSize(QPageSize(QPageSize::A4));
        return a4;
    }();
    static const QImage screen(1, 1, QImage::Format_ARGB32);
    LayOutSheetOn(*writer, design);
    LayOutSvgDrawing(design, screen);

    // The window's panes, from a sliver to a wall-sized screen.
    const double width = 1 + bytes.next() * 16, height = 1 + bytes.next() * 8;
    const DrawingFrame frame = FrameOn(screen, QRectF(0, 0, width, height), QFont());
    LayOutAntennaDrawing(design.inputs, design.results,
                         fullwave::CoilToWindOf(design.inputs, design.results),
                         design.decimalSeparator, frame);
    const DesignAnalysis analysis =
        AnalyseDesign(design.inputs, design.results, design.choices.bandwidthKind);
    LayOutResponsePlot(design.inputs, design.results, analysis, design.decimalSeparator, frame);

    // And with a measurement, on the sheet and in the window, the turns wound as designed or
    // up to 255 more.
    design.choices.measurement = measurementOf(bytes, design.inputs.Frequency);
    if (!design.choices.measurement)
        return 0;
    if (const int extra = bytes.next())
        design.choices.builtTurns = design.results.Turns + extra;
    LayOutSheetOn(*writer, design);
    const MeasurementAnalysis measured =
        AnalyseMeasurement(design.choices.measurement->measurement, SheetBuiltDesign(design));
    const PlottedMeasurement plotted{*design.choices.measurement, measured};
    LayOutResponsePlot(design.inputs, design.results, analysis, design.decimalSeparator, frame,
                       nullptr, &plotted);
    return 0;
}
