// SPDX-License-Identifier: MIT
// libFuzzer target: any design the model completes, however extreme, laid out as the design
// sheet, as the SVG drawing and as the antenna window's drawing and response plot at any
// size. Every layout must end, quickly, and neither crash nor bloat.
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
#include <cstddef>
#include <cstdint>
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
    design.bandwidthKind = static_cast<BandwidthKind>(bytes.next() % 3);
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
    LayOutAntennaDrawing(design.inputs, design.results, design.decimalSeparator, frame);
    LayOutResponsePlot(design.inputs, design.results,
                       AnalyseDesign(design.inputs, design.results, design.bandwidthKind),
                       design.decimalSeparator, frame);
    return 0;
}
