// SPDX-License-Identifier: MIT
// What the tests of drimvale-calc's calls share: the program started in its own folder, the
// tool run in this process with its streams caught as bytes, and example A's options.
#pragma once

#include "examples.h"
#include "main_window_driver.h"
#include "tool_run.h"

#include <QObject>
#include <QStringList>

#include <string>

namespace drimvale::testing {

// Where the painting module is loaded from, by the tool run here and by those it starts.
inline void chooseModuleFolder(const QString& folder) {
    qputenv("DRIMVALE_CALC_MODULE_DIR", folder.toLocal8Bit());
}

// The base of each test class; its run, found before the namespace's, keeps the bytes.
class CalcCliTest : public QObject {
protected:
    using Run = CaughtBytes;

    static Run run(const QStringList& arguments, const std::string& input = {}) {
        return runCatchingBytes(arguments, input);
    }

    // Example A's options, without those named.
    static QStringList without(const QStringList& dropped) {
        QStringList options = examples::calcOptions(examples::A);
        for (const QString& option : dropped)
            options.remove(options.indexOf(option), 2);
        return options;
    }

    static QStringList exampleA() { return without({}); }

    // This build's painting module, and the program with its windows; in initTestCase.
    bool startProgram() {
        chooseModuleFolder(DRIMVALE_MODULE_BUILD_DIR);
        return program_.prepare() && program_.start();
    }

    ProgramFixture program_;
};

} // namespace drimvale::testing
