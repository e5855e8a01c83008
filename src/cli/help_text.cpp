// SPDX-License-Identifier: MIT
#include "help_text.h"

#include "cli_text.h"
#include "coil_to_wind.h"
#include "design_analysis.h"
#include "design_inputs.h"
#include "fullwave_check.h"
#include "measurement_analysis.h"

#include <string_view>
#include <vector>

namespace drimvale::cli {

namespace {

constexpr std::size_t Columns = 79;

// `words` joined by ", ", wrapped to the columns, every line indented by two blanks.
std::string wrappedList(const std::vector<std::string>& words) {
    std::string wrapped, line = " ";
    for (std::size_t i = 0; i < words.size(); ++i) {
        const std::string word = words[i] + (i + 1 < words.size() ? "," : "");
        if (line.size() > 1 && line.size() + word.size() + 1 > Columns) {
            wrapped += line;
            wrapped += '\n';
            line.resize(1);
        }
        line += ' ';
        line += word;
    }
    wrapped += line;
    wrapped += '\n';
    return wrapped;
}

// Every exported figure of `table` by name, with its unit.
template <typename Table> void appendNames(std::vector<std::string>& names, const Table& table) {
    for (const auto& row : table)
        if (row.exported)
            names.push_back(std::string(row.name) + (*row.unit ? std::string(" ") + row.unit : ""));
}

} // namespace

std::string HelpDescription() {
    return DrimvaleCalc::tr(
               "Calculates an EH antenna design as the Drimvale window does: the same model,\n"
               "number reading and report. Values are read with \".\" or \",\" as the decimal\n"
               "separator. Every input is required but --measured-bandwidth, unless --project\n"
               "gives them.")
        .toStdString();
}

std::string HelpEpilogue() {
    // Appended piece by piece, as a string-literal sum draws a false -Wrestrict from GCC 12.
    std::string text = "\n";
    text += DrimvaleCalc::tr("Output fields of csv and json, in their stored units (the report "
                             "shows\nlengths in mm where these hold cm, e.g. TotalLength):")
                .toStdString();
    text += '\n';
    std::vector<std::string> fields, analysis, measured, fullwave, coil;
    appendNames(fields, DesignInputTable);
    appendNames(fields, DesignResultFields);
    fields.push_back(
        DrimvaleCalc::tr("error (why a design could not be read or calculated)").toStdString());
    appendNames(analysis, DesignAnalysisFields);
    appendNames(measured, MeasurementAnalysisFields);
    appendNames(fullwave, fullwave::FullwaveFields);
    appendNames(fullwave, fullwave::FeedLineFields);
    fullwave.push_back(
        DrimvaleCalc::tr("FullwaveError (why the full-wave check failed)").toStdString());
    appendNames(coil, fullwave::CoilToWindFields);
    coil.push_back(DrimvaleCalc::tr("CoilToWindSource (fullwave or model)").toStdString());
    text += wrappedList(fields);
    text += DrimvaleCalc::tr("With --analysis, after the results (empty or null where not "
                             "available):")
                .toStdString() +
            "\n";
    text += wrappedList(analysis);
    text += DrimvaleCalc::tr("With --measurement, after those:").toStdString() + "\n";
    text += wrappedList(measured);
    text += DrimvaleCalc::tr("With --fullwave, after those:").toStdString() + "\n";
    text += wrappedList(fullwave);
    text += DrimvaleCalc::tr("Then the coil to wind, to the quarter turn: with --fullwave the one "
                             "that\nresonates at the design frequency by the check, without it "
                             "(or where the check\nfailed) the model's, unverified:")
                .toStdString() +
            "\n";
    text += wrappedList(coil);
    text += '\n';
    text += DrimvaleCalc::tr("Examples:").toStdString();
    text += "\n"
            "  drimvale-calc --frequency 14.2 --cylinder-diameter 40 --length-ratio 2.5 \\\n"
            "    --wire-diameter 1.5 --winding-pitch 2 --turn-diameter 40 \\\n"
            "    --capacitive-factor 2 --measured-bandwidth 180 --analysis\n"
            "  drimvale-calc ... --sweep frequency=7:7.2:0.05 --format csv > sweep.csv\n"
            "  drimvale-calc --batch designs.csv --format json\n"
            "  drimvale-calc ... --fullwave --ground perfect --height 5\n"
            "  drimvale-calc --project eh40.drimvale --measurement eh40.s1p\n"
            "\n";
    text +=
        DrimvaleCalc::tr("Exit status: 0 success; 1 a model fault or a failed full-wave check of "
                         "a single\ndesign, or an output that could not be written; 2 a usage "
                         "error or a value that\ncannot be read; 3 --fullwave without the "
                         "NEC-2 engine nec2c (everything else is\nwritten). The environment "
                         "variable DRIMVALE_NEC2C names another engine program.")
            .toStdString() +
        "\n";
    return text;
}

} // namespace drimvale::cli
