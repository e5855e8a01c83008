// SPDX-License-Identifier: MIT
#include "application.h"

#include "message_boxes.h"
#include "pictures.h"

#include <QFont>
#include <QLibraryInfo>
#include <QLocale>

namespace drimvale {

namespace {

// Every window uses this font at 8 points; where it is missing, fontconfig's sans-serif
// stands in for it.
QFont windowFont() {
    QFont font(QStringLiteral("MS Sans Serif"), 8);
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
