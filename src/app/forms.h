// SPDX-License-Identifier: MIT
// The program's three windows, one of each, alive from start-up to the end of the run.
#pragma once

#include <memory>

namespace drimvale {

class TForm1;
class TForm2;
class TForm3;

extern TForm1* Form1; // the main window
extern TForm2* Form2; // the about window
extern TForm3* Form3; // the help window

// Creates the windows in start-up order, hidden: Form1, Form2, then Form3, whose creation
// loads the help document. Owns them; they go when it goes.
class Forms {
public:
    Forms();
    ~Forms();
    Forms(const Forms&) = delete;
    Forms& operator=(const Forms&) = delete;

private:
    std::unique_ptr<TForm1> main_;
    std::unique_ptr<TForm2> about_;
    std::unique_ptr<TForm3> help_;
};

} // namespace drimvale
