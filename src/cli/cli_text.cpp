// SPDX-License-Identifier: MIT
#include "cli_text.h"

#include <QLibraryInfo>
#include <QLocale>
#include <QTranslator>

namespace drimvale::cli {

void InstallTranslations(QCoreApplication& application) {
    // The translators live as long as the application, which owns them.
    auto* qt = new QTranslator(&application);
    if (qt->load(QLocale(), "qtbase", "_", QLibraryInfo::path(QLibraryInfo::TranslationsPath)))
        QCoreApplication::installTranslator(qt);
    // The tool's own messages, and the measurement readers' reasons and the analyser's
    // messages, which their libraries keep.
    for (const char* name : {"drimvale-calc", "drimvale-measurement", "drimvale-analyser"}) {
        auto* own = new QTranslator(&application);
        if (own->load(QLocale(), name, "_", ":/translations"))
            QCoreApplication::installTranslator(own);
    }
}

} // namespace drimvale::cli
