// SPDX-License-Identifier: MIT
// drimvale-calc: the design calculation from the command line.
#include "calc_cli.h"
#include "cli_text.h"
#include "file_names.h"
#include "painting_module.h"
#include "painting_module_loader.h"

#include <QCoreApplication>

#include <cerrno>
#include <csignal>
#include <fcntl.h>
#include <iostream>
#include <memory>
#include <unistd.h>

namespace {

// The GUI application for a call that paints, from the painting module, loaded before any
// application object exists. Without the module the call runs on the core application: its
// other outputs are still written, and the pictures say why they are not.
std::unique_ptr<QCoreApplication> paintingApplication(int& argc, char** argv) {
    try {
        const auto& painting = drimvale::LoadedPaintingModule();
        return std::unique_ptr<QCoreApplication>(painting.createPaintingApplication(argc, argv));
    } catch (const drimvale::ModuleUnavailable&) {
        return nullptr;
    }
}

// A call started with standard output closed: a descriptor that takes no writing holds its
// place, so that no file the tool opens becomes its standard output, and every write to it
// fails (reported as closed).
void holdClosedStandardOutput() {
    if (::fcntl(STDOUT_FILENO, F_GETFD) >= 0 || errno != EBADF)
        return;
    const int placeholder = ::open("/dev/null", O_RDONLY);
    if (placeholder > STDOUT_FILENO) {
        ::dup2(placeholder, STDOUT_FILENO);
        ::close(placeholder);
    }
}

} // namespace

int main(int argc, char** argv) {
    holdClosedStandardOutput();
    // Past a file-size limit a write fails, and the tool says so, rather than the signal
    // ending it with a cut-off file.
    std::signal(SIGXFSZ, SIG_IGN);
    // A reader that goes away makes a write fail too: standard output reports "Broken pipe"
    // and the files asked for are still written.
    std::signal(SIGPIPE, SIG_IGN);
    // The arguments as given: a file name need not be UTF-8.
    QStringList arguments;
    for (int i = 0; i < argc; ++i)
        arguments << drimvale::FromSystemBytes(argv[i]);
    // Qt Gui only for a sheet or a drawing: the core application starts faster.
    std::unique_ptr<QCoreApplication> application;
    if (drimvale::CallPaints(arguments))
        application = paintingApplication(argc, argv);
    if (!application)
        application = std::make_unique<QCoreApplication>(argc, argv);
    drimvale::cli::InstallTranslations(*application);
    return drimvale::RunCalcCli(arguments, std::cout, std::cerr, std::cin, isatty(STDERR_FILENO));
}
