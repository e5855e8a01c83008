// SPDX-License-Identifier: MIT
#include "command_line.h"

#include "drimvale_version.h"
#include "project_file.h"

#include <string_view>

namespace drimvale {

namespace {

constexpr const char* HelpText =
    "Usage: drimvale [--help | --version | FILE.drimvale]\n"
    "The design calculator for EH antennas: opens the main window, into which the design\n"
    "values are typed (see drimvale(1)), or the project FILE.drimvale in it.\n"
    "drimvale-calc calculates from the command line.\n"
    "\n"
    "Options:\n"
    "  -h, --help     Shows this help.\n"
    "  -v, --version  Shows the version.\n";

// A project's name: its suffix after a dot.
bool isProjectFile(std::string_view argument) {
    const std::string_view suffix = ProjectFileSuffix;
    return !argument.starts_with('-') && argument.ends_with(suffix) &&
           argument.substr(0, argument.size() - suffix.size()).ends_with('.');
}

} // namespace

// C's streams, not iostreams: initialising those would add to every start-up's memory.
std::optional<int> AnswerCommandLine(int argc, const char* const* argv, std::FILE* out,
                                     std::FILE* err) {
    bool help = false, version = false, project = false;
    for (int i = 1; i < argc; ++i) {
        const std::string_view argument = argv[i];
        if (argument == "--help" || argument == "-h") {
            help = true;
        } else if (argument == "--version" || argument == "-v") {
            version = true;
        } else if (isProjectFile(argument) && !project) {
            project = true;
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

const char* ProjectFileArgument(int argc, const char* const* argv) {
    for (int i = 1; i < argc; ++i)
        if (isProjectFile(argv[i]))
            return argv[i];
    return nullptr;
}

} // namespace drimvale
