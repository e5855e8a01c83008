// Drives the program's main window the way a user does, for the tests.
#pragma once

#include "design_model.h"

#include <QStringList>

class QLineEdit;

namespace drimvale {
class ReportPane;
}

namespace drimvale::testing {

// The eight fields in the order the calculate command reads them.
extern const char* const FieldReadOrder[8];

QLineEdit* Field(const char* name);
ReportPane* Pane();
// The report pane's lines.
QStringList Report();
// Types the design into the eight fields ("." as separator) and clicks Calculate.
void Fill(const DesignInputs& inputs);
void ClickCalculate();

} // namespace drimvale::testing
