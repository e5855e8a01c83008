// SPDX-License-Identifier: MIT
// Example B's design sheet written whole as a PDF (the goal: under 200 ms), its drawing alone
// as SVG, and the drawing laid out for the antenna window's pane at a common size and at its
// smallest, as every repaint lays it out. Prints figures.
#include "antenna_drawing.h"
#include "bench_util.h"
#include "design_sheet.h"

#include <QFont>
#include <QGuiApplication>
#include <QImage>

int main(int argc, char** argv) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication application(argc, argv);
    using namespace drimvale;
    SheetDesign b{{14.2, 40, 2.5, 180, 1.5, 2, 40, 2}, {}, ",", BandwidthKind::Circuit};
    CalculateDesign(b.inputs, b.results);

    bench::medianMilliseconds("sheet of example B as PDF", 40, [&] { (void)SheetPdf(b); });
    bench::medianMilliseconds("drawing of example B as SVG", 40, [&] { (void)DrawingSvg(b); });
    const QImage screen(1, 1, QImage::Format_ARGB32);
    for (const QSize pane : {QSize(540, 420), QSize(380, 280)}) {
        const DrawingFrame frame =
            FrameOn(screen, QRectF(QPointF(), pane), QGuiApplication::font());
        const QByteArray what = QStringLiteral("window drawing laid out, %1 x %2 pane")
                                    .arg(pane.width())
                                    .arg(pane.height())
                                    .toUtf8();
        bench::medianMilliseconds(what.constData(), 200, [&] {
            (void)LayOutAntennaDrawing(b.inputs, b.results, ",", frame);
        });
    }
    return 0;
}
