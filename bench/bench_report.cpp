// SPDX-License-Identifier: MIT
// Clearing the pane and writing the whole report into a shown pane, layout included.
#include "bench_util.h"
#include "examples.h"
#include "report_writer.h"

#include <QApplication>
#include <QLocale>
#include <QTest>

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    drimvale::RichTextPane pane;
    pane.resize(453, 474);
    pane.show();
    if (!QTest::qWaitForWindowExposed(&pane))
        return 1;

    const drimvale::DesignInputs& inputs = drimvale::examples::B;
    drimvale::DesignResults results;
    drimvale::CalculateDesign(inputs, results);
    const QString separator = QLocale().decimalPoint();

    std::printf("platform: %s\n", qPrintable(QGuiApplication::platformName()));
    drimvale::bench::medianMilliseconds("clear + write 38-line report + layout", 500, [&] {
        pane.clearText();
        drimvale::WriteReport(pane, inputs, results, separator);
        pane.document()->size(); // finishes the layout
    });
    drimvale::bench::medianMilliseconds("... and paint", 200, [&] {
        pane.clearText();
        drimvale::WriteReport(pane, inputs, results, separator);
        pane.viewport()->repaint();
    });
    return 0;
}
