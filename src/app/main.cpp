// SPDX-License-Identifier: MIT
// Drimvale: start-up, the event loop, and the end of the run with the main window.
#include "application.h"
#include "command_line.h"
#include "engine_signals.h"
#include "forms.h"
#include "message_boxes.h"
#include "uInterface.h"
#include "until_first_paint.h"
#include "window_placement.h"

#include <QFile>
#include <QTimer>

#include <csignal>
#include <cstdio>

int main(int argc, char** argv) {
    // --help and --version before the application, which needs a display.
    if (const auto status = drimvale::AnswerCommandLine(argc, argv, stdout, stderr))
        return *status;
    // Past a file-size limit a write fails, and the window says so, rather than the signal
    // ending the program.
    std::signal(SIGXFSZ, SIG_IGN);
    // Qt is handed the program's name alone: the only other argument it takes is a project.
    int qtArgc = argc > 0 ? 1 : 0;
    drimvale::Application app(qtArgc, argv);
    // The window's checks run engines; a signal that ends the program ends them too.
    const drimvale::fullwave::EngineSignalGuard engineSignals;
    drimvale::UntilFirstPaint untilFirstPaint(app);
    drimvale::Forms forms;
    drimvale::CentreOnDesktop(drimvale::Form1);
    drimvale::Form1->show();
    // Opened once the loop runs, so that a message about it shows over the window.
    if (const char* project = drimvale::ProjectFileArgument(argc, argv))
        QTimer::singleShot(0, drimvale::Form1,
                           drimvale::Guarded([file = QFile::decodeName(project)] {
                               drimvale::Form1->openProjectFile(file);
                           }));
    return app.exec();
}
