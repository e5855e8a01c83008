// SPDX-License-Identifier: MIT
// The design sheet written as PDF in memory: example B whole (the sheet, the wiring and the
// templates; the goal: under 200 ms), its templates alone, and a cylinder of 200 mm by a metre
// whose development alone takes 20 pages; example B's drawing alone as SVG; and the drawing
// laid out for the antenna window's pane at a common size and at its smallest, as every
// repaint lays it out. Fonts and Qt's PDF writer are warmed up first, as a window or the tool
// has them after its first sheet.
//
//   bench_sheet [RUNS]   (default 30)
#include "antenna_drawing.h"
#include "bench_util.h"
#include "design_sheet.h"
#include "examples.h"
#include "sheet_fixture.h"

#include <QGuiApplication>
#include <QImage>

#include <cstdio>
#include <cstdlib>

using namespace drimvale;

int main(int argc, char** argv) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication application(argc, argv);
    const int runs = argc > 1 ? std::atoi(argv[1]) : 30;
    const SheetDesign b = testing::CalculatedSheet(examples::B);
    const SheetDesign large = testing::CalculatedSheet({3.6, 200, 5, 0, 2, 4, 200, 2});
    const QPageLayout a4(QPageSize(QPageSize::A4), QPageLayout::Portrait, QMarginsF());

    qsizetype bytes = 0;
    bench::medianMilliseconds("example B, whole sheet with templates", runs,
                              [&] { bytes = SheetPdf(b).size(); });
    std::printf("%-48s %lld bytes\n", "", static_cast<long long>(bytes));
    bench::medianMilliseconds("example B, templates only", runs,
                              [&] { bytes = SheetPdf(b, a4, SheetPages::TemplatesOnly).size(); });
    bench::medianMilliseconds("200 mm x 1 m cylinders, whole sheet", runs,
                              [&] { bytes = SheetPdf(large).size(); });
    std::printf("%-48s %lld bytes\n", "", static_cast<long long>(bytes));
    bench::medianMilliseconds("example B, drawing as SVG", runs, [&] { (void)DrawingSvg(b); });

    const QImage screen(1, 1, QImage::Format_ARGB32);
    for (const QSize pane : {QSize(540, 420), QSize(380, 280)}) {
        const DrawingFrame frame =
            FrameOn(screen, QRectF(QPointF(), pane), QGuiApplication::font());
        const QByteArray what = QStringLiteral("window drawing laid out, %1 x %2 pane")
                                    .arg(pane.width())
                                    .arg(pane.height())
                                    .toUtf8();
        bench::medianMilliseconds(what.constData(), 200, [&] {
            (void)LayOutAntennaDrawing(b.inputs, b.results, SheetCoilToWind(b), b.decimalSeparator,
                                       frame);
        });
    }
    return 0;
}
