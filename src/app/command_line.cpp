// SPDX-License-Identifier: MIT
#include "command_line.h"

#include "drimvale_version.h"

#include <string_view>

namespace drimvale {

namespace {

constexpr const char* HelpText =
    "Usage: drimvale [--help | --version]\n"
    "The design calculator for EH antennas: opens the main window, into which the design\n"
    "values are typed (see drimvale(1)). drimvale-calc calculates from the command line.\n"
    "\n"
    "Options:\n"
    "  -h, --help     Shows this help.\n"
    "  -v, --version  Shows the version.\n";

} // namespace

// C's streams, not iostreams: initialising those would add to every start-up's memory.
std::optional<int> AnswerCommandLine(int argc, const char* const* argv, std::FILE* out,
                                     std::FILE* err) {
    bool help = false, version = false;
    for (int i = 1; i < argc; ++i) {
        const std::string_view argument = argv[i];
        if (argument == "--help" || argument == "-h") {
            help = true;
        } else if (argument == "--version" || argument == "-v") {
            version = true;
        } else {
            std::fprintf(err, "drimvale: %s '%s'; try 'drimvale --help'.\n",
                         argument.starts_with('-') ? "unknown option" : "unexpected argument",
                         argv[i]);
            return CommandLineUsageStatus;
        }
    }
    if (help)
        std::fputs(HelpText, out);
    else if (version)
        std::fputs("drimvale " DRIMVALE_VERSION "\n", out);
    else
        return std::nullopt;
    return 0;
}

} // namespace drimvale
