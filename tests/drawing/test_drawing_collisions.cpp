// SPDX-License-Identifier: MIT
// Every label of the drawing readable: no two labels overlap, none crosses a line, an
// arrowhead or the antenna, over designs from the smallest the model completes to the largest
// and frames from a narrow window pane to a page.
#include "antenna_drawing.h"
#include "drawing_collisions.h"
#include "examples.h"
#include "workshop_figures.h"

#include <QFont>
#include <QFontMetricsF>
#include <QGuiApplication>
#include <QImage>
#include <QTest>

using namespace drimvale;

namespace {

// Example B's antenna tuned to `mhz`: cylinders and coil scaled with the wavelength.
DesignInputs scaledB(double mhz) {
    const double k = examples::B.Frequency / mhz;
    DesignInputs inputs = examples::B;
    inputs.Frequency = mhz;
    inputs.MeasuredBandwidth = 0;
    inputs.CylinderDiameter *= k;
    inputs.TurnDiameter *= k;
    return inputs;
}

DesignInputs withLengthRatio(double ratio) {
    DesignInputs inputs = examples::B;
    inputs.LengthRatio = ratio;
    return inputs;
}

// A frame of `size` on a device of `dpi` dots per inch, for text in `font`; of the smallest
// size a drawing is promised where `size` is empty.
DrawingFrame frameOf(QSizeF size, int dpi, const QFont& font) {
    QImage device(1, 1, QImage::Format_ARGB32);
    device.setDotsPerMeterX(qRound(dpi / 0.0254));
    device.setDotsPerMeterY(qRound(dpi / 0.0254));
    DrawingFrame frame = FrameOn(device, QRectF(), font);
    frame.area.setSize(size.isEmpty() ? SmallestDrawingFrame * frame.textHeight : size);
    return frame;
}

} // namespace

Q_DECLARE_METATYPE(DesignInputs)
Q_DECLARE_METATYPE(DrawingFrame)

class TestDrawingCollisions : public QObject {
    Q_OBJECT

private slots:
    void noLabelMeetsAnything_data() {
        QTest::addColumn<DesignInputs>("inputs");
        QTest::addColumn<DrawingFrame>("frame");
        struct Named {
            const char* name;
            DesignInputs inputs;
        };
        const Named designs[] = {
            {"A", examples::A},
            {"B", examples::B},
            {"1.8 MHz", scaledB(1.8)},
            {"3.6 MHz", scaledB(3.6)},
            {"7.1 MHz", scaledB(7.1)},
            {"28.5 MHz", scaledB(28.5)},
            {"54 MHz", scaledB(54)},
            {"28.5 MHz, thin wire", {28.5, 22, 4.5, 950, 0.45, 0.6, 18.5, 1.3}},
            {"length ratio 1", withLengthRatio(1)},
            {"length ratio 5", withLengthRatio(5)},
            {"length ratio 10", withLengthRatio(10)},
            {"coil far longer than the cylinders", {7.1, 1, 1, 0, 0.1, 100, 1, 3}},
            {"smallest", {1e5, 40, 2.5, 180, 1.5, 2, 40, 2}},
            {"largest", {1e-3, 40, 2.5, 1e-9, 1.5, 2, 40, 2}},
        };
        // Frames as the window's pane has them at the smallest size a drawing is promised
        // (also on a screen scaled to twice the size, in its device pixels) and at a common
        // size, and as an A4 page's
        // share at 1200 dots per inch with the sheet's 9-point text.
        const QFont window = QGuiApplication::font();
        QFont sheet("DejaVu Sans");
        sheet.setPointSizeF(9);
        const std::pair<const char*, DrawingFrame> frames[] = {
            {"smallest pane", frameOf({}, 96, window)},
            {"smallest pane at 2x", frameOf({}, 192, window)},
            {"common pane", frameOf(QSize(540, 420), 96, window)},
            {"page", frameOf(QSize(8500, 7000), 1200, sheet)},
        };
        for (const auto& [design, inputs] : designs)
            for (const auto& [where, frame] : frames)
                QTest::addRow("%s, %s", design, where) << inputs << frame;
    }
    void noLabelMeetsAnything() {
        QFETCH(DesignInputs, inputs);
        QFETCH(DrawingFrame, frame);
        const AntennaDrawingLayout layout = LayOutAntennaDrawing(
            inputs, examples::Calculated(inputs),
            fullwave::CoilToWindOf(inputs, examples::Calculated(inputs)), ",", frame);
        QVERIFY2(layout.unavailable.isEmpty(), qPrintable(layout.unavailable));
        QVERIFY(frame.area.contains(layout.bounds));
        const QStringList collisions = testing::DrawingCollisions(layout);
        QVERIFY2(collisions.isEmpty(), qPrintable(collisions.join('\n')));
    }

    // The checks above trust each label's box to hold its text: it does, in the fonts the
    // window and the sheet use, for figures and words, read across and upwards.
    void labelBoxHoldsItsText_data() {
        QTest::addColumn<QString>("family");
        QTest::newRow("the window's") << QGuiApplication::font().family();
        QTest::newRow("the sheet's") << QString("DejaVu Sans");
    }
    void labelBoxHoldsItsText() {
        QFETCH(QString, family);
        QImage image(2000, 2000, QImage::Format_ARGB32);
        const QFont font(family, 12);
        const QFontMetricsF metrics(font, &image);
        for (const QString& text : {QString("0000,5"), QString("Плоский вариант"),
                                    QString("ШЩЖЮФ ширина"), QString("22¾")})
            for (double angle : {0.0, -90.0}) {
                const PlacedText label{QPointF(1000, 1000), text,
                                       Qt::AlignHCenter | Qt::AlignBottom, angle};
                const QRectF box = LabelBox(label, metrics.height());
                // The painted text's tight bounds, turned as the painter turns it.
                QRectF ink = metrics.tightBoundingRect(text);
                ink.translate(-metrics.horizontalAdvance(text) / 2, -metrics.descent());
                ink = QTransform().rotate(angle).mapRect(ink).translated(label.at);
                QVERIFY2(box.contains(ink), qPrintable(text));
            }
    }

    // What a builder measures and winds: lengths to what a rule reads, turns to a quarter.
    void workshopFigures_data() {
        QTest::addColumn<double>("value");
        QTest::addColumn<QString>("length");
        QTest::addColumn<QString>("turns");
        QTest::newRow("over 20 mm") << 325.54 << "325,5"
                                    << "325½";
        QTest::newRow("rounds up to the half") << 120.26 << "120,5"
                                               << "120¼";
        QTest::newRow("whole") << 120.0 << "120"
                               << "120";
        QTest::newRow("up to a whole") << 45.76 << "46"
                                       << "45¾";
        QTest::newRow("20 mm and below") << 19.96 << "20"
                                         << "20";
        QTest::newRow("tenths") << 12.34 << "12,3"
                                << "12¼";
        QTest::newRow("below 1 mm") << 0.346 << "0,35"
                                    << "¼";
        QTest::newRow("under an eighth") << 0.1 << "0,1"
                                         << "0,10";
        QTest::newRow("large") << 1234567.3 << "1234567,5"
                               << "1234567¼";
    }
    void workshopFigures() {
        QFETCH(double, value);
        QFETCH(QString, length);
        QFETCH(QString, turns);
        QCOMPARE(QString::fromStdString(WorkshopLength(value, ",")), length);
        QCOMPARE(QString::fromStdString(WorkshopTurns(value, ",")), turns);
    }
};

int main(int argc, char** argv) {
    QGuiApplication application(argc, argv);
    TestDrawingCollisions test;
    return QTest::qExec(&test, argc, argv);
}

#include "test_drawing_collisions.moc"
