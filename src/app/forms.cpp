// SPDX-License-Identifier: MIT
#include "forms.h"

#include "uHelp.h"
#include "uHelp2.h"
#include "uInterface.h"

namespace drimvale {

TForm1* Form1 = nullptr;
TForm2* Form2 = nullptr;
TForm3* Form3 = nullptr;

Forms::Forms() {
    main_ = std::make_unique<TForm1>();
    Form1 = main_.get();
    about_ = std::make_unique<TForm2>();
    Form2 = about_.get();
    help_ = std::make_unique<TForm3>();
    Form3 = help_.get();
    // Closing the main window ends the program, whichever of the others are open.
    Form2->setAttribute(Qt::WA_QuitOnClose, false);
    Form3->setAttribute(Qt::WA_QuitOnClose, false);
}

Forms::~Forms() {
    Form3 = nullptr;
    Form2 = nullptr;
    Form1 = nullptr;
}

} // namespace drimvale
