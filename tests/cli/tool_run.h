// SPDX-License-Identifier: MIT
// drimvale-calc run in the test's own process, its streams caught.
#pragma once

#include "calc_cli.h"

#include <QString>
#include <QStringList>

#include <sstream>
#include <string>

namespace drimvale::testing {

struct Run {
    int status = -1;
    QString out, err;
};

inline Run run(const QStringList& arguments, const std::string& input = {},
               bool errIsTerminal = false) {
    std::ostringstream out, err;
    std::istringstream in(input);
    Run result;
    result.status =
        RunCalcCli(QStringList{"drimvale-calc"} + arguments, out, err, in, errIsTerminal);
    result.out = QString::fromStdString(out.str());
    result.err = QString::fromStdString(err.str());
    return result;
}

} // namespace drimvale::testing
