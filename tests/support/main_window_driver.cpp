#include "main_window_driver.h"

#include "files.h"
#include "forms.h"
#include "rich_text_pane.h"
#include "uInterface.h"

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

const char* const FieldReadOrder[8] = {"EC15", "EC16", "EC17", "EC33",
                                       "EC34", "EC36", "EC27", "ECoefficent"};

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
    const double values[] = {in.Frequency,         in.CylinderDiameter, in.LengthRatio,
                             in.WireDiameter,      in.WindingPitch,     in.TurnDiameter,
                             in.MeasuredBandwidth, in.CapacitiveFactor};
    for (std::size_t i = 0; i < std::size(FieldReadOrder); ++i)
        Field(FieldReadOrder[i])
            ->setText(QString::number(values[i], 'g', QLocale::FloatingPointShortest));
}

void ClickCalculate() {
    QTest::mouseClick(Form1->findChild<QPushButton*>("BitBtn1"), Qt::LeftButton);
}

} // namespace drimvale::testing
