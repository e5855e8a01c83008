// SPDX-License-Identifier: MIT
// CSV as analyser programs export it: a header line naming the columns, then one point a
// line. Frequency and either S11 real and imaginary, or R and X, or VSWR (the first of these
// the header offers); other columns are passed over. Comma-, semicolon- or tab-separated, a
// field in double quotes; with semicolons or tabs the decimal separator may be a comma.
#include "measurement_reading.h"
#include "reading_parts.h"

#include <QByteArray>

#include <cctype>
#include <string_view>

namespace drimvale {

namespace {

using namespace measurement;

// Where `wanted` first stands outside double quotes: a quoted header field may hold the
// separator ("Freq, MHz"). The line's size where it does not.
std::size_t findOutsideQuotes(std::string_view line, char wanted) {
    for (std::size_t from = 0;;) {
        const std::size_t at = std::min(line.find(wanted, from), line.size());
        const std::size_t quote = line.substr(0, at).find('"', from);
        if (quote == std::string_view::npos)
            return at;
        const std::size_t closing = line.find('"', quote + 1);
        if (closing == std::string_view::npos)
            return line.size();
        from = closing + 1;
    }
}

// The fields of a line, blanks and double quotes around each taken off.
std::vector<std::string_view> fieldsOf(std::string_view line, char separator) {
    std::vector<std::string_view> fields;
    // Most lines quote nothing, and need not be looked at twice.
    const bool quotes = line.find('"') != std::string_view::npos;
    while (true) {
        const std::size_t end = quotes ? findOutsideQuotes(line, separator)
                                       : std::min(line.find(separator), line.size());
        std::string_view field = line.substr(0, end);
        const auto trim = [&](std::string_view blanks) {
            const std::size_t first = field.find_first_not_of(blanks);
            field = first == std::string_view::npos
                        ? std::string_view()
                        : field.substr(first, field.find_last_not_of(blanks) - first + 1);
        };
        trim(" \t");
        trim("\"");
        fields.push_back(field);
        if (end == line.size())
            return fields;
        line.remove_prefix(end + 1);
    }
}

// What the header's fields are separated by: semicolons or tabs where it has them (outside
// quotes), commas otherwise.
char separatorOf(std::string_view header) {
    for (const char separator : {';', '\t'})
        if (findOutsideQuotes(header, separator) < header.size())
            return separator;
    return ',';
}

// A column's name as its lower-case words: "Re(S11)" is {re, s11}, "Freq (MHz)" {freq, mhz}.
std::vector<QByteArray> wordsOf(std::string_view name) {
    std::vector<QByteArray> words;
    QByteArray word;
    for (const char c : name) {
        if (std::isalnum(static_cast<unsigned char>(c))) {
            word += char(std::tolower(static_cast<unsigned char>(c)));
        } else if (!word.isEmpty()) {
            words.push_back(word);
            word.clear();
        }
    }
    if (!word.isEmpty())
        words.push_back(word);
    return words;
}

bool hasWord(const std::vector<QByteArray>& words, std::initializer_list<const char*> any) {
    for (const QByteArray& word : words)
        for (const char* wanted : any)
            if (word == wanted)
                return true;
    return false;
}

// What the header says: where each quantity is, and the frequency's unit where it names one.
struct Columns {
    int frequency = -1;
    std::optional<double> toMhz;
    int first = -1, second = -1; // S11 real and imaginary, R and X, or VSWR and none
    enum class Kind { Reflection, Impedance, Vswr } kind = Kind::Vswr;
};

Columns columnsOf(int line, const std::vector<std::string_view>& header) {
    Columns columns;
    int s11Real = -1, s11Imaginary = -1, resistance = -1, reactance = -1, vswr = -1;
    for (int i = 0; i < int(header.size()); ++i) {
        const std::vector<QByteArray> words = wordsOf(header[std::size_t(i)]);
        if (words.empty())
            continue;
        const QByteArray& name = words.front();
        if (columns.frequency < 0 && (name.startsWith("freq") || name == "f")) {
            columns.frequency = i;
            if (hasWord(words, {"hz"}))
                columns.toMhz = 1e-6;
            else if (hasWord(words, {"khz"}))
                columns.toMhz = 1e-3;
            else if (hasWord(words, {"mhz"}))
                columns.toMhz = 1;
            else if (hasWord(words, {"ghz"}))
                columns.toMhz = 1e3;
        } else if (hasWord(words, {"s11"})) {
            if (hasWord(words, {"re", "real"}))
                s11Real = i;
            else if (hasWord(words, {"im", "imag", "imaginary"}))
                s11Imaginary = i;
        } else if (name == "r" || name == "rs" || name == "resistance") {
            resistance = i;
        } else if (name == "x" || name == "xs" || name == "reactance") {
            reactance = i;
        } else if (name == "swr" || name == "vswr") {
            vswr = i;
        }
    }
    if (columns.frequency < 0)
        refuse(line, tr("the header names no frequency column"));
    if (s11Real >= 0 && s11Imaginary >= 0) {
        columns.kind = Columns::Kind::Reflection;
        columns.first = s11Real;
        columns.second = s11Imaginary;
    } else if (resistance >= 0 && reactance >= 0) {
        columns.kind = Columns::Kind::Impedance;
        columns.first = resistance;
        columns.second = reactance;
    } else if (vswr >= 0) {
        columns.first = vswr;
    } else {
        refuse(line, tr("the header names neither VSWR, nor R and X, nor S11 real and "
                        "imaginary"));
    }
    return columns;
}

// Frequencies without a unit: MHz where all are below 1000, Hz where all are 100 kHz or
// more read so; anything between could be either.
double unitOfUnnamed(int headerLine, std::pair<double, double> range) {
    if (range.second < 1000)
        return 1;
    if (range.first >= 1e5)
        return 1e-6;
    refuse(headerLine, tr("the frequency column names no unit (Hz, kHz, MHz or GHz) and its "
                          "values do not tell"));
}

} // namespace

MeasurementReading ReadMeasurementCsv(QByteArrayView content) {
    return readingOf([&]() -> MeasurementReading {
        int headerLine = 0;
        char separator = ',';
        Columns columns;
        std::size_t needed = 0;
        PointCollector points;
        forEachLine(content, [&](int line, std::string_view text) {
            if (text.find_first_not_of(" \t") == std::string_view::npos)
                return;
            if (headerLine == 0) {
                headerLine = line;
                separator = separatorOf(text);
                const std::vector<std::string_view> header = fieldsOf(text, separator);
                columns = columnsOf(line, header);
                needed = header.size();
                return;
            }
            const std::vector<std::string_view> fields = fieldsOf(text, separator);
            if (fields.size() > needed)
                refuse(line, separator == ','
                                 ? tr("more values than the header names: a decimal comma in "
                                      "a comma-separated file?")
                                 : tr("more values than the header names"));
            if (fields.size() < needed)
                refuse(line, tr("fewer values than the header names"));
            const bool decimalComma = separator != ',';
            const auto number = [&](int column) {
                return numberOn(line, fields[std::size_t(column)], decimalComma);
            };
            const double frequency = number(columns.frequency);
            switch (columns.kind) {
            case Columns::Kind::Reflection:
                points.addReflection(line, frequency,
                                     {number(columns.first), number(columns.second)});
                break;
            case Columns::Kind::Impedance:
                points.addImpedance(line, frequency,
                                    {number(columns.first), number(columns.second)});
                break;
            case Columns::Kind::Vswr:
                points.addVswr(line, frequency, number(columns.first));
                break;
            }
        });
        if (points.empty())
            refuse(0, tr("the file holds no measured points"));
        const double toMhz =
            columns.toMhz ? *columns.toMhz : unitOfUnnamed(headerLine, points.frequencyRange());
        return points.finish(toMhz);
    });
}

} // namespace drimvale
