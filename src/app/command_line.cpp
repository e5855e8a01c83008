// SPDX-License-Identifier: MIT
#include "command_line.h"

#include "drimvale_version.h"

#include <string_view>

namespace drimvale {

namespace {

constexpr std::string_view HelpText =
    "Usage: drimvale [--help | --version]\n"
    "The design calculator for EH antennas: opens the main window, into which the design\n"
    "values are typed (see drimvale(1)). drimvale-calc calculates from the command line.\n"
    "\n"
    "Options:\n"
    "  -h, --help     Shows this help.\n"
    "  -v, --version  Shows the version.\n";

} // namespace

std::optional<int> AnswerCommandLine(int argc, const char* const* argv, std::ostream& out,
                                     std::ostream& err) {
    bool help = false, version = false;
    for (int i = 1; i < argc; ++i) {
        const std::string_view argument = argv[i];
        if (argument == "--help" || argument == "-h") {
            help = true;
        } else if (argument == "--version" || argument == "-v") {
            version = true;
        } else {
            err << "drimvale: "
                << (argument.starts_with('-') ? "unknown option" : "unexpected argument") << " '"
                << argument << "'; try 'drimvale --help'.\n";
            return CommandLineUsageStatus;
        }
    }
    if (help)
        out << HelpText;
    else if (version)
        out << "drimvale " DRIMVALE_VERSION "\n";
    else
        return std::nullopt;
    return 0;
}

} // namespace drimvale
