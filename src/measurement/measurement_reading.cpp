// SPDX-License-Identifier: MIT
#include "measurement_reading.h"

#include "bounded_reading.h"
#include "message_quoting.h"
#include "reading_parts.h"

#include <QFileInfo>
#include <QRegularExpression>

#include <algorithm>
#include <cctype>
#include <charconv>
#include <cmath>
#include <string>

namespace drimvale {

namespace measurement {

void refuse(int line, QString reason) {
    throw Refusal{{line, std::move(reason)}};
}

namespace {

// `text` read as a number, with where the reading stopped and why.
struct ParsedNumber {
    double value = 0;
    std::errc error{};
    bool whole = false; // the reading took all of `text`

    bool finite() const { return error == std::errc() && whole && std::isfinite(value); }
};

ParsedNumber parsedNumber(std::string_view text, bool decimalComma) {
    // from_chars takes no leading '+', which writers of exponents and signed values use.
    if (text.size() > 1 && text.front() == '+' && text[1] != '-' && text[1] != '+')
        text.remove_prefix(1);
    std::string withPoint;
    if (decimalComma && text.find(',') != std::string_view::npos) {
        withPoint.assign(text);
        std::replace(withPoint.begin(), withPoint.end(), ',', '.');
        text = withPoint;
    }
    ParsedNumber parsed;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), parsed.value);
    parsed.error = error;
    parsed.whole = end == text.data() + text.size();
    return parsed;
}

} // namespace

std::optional<double> numberOf(std::string_view text, bool decimalComma) {
    const ParsedNumber parsed = parsedNumber(text, decimalComma);
    return parsed.finite() ? std::optional(parsed.value) : std::nullopt;
}

double numberOn(int line, std::string_view text, bool decimalComma) {
    const ParsedNumber parsed = parsedNumber(text, decimalComma);
    if (parsed.finite())
        return parsed.value;
    if (parsed.error == std::errc::result_out_of_range && parsed.whole) {
        // Beyond a double either way; a negative exponent makes it too small rather than too
        // large.
        const bool tiny =
            text.find("e-") != std::string_view::npos || text.find("E-") != std::string_view::npos;
        refuse(line, tiny ? tr("\"%1\" is too close to 0 for a number to hold (an underflow)")
                                .arg(shownWord(text))
                          : tr("\"%1\" is too large for a number to hold (an overflow)")
                                .arg(shownWord(text)));
    }
    refuse(line, tr("\"%1\" is not a number").arg(shownWord(text)));
}

QString shownWord(std::string_view word) {
    return QString::fromStdString(Escaped(word));
}

void PointCollector::addReflection(int line, double frequency, std::complex<double> reflection) {
    double magnitude = std::abs(reflection);
    // A passive antenna reflects less than it is sent; a little more is calibration noise, much
    // more a fault of the measurement.
    if (!(magnitude <= MostNoisyReflection))
        refuse(line,
               tr("a reflection of magnitude %1: a passive antenna's is below 1").arg(magnitude));
    if (magnitude >= 1) {
        if (magnitude > clamped_.magnitude)
            clamped_ = {magnitude, line, frequency};
        reflection *= MaxReadReflection / magnitude;
        magnitude = MaxReadReflection;
    }
    add(line, frequency, (1 + magnitude) / (1 - magnitude),
        referenceOhms_ * (1.0 + reflection) / (1.0 - reflection));
}

void PointCollector::addImpedance(int line, double frequency, std::complex<double> impedance) {
    if (!(impedance.real() > 0))
        refuse(line,
               tr("a resistance of %1 ohm: a passive antenna's is above 0").arg(impedance.real()));
    const double magnitude = std::abs((impedance - referenceOhms_) / (impedance + referenceOhms_));
    add(line, frequency, (1 + magnitude) / (1 - magnitude), impedance);
}

void PointCollector::addVswr(int line, double frequency, double vswr) {
    if (!(vswr >= 1))
        refuse(line, tr("a VSWR of %1: it is never below 1").arg(vswr));
    add(line, frequency, vswr, std::nullopt);
}

void PointCollector::add(int line, double frequency, double vswr,
                         std::optional<std::complex<double>> impedance) {
    if (!(frequency > 0))
        refuse(line, tr("a frequency of %1: frequencies are above 0").arg(frequency));
    if (points_.size() == MaxMeasuredPoints)
        refuse(line, tr("more than %1 points").arg(MaxMeasuredPoints));
    // An impedance that overflows a double (a reflection next to 1) is no measurement either.
    if (!std::isfinite(vswr) ||
        (impedance && !(std::isfinite(impedance->real()) && std::isfinite(impedance->imag()))))
        refuse(line, tr("a reflection too close to 1 to be a measurement"));
    points_.push_back({{frequency, vswr, impedance}, line});
}

std::pair<double, double> PointCollector::frequencyRange() const {
    const auto [low, high] =
        std::minmax_element(points_.begin(), points_.end(), [](const auto& a, const auto& b) {
            return a.first.frequencyMhz < b.first.frequencyMhz;
        });
    return {low->first.frequencyMhz, high->first.frequencyMhz};
}

Measurement PointCollector::finish(double toMhz) {
    if (points_.empty())
        refuse(0, tr("the file holds no measured points"));
    std::stable_sort(points_.begin(), points_.end(), [](const auto& a, const auto& b) {
        return a.first.frequencyMhz < b.first.frequencyMhz;
    });
    Measurement measurement;
    measurement.referenceOhms = referenceOhms_;
    measurement.points.reserve(points_.size());
    for (std::size_t i = 0; i < points_.size(); ++i) {
        if (i > 0 && points_[i].first.frequencyMhz == points_[i - 1].first.frequencyMhz) {
            const auto [first, again] = std::minmax(points_[i - 1].second, points_[i].second);
            refuse(again, tr("the frequency %1 is measured again (first on line %2)")
                              .arg(points_[i].first.frequencyMhz)
                              .arg(first));
        }
        MeasuredPoint point = points_[i].first;
        point.frequencyMhz *= toMhz;
        measurement.points.push_back(point);
    }
    if (clamped_.magnitude > 0)
        measurement.warning = tr("reflections of magnitude 1 or more, the largest %1 at %2 MHz "
                                 "(line %3), taken as %4: calibration noise, or a calibration "
                                 "to repeat")
                                  .arg(clamped_.magnitude)
                                  .arg(clamped_.frequency * toMhz)
                                  .arg(clamped_.line)
                                  .arg(MaxReadReflection);
    return measurement;
}

} // namespace measurement

QString PrintableFileName(const QString& fileName) {
    // Whole: a file system's names, and a project's, are bounded already.
    return QString::fromStdString(Escaped(fileName.toStdString(), std::string::npos));
}

MeasurementFormat MeasurementFormatOf(const QString& fileName, QByteArrayView content) {
    const QString suffix = QFileInfo(fileName).suffix().toLower();
    if (suffix == QLatin1String("csv"))
        return MeasurementFormat::Csv;
    static const QRegularExpression touchstoneSuffix(QStringLiteral("^s\\d+p$"));
    if (touchstoneSuffix.match(suffix).hasMatch())
        return MeasurementFormat::Touchstone;
    for (const char c : measurement::withoutByteOrderMark(content))
        if (!std::isspace(static_cast<unsigned char>(c)))
            return c == '!' || c == '#' ? MeasurementFormat::Touchstone : MeasurementFormat::Csv;
    return MeasurementFormat::Csv;
}

std::size_t LowestVswrPoint(const std::vector<MeasuredPoint>& points) {
    return std::size_t(
        std::min_element(points.begin(), points.end(),
                         [](const auto& a, const auto& b) { return a.vswr < b.vswr; }) -
        points.begin());
}

namespace {

// Fewer than three points cannot show a resonance between two others.
MeasurementReading withEnoughPoints(MeasurementReading reading) {
    using measurement::tr;
    const auto* measurement = std::get_if<Measurement>(&reading);
    if (measurement && measurement->points.size() < 3)
        return MeasurementError{0, tr("too few measured points (%1): finding the resonance takes "
                                      "at least three, the lowest VSWR between two others")
                                       .arg(measurement->points.size())};
    return reading;
}

} // namespace

MeasurementReading MeasurementOfSweep(const std::vector<MeasuredReflection>& sweep) {
    return withEnoughPoints(measurement::readingOf([&] {
        measurement::PointCollector points;
        for (std::size_t i = 0; i < sweep.size(); ++i)
            points.addReflection(int(i + 1), sweep[i].frequencyMhz, sweep[i].s11);
        return points.finish(1);
    }));
}

MeasurementReading ReadMeasurementFile(const QString& fileName, PipeWriter pipeWriter) {
    using measurement::tr;
    const BoundedRead file = ReadRegularFile(fileName, MaxMeasurementFileBytes, pipeWriter);
    switch (file.problem) {
    case ReadProblem::None:
        break;
    case ReadProblem::CannotOpen:
        return MeasurementError{0, tr("cannot be opened: %1").arg(file.reason)};
    case ReadProblem::NotRegular:
        return MeasurementError{0, tr("not a regular file (a folder, a named pipe or a device)")};
    case ReadProblem::TooLarge:
        return MeasurementError{0, tr("larger than %1 MB, more than a measurement of %2 points")
                                       .arg(MaxMeasurementFileBytes / (1024 * 1024))
                                       .arg(MaxMeasuredPoints)};
    case ReadProblem::CannotRead:
        return MeasurementError{0, tr("cannot be read: %1").arg(file.reason)};
    }
    const QByteArray& content = file.bytes;
    return withEnoughPoints(MeasurementFormatOf(fileName, content) == MeasurementFormat::Touchstone
                                ? ReadTouchstone(content)
                                : ReadMeasurementCsv(content));
}

double ReturnLossDb(double vswr) {
    return -20 * std::log10((vswr - 1) / (vswr + 1));
}

std::optional<std::complex<double>> MeasuredImpedanceAt(const std::vector<MeasuredPoint>& points,
                                                        double mhz) {
    if (points.empty() || !points.front().impedance || mhz < points.front().frequencyMhz ||
        mhz > points.back().frequencyMhz)
        return std::nullopt;
    const auto above =
        std::lower_bound(points.begin(), points.end(), mhz,
                         [](const MeasuredPoint& p, double f) { return p.frequencyMhz < f; });
    if (above == points.begin())
        return above->impedance;
    const MeasuredPoint& low = *(above - 1);
    const double t = (mhz - low.frequencyMhz) / (above->frequencyMhz - low.frequencyMhz);
    return *low.impedance + t * (*above->impedance - *low.impedance);
}

} // namespace drimvale
