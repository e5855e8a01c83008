// drimvale-calc: the design calculation from the command line.
#include "calc_cli.h"

#include <QCoreApplication>

#include <csignal>
#include <iostream>

int main(int argc, char** argv) {
    // Past a file-size limit a write fails, and the tool says so, rather than the signal
    // ending it with a cut-off file.
    std::signal(SIGXFSZ, SIG_IGN);
    QCoreApplication application(argc, argv);
    return drimvale::RunCalcCli(QCoreApplication::arguments(), std::cout, std::cerr, std::cin);
}
