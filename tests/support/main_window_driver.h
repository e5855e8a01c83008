// SPDX-License-Identifier: MIT
// Drives the program's main window the way a user does, for the tests.
#pragma once

#include "design_model.h"

#include <QStringList>
#include <QTemporaryDir>

#include <memory>

class QLineEdit;

namespace drimvale {
class AntennaWindow;
class Forms;
class RichTextPane;
} // namespace drimvale

namespace drimvale::testing {

// The program as the window tests run it: a temporary current directory with a help
// document (so start-up shows no message) and the Russian locale, once per test case; the
// three windows, the main one shown, for each test.
class ProgramFixture {
public:
    ProgramFixture();
    ~ProgramFixture();
    // Makes the folder the current directory and sets the locale; in initTestCase.
    bool prepare();
    // Creates the windows and shows the main one; in init.
    bool start();
    // Closes them; in cleanup.
    void stop();
    QString path(const QString& name) const { return folder_.filePath(name); }

private:
    QTemporaryDir folder_;
    std::unique_ptr<Forms> forms_;
};

QLineEdit* Field(const char* name);
RichTextPane* Pane();
// The report pane's lines.
QStringList Report();
// Types the design into the eight fields ("." as separator).
void Fill(const DesignInputs& inputs);
void ClickCalculate();
// The antenna window, once the program has made it; none before.
AntennaWindow* FoundAntennaWindow();

} // namespace drimvale::testing
