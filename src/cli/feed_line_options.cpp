// SPDX-License-Identifier: MIT
#include "feed_line_options.h"

#include "cli_text.h"
#include "cli_values.h"

#include <QCommandLineParser>
#include <QStringList>

#include <cmath>

namespace drimvale::cli {

namespace {

const char* const LengthOption = "feed-line";
const char* const EndOption = "feed-line-end";
const char* const DiameterOption = "feed-line-diameter";
const char* const ChokeOption = "choke";

std::string optionName(const char* option) {
    return std::string("--") + option;
}

// "R" or "R,X" in ohms; a decimal comma only where the reactance is absent.
void readChoke(const QString& text, fullwave::FeedLine& line) {
    const QStringList parts = text.split(u',');
    if (parts.size() == 2) {
        line.chokeOhm = ReadInputValue(parts[0].toStdString(), optionName(ChokeOption));
        line.chokeReactanceOhm = ReadInputValue(parts[1].toStdString(), optionName(ChokeOption));
    } else {
        line.chokeOhm = ReadInputValue(text.toStdString(), optionName(ChokeOption));
        line.chokeReactanceOhm = 0;
    }
    if (!(line.chokeOhm >= 0) || !std::isfinite(line.chokeOhm) ||
        !std::isfinite(line.chokeReactanceOhm))
        throw UsageError(DrimvaleCalc::tr("--choke is %1: must be a resistance of 0 ohm or more, "
                                          "with a reactance after a comma if any")
                             .arg(text)
                             .toStdString());
}

} // namespace

QList<QCommandLineOption> FeedLineOptions() {
    return {
        QCommandLineOption{
            LengthOption,
            DrimvaleCalc::tr("With --fullwave or --nec, the feed line: the outside of the "
                             "coax's braid joined to the lower cylinder and hanging down the "
                             "axis for this length, m (default 0: none)."),
            "m"},
        QCommandLineOption{EndOption,
                           DrimvaleCalc::tr("The feed line's end: free (hanging free, the "
                                            "default) or ground (run down to the ground, "
                                            "whose height then sets its length)."),
                           "end"},
        QCommandLineOption{DiameterOption,
                           DrimvaleCalc::tr("The feed line's outer diameter, mm (default 5)."),
                           "mm"},
        QCommandLineOption{ChokeOption,
                           DrimvaleCalc::tr("A choke at the feed line's top: its resistance at "
                                            "the design frequency, ohm, or R,X (default none)."),
                           "ohm"},
    };
}

void ReadFeedLine(const QCommandLineParser& parser, bool used, fullwave::Surroundings& where) {
    fullwave::FeedLine& line = where.feedLine;
    const bool given = parser.isSet(LengthOption) || parser.isSet(EndOption) ||
                       parser.isSet(DiameterOption) || parser.isSet(ChokeOption);
    if (given && !used)
        throw UsageError(DrimvaleCalc::tr("--feed-line, --feed-line-end, --feed-line-diameter "
                                          "and --choke go with --fullwave or --nec")
                             .toStdString());
    if (parser.isSet(LengthOption)) {
        line.lengthM =
            ReadInputValue(parser.value(LengthOption).toStdString(), optionName(LengthOption));
        if (!(line.lengthM >= 0) || !std::isfinite(line.lengthM))
            throw UsageError(DrimvaleCalc::tr("--feed-line is %1: must be 0 m or more")
                                 .arg(parser.value(LengthOption))
                                 .toStdString());
    }
    if (parser.isSet(EndOption)) {
        const QString end = parser.value(EndOption);
        if (end == QLatin1String("free"))
            line.end = fullwave::FeedLineEnd::Free;
        else if (end == QLatin1String("ground"))
            line.end = fullwave::FeedLineEnd::Ground;
        else
            throw UsageError(
                DrimvaleCalc::tr("--feed-line-end must be free or ground").toStdString());
        if (line.end == fullwave::FeedLineEnd::Ground &&
            where.ground == fullwave::Ground::FreeSpace)
            throw UsageError(
                DrimvaleCalc::tr("--feed-line-end ground needs --ground perfect or average")
                    .toStdString());
    }
    if (parser.isSet(DiameterOption)) {
        line.diameterMm =
            ReadInputValue(parser.value(DiameterOption).toStdString(), optionName(DiameterOption));
        if (!(line.diameterMm > 0) || !std::isfinite(line.diameterMm))
            throw UsageError(DrimvaleCalc::tr("--feed-line-diameter is %1: must be a positive "
                                              "number of millimetres")
                                 .arg(parser.value(DiameterOption))
                                 .toStdString());
    }
    if (parser.isSet(ChokeOption))
        readChoke(parser.value(ChokeOption), line);
}

} // namespace drimvale::cli
