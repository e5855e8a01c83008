// SPDX-License-Identifier: MIT
// Touchstone version 1, 1-port: comments from '!' to the end of a line, an option line
// "# <unit> <parameter> <format> R <ohms>" in any order and case (GHz, S, MA and 50 ohm where
// it is silent; only the first counts), then one record a line: frequency and a pair of
// values. Z values are normalised to R, as version 1 writes them.
#include "measurement_reading.h"
#include "reading_parts.h"

#include <QByteArray>

#include <cmath>
#include <numbers>
#include <string_view>

namespace drimvale {

namespace {

using namespace measurement;

enum class Parameter { S, Z };
enum class PairFormat { MagnitudeAngle, DecibelAngle, RealImaginary };

struct Options {
    double toMhz = 1000; // GHz
    Parameter parameter = Parameter::S;
    PairFormat format = PairFormat::MagnitudeAngle;
    double referenceOhms = 50;
};

// The whitespace-separated words of a line.
std::vector<std::string_view> wordsOf(std::string_view line) {
    std::vector<std::string_view> words;
    std::size_t at = 0;
    while (true) {
        at = line.find_first_not_of(" \t\v\f\r", at);
        if (at == std::string_view::npos)
            return words;
        const std::size_t end = std::min(line.find_first_of(" \t\v\f\r", at), line.size());
        words.push_back(line.substr(at, end - at));
        at = end;
    }
}

Options optionsOn(int line, const std::vector<std::string_view>& words) {
    Options options;
    for (std::size_t i = 0; i < words.size(); ++i) {
        const QByteArray word = QByteArray(words[i].data(), qsizetype(words[i].size())).toUpper();
        if (word == "HZ" || word == "KHZ" || word == "MHZ" || word == "GHZ") {
            options.toMhz = word == "HZ" ? 1e-6 : word == "KHZ" ? 1e-3 : word == "MHZ" ? 1 : 1e3;
        } else if (word == "S") {
            options.parameter = Parameter::S;
        } else if (word == "Z") {
            options.parameter = Parameter::Z;
        } else if (word == "Y" || word == "H" || word == "G") {
            refuse(line, tr("%1 parameters are not read: a 1-port measurement is read as S or Z")
                             .arg(QString::fromLatin1(word)));
        } else if (word == "MA") {
            options.format = PairFormat::MagnitudeAngle;
        } else if (word == "DB") {
            options.format = PairFormat::DecibelAngle;
        } else if (word == "RI") {
            options.format = PairFormat::RealImaginary;
        } else if (word == "R") {
            const std::optional<double> ohms =
                i + 1 < words.size() ? numberOf(words[i + 1]) : std::nullopt;
            if (!ohms || !(*ohms > 0))
                refuse(line, tr("the reference resistance after R must be a number above 0"));
            options.referenceOhms = *ohms;
            ++i;
        } else {
            refuse(line, tr("\"%1\" is not an option of the option line").arg(shownWord(words[i])));
        }
    }
    return options;
}

std::complex<double> pairOf(PairFormat format, double first, double second) {
    switch (format) {
    case PairFormat::RealImaginary:
        return {first, second};
    case PairFormat::DecibelAngle:
        first = std::pow(10.0, first / 20);
        break;
    case PairFormat::MagnitudeAngle:
        break;
    }
    return std::polar(first, second * std::numbers::pi / 180);
}

} // namespace

MeasurementReading ReadTouchstone(QByteArrayView content) {
    return readingOf([&]() -> MeasurementReading {
        Options options; // from the option line, or the defaults
        bool optionLine = false;
        PointCollector points;
        bool anyRecord = false;
        forEachLine(content, [&](int line, std::string_view text) {
            text = text.substr(0, text.find('!'));
            std::vector<std::string_view> words = wordsOf(text);
            if (words.empty())
                return;
            if (words.front().front() == '[')
                refuse(line,
                       tr("the keyword %1 belongs to Touchstone version 2; save the "
                          "measurement as version 1 (.s1p)")
                           .arg(shownWord(words.front().substr(0, words.front().find(']') + 1))));
            if (words.front().front() == '#') {
                if (optionLine) // only the first counts
                    return;
                if (anyRecord)
                    refuse(line, tr("the option line comes after the data"));
                optionLine = true;
                words.front().remove_prefix(1);
                if (words.front().empty())
                    words.erase(words.begin());
                options = optionsOn(line, words);
                points.setReferenceOhms(options.referenceOhms);
                return;
            }
            anyRecord = true;
            if (words.size() > 3)
                refuse(line, tr("%1 values where a 1-port record has 3: not a 1-port "
                                "measurement")
                                 .arg(words.size()));
            if (words.size() < 3)
                refuse(line, tr("a record needs a frequency and two values"));
            const double frequency = numberOn(line, words[0]);
            const std::complex<double> value =
                pairOf(options.format, numberOn(line, words[1]), numberOn(line, words[2]));
            if (options.parameter == Parameter::S)
                points.addReflection(line, frequency, value);
            else
                points.addImpedance(line, frequency, value * options.referenceOhms);
        });
        return points.finish(options.toMhz);
    });
}

} // namespace drimvale
