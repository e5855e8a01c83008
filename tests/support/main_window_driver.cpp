// SPDX-License-Identifier: MIT
#include "main_window_driver.h"

#include "antenna_window.h"
#include "design_inputs.h"
#include "files.h"
#include "forms.h"
#include "input_fields.h"
#include "rich_text_pane.h"
#include "uInterface.h"

#include <QApplication>
#include <QDir>
#include <QLineEdit>
#include <QLocale>
#include <QPushButton>
#include <QTest>

namespace drimvale::testing {

ProgramFixture::ProgramFixture() = default;
ProgramFixture::~ProgramFixture() = default;

bool ProgramFixture::prepare() {
    QLocale::setDefault(QLocale(QLocale::Russian, QLocale::Russia));
    return folder_.isValid() && WriteFile(path("help_eh.rtf"), "{\\rtf1 Help}") &&
           QDir::setCurrent(folder_.path());
}

bool ProgramFixture::start() {
    forms_ = std::make_unique<Forms>();
    Form1->show();
    return QTest::qWaitForWindowExposed(Form1);
}

void ProgramFixture::stop() {
    forms_.reset();
}

QLineEdit* Field(const char* name) {
    return Form1->findChild<QLineEdit*>(name);
}

RichTextPane* Pane() {
    return Form1->findChild<RichTextPane*>("RichEdit1");
}

QStringList Report() {
    return Pane()->lines();
}

void Fill(const DesignInputs& in) {
    for (const DesignInputDescription& input : DesignInputTable)
        Field(InputFieldOf(input.member).objectName)
            ->setText(QString::number(in.*input.member, 'g', QLocale::FloatingPointShortest));
}

void ClickCalculate() {
    QTest::mouseClick(Form1->findChild<QPushButton*>("BitBtn1"), Qt::LeftButton);
}

AntennaWindow* FoundAntennaWindow() {
    for (QWidget* widget : QApplication::topLevelWidgets())
        if (auto* window = qobject_cast<AntennaWindow*>(widget))
            return window;
    return nullptr;
}

} // namespace drimvale::testing
