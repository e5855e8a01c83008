// SPDX-License-Identifier: MIT
// The application object: Qt's, with one safety net for exceptions.
#pragma once

#include <QApplication>
#include <QTranslator>

class QLocale;

namespace drimvale {

class Application : public QApplication {
    Q_OBJECT

public:
    Application(int& argc, char** argv);

    // An exception that escapes an event handler is shown in the error box and the loop goes
    // on. Handlers connected through Guarded() catch their own; this catches the rest.
    bool notify(QObject* receiver, QEvent* event) override;

private:
    QTranslator qtTranslations_;
};

// Installs Qt's own translations for `locale` (the standard dialogs' and the context menus'
// texts) from `folder`. Without a translation for that language nothing is installed and
// false is returned: Qt's texts stay English and the program's own texts never change.
bool InstallQtTranslations(QTranslator& translator, const QLocale& locale, const QString& folder);

} // namespace drimvale
