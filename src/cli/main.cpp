// SPDX-License-Identifier: MIT
// drimvale-calc: the design calculation from the command line.
#include "calc_cli.h"
#include "cli_text.h"
#include "command.h"
#include "file_names.h"

#include <QCoreApplication>
#include <QGuiApplication>

#include <csignal>
#include <iostream>
#include <memory>

namespace {

// Painting needs a GUI platform; without a display Qt's offscreen one serves.
void chooseOffscreenWithoutDisplay() {
    if (qEnvironmentVariableIsEmpty("DISPLAY") && qEnvironmentVariableIsEmpty("WAYLAND_DISPLAY") &&
        !qEnvironmentVariableIsSet("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
}

} // namespace

int main(int argc, char** argv) {
    // Past a file-size limit a write fails, and the tool says so, rather than the signal
    // ending it with a cut-off file.
    std::signal(SIGXFSZ, SIG_IGN);
    // The arguments as given: a file name need not be UTF-8.
    QStringList arguments;
    for (int i = 0; i < argc; ++i)
        arguments << drimvale::FromSystemBytes(argv[i]);
    // The GUI application only for a sheet or a drawing: the core one starts faster.
    std::unique_ptr<QCoreApplication> application;
    if (drimvale::cli::MayPaint(arguments)) {
        chooseOffscreenWithoutDisplay();
        application = std::make_unique<QGuiApplication>(argc, argv);
    } else {
        application = std::make_unique<QCoreApplication>(argc, argv);
    }
    drimvale::cli::InstallTranslations(*application);
    return drimvale::RunCalcCli(arguments, std::cout, std::cerr, std::cin);
}
