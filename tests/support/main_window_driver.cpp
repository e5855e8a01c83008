#include "main_window_driver.h"

#include "forms.h"
#include "report_pane.h"
#include "uInterface.h"

#include <QLineEdit>
#include <QLocale>
#include <QPushButton>
#include <QTest>

namespace drimvale::testing {

const char* const FieldReadOrder[8] = {"EC15", "EC16", "EC17", "EC33",
                                       "EC34", "EC36", "EC27", "ECoefficent"};

QLineEdit* Field(const char* name) {
    return Form1->findChild<QLineEdit*>(name);
}

ReportPane* Pane() {
    return Form1->findChild<ReportPane*>("RichEdit1");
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
