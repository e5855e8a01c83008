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
    auto* own = new QTranslator(&application);
    if (own->load(QLocale(), "drimvale-calc", "_", ":/translations"))
        QCoreApplication::installTranslator(own);
}

} // namespace drimvale::cli
