// drimvale-calc: the design calculation from the command line.
#include "calc_cli.h"
#include "cli_text.h"
#include "file_names.h"

#include <QCoreApplication>

#include <csignal>
#include <iostream>

int main(int argc, char** argv) {
    // Past a file-size limit a write fails, and the tool says so, rather than the signal
    // ending it with a cut-off file.
    std::signal(SIGXFSZ, SIG_IGN);
    QCoreApplication application(argc, argv);
    drimvale::cli::InstallTranslations(application);
    // The arguments as given: a file name need not be UTF-8.
    QStringList arguments;
    for (int i = 0; i < argc; ++i)
        arguments << drimvale::FromSystemBytes(argv[i]);
    return drimvale::RunCalcCli(arguments, std::cout, std::cerr, std::cin);
}
