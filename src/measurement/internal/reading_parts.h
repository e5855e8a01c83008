// SPDX-License-Identifier: MIT
// What the Touchstone and the CSV readers share: lines, numbers, the checks every point
// passes and the measurement they make.
#pragma once

#include "measurement_reading.h"

#include <QCoreApplication>

#include <algorithm>
#include <string_view>
#include <utility>

namespace drimvale::measurement {

inline QString tr(const char* text) {
    return QCoreApplication::translate("drimvale::measurement", text);
}

// Thrown by a reader that meets what it refuses, caught once where it was asked to read.
struct Refusal {
    MeasurementError error;
};
[[noreturn]] void refuse(int line, QString reason);

template <typename Parse> MeasurementReading readingOf(Parse parse) {
    try {
        return parse();
    } catch (const Refusal& refusal) {
        return refusal.error;
    }
}

// The text after a UTF-8 byte order mark, which some programs write first.
inline std::string_view withoutByteOrderMark(QByteArrayView content) {
    std::string_view text(content.data(), std::size_t(content.size()));
    if (text.starts_with("\xEF\xBB\xBF"))
        text.remove_prefix(3);
    return text;
}

// Each line with its number from 1, without its line ending (LF, CR LF or CR alone, as old
// Mac programs write).
template <typename Visit> void forEachLine(QByteArrayView content, Visit visit) {
    const std::string_view text = withoutByteOrderMark(content);
    int number = 0;
    // The next LF and the next CR, each looked for again only once passed: a file without
    // one of them is not searched to its end for every line.
    std::size_t lineFeed = text.find('\n'), carriageReturn = text.find('\r');
    for (std::size_t start = 0; start < text.size();) {
        if (lineFeed < start)
            lineFeed = text.find('\n', start);
        if (carriageReturn < start)
            carriageReturn = text.find('\r', start);
        const std::size_t end = std::min(std::min(lineFeed, carriageReturn), text.size());
        visit(++number, text.substr(start, end - start));
        start = end + (end == carriageReturn && lineFeed == end + 1 ? 2 : 1);
    }
}

// `text` as a finite number ("1e6", "+0.5", ".5"), or nothing; `decimalComma` reads ','
// as the decimal point.
std::optional<double> numberOf(std::string_view text, bool decimalComma = false);
// The same, refusing on `line` what is not a finite number.
double numberOn(int line, std::string_view text, bool decimalComma = false);
// A word of the file as a reason quotes it: its control characters written as \xNN, a long
// one cut short.
QString shownWord(std::string_view word);

// The points of a measurement as a file gives them, each checked on its line; sorted and
// checked against each other at the end.
class PointCollector {
public:
    void addReflection(int line, double frequency, std::complex<double> reflection);
    void addImpedance(int line, double frequency, std::complex<double> impedance);
    void addVswr(int line, double frequency, double vswr);

    bool empty() const { return points_.empty(); }
    // The lowest and highest frequency given; only with at least one point.
    std::pair<double, double> frequencyRange() const;
    // The measurement, frequencies times `toMhz`.
    Measurement finish(double toMhz);

    // What reflections are against and VSWR is taken against; 50 ohm unless set.
    void setReferenceOhms(double ohms) { referenceOhms_ = ohms; }

private:
    void add(int line, double frequency, double vswr, std::optional<std::complex<double>> z);

    double referenceOhms_ = 50;
    std::vector<std::pair<MeasuredPoint, int>> points_; // with their lines
    // The largest reflection of 1 or more read, its line and frequency (the file's unit).
    struct Clamped {
        double magnitude = 0;
        int line = 0;
        double frequency = 0;
    } clamped_;
};

} // namespace drimvale::measurement
