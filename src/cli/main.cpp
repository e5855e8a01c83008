// drimvale-calc: the design calculation from the command line.
#include "calc_cli.h"

#include <QCoreApplication>

#include <iostream>

int main(int argc, char** argv) {
    QCoreApplication application(argc, argv);
    return drimvale::RunCalcCli(QCoreApplication::arguments(), std::cout, std::cerr, std::cin);
}
