// SPDX-License-Identifier: MIT
#include "application.h"

#include "message_boxes.h"
#include "pictures.h"

#include <QFont>
#include <QFontDatabase>
#include <QLibraryInfo>
#include <QLocale>

namespace drimvale {

namespace {

// Every window uses this font at 8 points. Where it is missing, DejaVu Sans stands in for it,
// asked for by name: a family the font database lacks sends Qt through fontconfig's whole
// list of fallbacks, again for each script its first texts meet.
QFont windowFont() {
    const QString specified = QStringLiteral("MS Sans Serif");
    const QString substitute = QStringLiteral("DejaVu Sans");
    const QStringList installed = QFontDatabase::families();
    QFont font(!installed.contains(specified) && installed.contains(substitute) ? substitute
                                                                                : specified,
               8);
    font.setStyleHint(QFont::SansSerif);
    return font;
}

} // namespace

Application::Application(int& argc, char** argv) : QApplication(argc, argv) {
    setFont(windowFont());
    setWindowIcon(ProgramIcon());
    InstallQtTranslations(qtTranslations_, QLocale(),
                          QLibraryInfo::path(QLibraryInfo::TranslationsPath));
}

bool InstallQtTranslations(QTranslator& translator, const QLocale& locale, const QString& folder) {
    // qtbase holds the texts of the widgets' context menus and of the standard dialogs.
    return translator.load(locale, QStringLiteral("qtbase"), QStringLiteral("_"), folder) &&
           QCoreApplication::installTranslator(&translator);
}

bool Application::notify(QObject* receiver, QEvent* event) {
    try {
        return QApplication::notify(receiver, event);
    } catch (...) {
        ReportException(std::current_exception());
        return false;
    }
}

} // namespace drimvale
