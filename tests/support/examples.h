// SPDX-License-Identifier: MIT
// The two worked designs every layer is checked against.
#pragma once

#include "design_model.h"

#include <QByteArray>
#include <QString>
#include <QStringList>

namespace drimvale::examples {

// A first design, nothing measured yet.
inline const DesignInputs A{7.1, 50, 3, 0, 1, 2, 50, 3};
// A built antenna with a measured bandwidth.
inline const DesignInputs B{14.2, 40, 2.5, 180, 1.5, 2, 40, 2};

// What the model makes of a design it completes.
inline DesignResults Calculated(const DesignInputs& inputs) {
    DesignResults results;
    CalculateDesign(inputs, results);
    return results;
}

// The expected report of an example, line by line, as the Russian locale shows it.
QStringList expectedReport(const QString& example);

// The bytes a saved report of the example must have: Windows-1251, CR LF (made apart from
// the program, with iconv).
QByteArray expectedSavedReport(const QString& example);

// drimvale-calc's options that give the design `inputs`, every input named.
QStringList calcOptions(const DesignInputs& inputs);

} // namespace drimvale::examples
