// SPDX-License-Identifier: MIT
// libFuzzer target: any bytes at all, read as Touchstone and as CSV, must neither crash, hang
// nor leak; what either reader accepts is sorted, finite and analysed without fault.
#include "measurement_analysis.h"

#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdlib>

namespace {

void check(const drimvale::MeasurementReading& reading) {
    const auto* measurement = std::get_if<drimvale::Measurement>(&reading);
    if (!measurement)
        return;
    double previous = 0;
    for (const drimvale::MeasuredPoint& point : measurement->points) {
        if (!(point.frequencyMhz > previous) || !(point.vswr >= 1) || !std::isfinite(point.vswr))
            std::abort();
        previous = point.frequencyMhz;
    }
    drimvale::AnalyseMeasurement(*measurement);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const QByteArrayView bytes(reinterpret_cast<const char*>(data), qsizetype(size));
    check(drimvale::ReadTouchstone(bytes));
    check(drimvale::ReadMeasurementCsv(bytes));
    return 0;
}
