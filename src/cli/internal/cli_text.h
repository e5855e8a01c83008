// SPDX-License-Identifier: MIT
// The tool's words in the user's language: English as written in the code, or their
// translation from the tool's translation file (context DrimvaleCalc) under another
// language. The model's fault messages and the report are the program's own texts and are
// never translated.
#pragma once

#include <QCoreApplication>
#include <QString>

#include <string>

namespace drimvale::cli {

class DrimvaleCalc {
    Q_DECLARE_TR_FUNCTIONS(DrimvaleCalc)
};

// Installs the translations of the tool's words and of Qt's own ("Unknown option") for the
// user's language; English stays where there are none.
void InstallTranslations(QCoreApplication& application);

} // namespace drimvale::cli
