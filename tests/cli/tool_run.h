// SPDX-License-Identifier: MIT
// drimvale-calc run in the test's own process, its streams caught.
#pragma once

#include "calc_cli.h"

#include <QString>
#include <QStringList>

#include <sstream>
#include <string>

namespace drimvale::testing {

// The streams as the tool wrote them, byte for byte: for tests of bytes that are not UTF-8.
struct CaughtBytes {
    int status = -1;
    std::string out, err;
    QStringList lines() const {
        return QString::fromStdString(out).split('\n', Qt::SkipEmptyParts);
    }
};

inline CaughtBytes runCatchingBytes(const QStringList& arguments, const std::string& input = {},
                                    bool errIsTerminal = false) {
    std::ostringstream out, err;
    std::istringstream in(input);
    CaughtBytes result;
    result.status =
        RunCalcCli(QStringList{"drimvale-calc"} + arguments, out, err, in, errIsTerminal);
    result.out = out.str();
    result.err = err.str();
    return result;
}

struct Run {
    int status = -1;
    QString out, err;
};

inline Run run(const QStringList& arguments, const std::string& input = {},
               bool errIsTerminal = false) {
    const CaughtBytes caught = runCatchingBytes(arguments, input, errIsTerminal);
    return {caught.status, QString::fromStdString(caught.out), QString::fromStdString(caught.err)};
}

} // namespace drimvale::testing
