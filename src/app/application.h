// The application object: Qt's, with one safety net for exceptions.
#pragma once

#include <QApplication>

namespace drimvale {

class Application : public QApplication {
    Q_OBJECT

public:
    Application(int& argc, char** argv);

    // An exception that escapes an event handler is shown in the error box and the loop goes
    // on. Handlers connected through Guarded() catch their own; this catches the rest.
    bool notify(QObject* receiver, QEvent* event) override;
};

} // namespace drimvale
