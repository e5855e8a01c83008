// SPDX-License-Identifier: MIT
#include "antenna_drawing.h"
#include "antenna_painter.h"
#include "design_verdict.h"
#include "examples.h"
#include "fullwave_fixture.h"
#include "number_format.h"
#include "response_plot.h"
#include "wound_coil.h"

#include <QFont>
#include <QImage>
#include <QPainter>
#include <QTest>

#include <algorithm>
#include <cmath>
#include <limits>
#include <numbers>

using namespace drimvale;

namespace {

// A design as the window holds it after the model completed it.
struct Design {
    DesignInputs inputs;
    DesignResults results;
};

} // namespace

Q_DECLARE_METATYPE(Design)

namespace {

Design calculated(const DesignInputs& inputs) {
    Design d{inputs, {}};
    CalculateDesign(d.inputs, d.results);
    return d;
}

// A frame like the window's: 96 dots per inch, 14-pixel text.
DrawingFrame frame(double width, double height) {
    return {QRectF(0, 0, width, height), 96 / 25.4, 14, {}};
}

// Where a polyline crosses `level` (y downwards, so "below" is greater y), by linear
// interpolation between its points.
QList<double> crossings(const QPolygonF& points, double level) {
    QList<double> xs;
    for (qsizetype i = 1; i < points.size(); ++i) {
        const QPointF a = points[i - 1], b = points[i];
        if ((a.y() - level) * (b.y() - level) < 0)
            xs << a.x() + (level - a.y()) / (b.y() - a.y()) * (b.x() - a.x());
    }
    return xs;
}

const ResponseCurve* curveOf(const ResponsePlotLayout& plot, ResponseCurveKind kind) {
    for (const ResponseCurve& c : plot.curves)
        if (c.kind == kind)
            return &c;
    return nullptr;
}

// Paints everything of a design on an image, as the window would.
QImage render(const Design& d, QSize size = {900, 700}) {
    QImage image(size, QImage::Format_ARGB32);
    image.fill(Qt::white);
    QPainter painter(&image);
    const QRectF left(0, 0, size.width() / 2.0, size.height());
    const QRectF right(size.width() / 2.0, 0, size.width() / 2.0, size.height());
    PaintAntennaDrawing(painter, LayOutAntennaDrawing(d.inputs, d.results,
                                                      fullwave::CoilToWindOf(d.inputs, d.results),
                                                      ",", FrameOn(image, left, painter.font())));
    const DesignAnalysis analysis = AnalyseDesign(d.inputs, d.results);
    PaintResponsePlot(painter, LayOutResponsePlot(d.inputs, d.results, analysis, ",",
                                                  FrameOn(image, right, painter.font())));
    return image;
}

} // namespace

class TestAntennaDrawing : public QObject {
    Q_OBJECT

private slots:
    void exampleBToScale() {
        const Design b = calculated(examples::B);
        const AntennaDrawingLayout layout = LayOutAntennaDrawing(
            b.inputs, b.results, fullwave::CoilToWindOf(b.inputs, b.results), ",", frame(900, 900));
        QVERIFY2(layout.unavailable.isEmpty(), qPrintable(layout.unavailable));
        QCOMPARE(layout.scale, layout.ratio * 96 / 25.4);
        // The coil to wind, without a check the model's 22.77 turns to the quarter: 22.75 at
        // the 2 mm pitch, the overall length the report's with that coil in place of its own.
        const double overallMm = b.results.TotalLength * 10 - b.results.CoilLength + 45.5;
        QCOMPARE(layout.overallLengthMm(), overallMm);
        const QLineF overall = layout.dimensions.front().line;
        QCOMPARE(overall.length() / layout.scale, overallMm);
        // Parts to scale, one cylinder diameter between them.
        QCOMPARE(layout.coil.height() / layout.scale, 45.5);
        QCOMPARE(layout.coil.width() / layout.scale, b.inputs.TurnDiameter);
        QCOMPARE(layout.lowerCylinder.width() / layout.scale, b.inputs.CylinderDiameter);
        QCOMPARE(layout.lowerCylinder.height() / layout.scale,
                 b.inputs.LengthRatio * b.inputs.CylinderDiameter);
        QCOMPARE((layout.coil.top() - layout.lowerCylinder.bottom()) / layout.scale,
                 b.inputs.CylinderDiameter);
        QCOMPARE((layout.lowerCylinder.top() - layout.upperCylinder.bottom()) / layout.scale,
                 b.inputs.CylinderDiameter);
        QCOMPARE(layout.leftArm.width() / layout.scale, b.results.ArmHorizontal * 10);
        QCOMPARE(layout.leftArm.height() / layout.scale, b.results.ArmVertical * 10);
        QCOMPARE((layout.rightArm.left() - layout.leftArm.right()) / layout.scale,
                 b.results.ArmSpacing * 10);
        // The largest scale of two digits that fits, stated; the drawing fills the pane in
        // one direction at least, to within a step of the scale and its labels' room.
        QCOMPARE(layout.scaleText,
                 "1:" + QString::number(1 / layout.ratio, 'g', 2).replace('.', ','));
        QVERIFY(layout.area.contains(layout.bounds));
        QVERIFY(std::max(layout.bounds.width() / layout.area.width(),
                         layout.bounds.height() / layout.area.height()) > 0.85);
        // 22 whole turns at a 2 mm pitch can be told apart.
        QCOMPARE(layout.coilStrokes.size(), std::size_t(22));
        QVERIFY(!layout.coilHatched);
        QCOMPARE(layout.scaleBar.length() / layout.scale,
                 std::round(layout.scaleBar.length() / layout.scale));

        // Every figure is the report's (example B's lines 9, 21, 3, 16, 36 to 38), rounded by
        // hand to 0.5 mm; the turns to a quarter.
        QStringList labels;
        for (const Dimension& d : layout.dimensions)
            labels << d.label.text;
        QCOMPARE(layout.dimensions.front().label.text, QString("325,5"));
        for (const char* figure : {"325,5", "45,5", "40", "100", "125,5"})
            QVERIFY2(labels.contains(figure), qPrintable(labels.join(' ')));
        QStringList texts;
        for (const PlacedText& text : layout.texts)
            texts << text.text;
        QVERIFY2(texts.contains("Катушка настройки: витков 22¾, шаг 2 мм"),
                 qPrintable(texts.join('\n')));
        QVERIFY2(texts.join(' ').contains(
                     "Фазирующая катушка (на цилиндре): витков 2¾, длина провода 352 мм"),
                 qPrintable(texts.join('\n')));
    }

    // With a check's coil for resonance, 29.19 turns: drawn, measured and labelled as the
    // 29¼ turns to wind, 58.5 mm at the 2 mm pitch, the antenna 13 mm longer than the report's.
    void checkedCoilDrawn() {
        const Design b = calculated(examples::B);
        fullwave::CompletedCheck check = testing::SeriesRcCheck(14.2, 2.75, 0.026);
        check.figures.FullwaveTurnsForResonance = 29.19;
        check.figures.FullwaveInductanceForResonance = 17.6;
        const AntennaDrawingLayout layout = LayOutAntennaDrawing(
            b.inputs, b.results, fullwave::CoilToWindOf(b.inputs, b.results, &check), ",",
            frame(900, 900));
        QVERIFY2(layout.unavailable.isEmpty(), qPrintable(layout.unavailable));
        QCOMPARE(layout.coil.height() / layout.scale, 58.5);
        QCOMPARE(layout.overallLengthMm(),
                 b.results.TotalLength * 10 - b.results.CoilLength + 58.5);
        QStringList labels;
        for (const PlacedText& label : DrawingLabels(layout))
            labels << label.text;
        QVERIFY2(labels.contains("58,5") && labels.contains("338,5") && !labels.contains("45,5") &&
                     labels.contains("Катушка настройки: витков 29¼, шаг 2 мм"),
                 qPrintable(labels.join('\n')));
    }

    void coilTooFineIsHatched() {
        const Design b = calculated(examples::B);
        // Half the room: 1:5, where 2 mm turns come 0.4 mm apart.
        const AntennaDrawingLayout layout = LayOutAntennaDrawing(
            b.inputs, b.results, fullwave::CoilToWindOf(b.inputs, b.results), ",", frame(300, 300));
        QVERIFY2(layout.unavailable.isEmpty(), qPrintable(layout.unavailable));
        QVERIFY(layout.ratio < 0.5);
        QVERIFY(layout.coilHatched);
        for (const QLineF& stroke : layout.coilStrokes) {
            QVERIFY(layout.coil.adjusted(-1e-9, -1e-9, 1e-9, 1e-9).contains(stroke.p1()));
            QVERIFY(layout.coil.adjusted(-1e-9, -1e-9, 1e-9, 1e-9).contains(stroke.p2()));
        }
    }

    void commaAndPointLocales() {
        const Design b = calculated(examples::B);
        const AntennaDrawingLayout layout = LayOutAntennaDrawing(
            b.inputs, b.results, fullwave::CoilToWindOf(b.inputs, b.results), ".", frame(700, 600));
        QCOMPARE(layout.dimensions.front().label.text, QString("325.5"));
    }

    // In a pane with room for the legend in full.
    void exampleBResponse() {
        const Design b = calculated(examples::B);
        const DesignAnalysis analysis = AnalyseDesign(b.inputs, b.results);
        const ResponsePlotLayout plot =
            LayOutResponsePlot(b.inputs, b.results, analysis, ",", frame(700, 450));
        QVERIFY2(plot.unavailable.isEmpty(), qPrintable(plot.unavailable));
        QCOMPARE(plot.curves.size(), std::size_t(3));

        // The model's curve crosses 2:1 at its band's edges: F -+ half the 2:1 bandwidth, to
        // within the edges' geometric asymmetry (about F y^2 / 8 with y = 1 / (sqrt 2 Q): 1 %
        // of the half-width here).
        const ResponseCurve* model = curveOf(plot, ResponseCurveKind::Model);
        QVERIFY(model);
        QCOMPARE(model->q, b.results.QFactor);
        const std::optional<Vswr2Band> band = Vswr2BandOf(b.results.QFactor, b.inputs.Frequency);
        QVERIFY(band);
        const QList<double> xs = crossings(model->points, plot.yOf(2));
        QCOMPARE(xs.size(), 2);
        const double halfWidthMhz = band->widthKhz / 2000;
        const double lower = plot.mhzAt(xs[0]), upper = plot.mhzAt(xs[1]);
        const double pixelMhz = (plot.highMhz - plot.lowMhz) / plot.plot.width();
        QVERIFY(std::fabs(lower - band->lowerMhz) < pixelMhz);
        QVERIFY(std::fabs(upper - band->upperMhz) < pixelMhz);
        QVERIFY(std::fabs(lower - (b.inputs.Frequency - halfWidthMhz)) < 0.02 * halfWidthMhz);
        QVERIFY(std::fabs(upper - (b.inputs.Frequency + halfWidthMhz)) < 0.02 * halfWidthMhz);
        QVERIFY(model->label.text.contains("Q = 17,33"));
        QVERIFY(model->label.text.contains(
            QString::fromStdString(FormatTwoDecimals(band->widthKhz, ",")) + " кГц"));

        // The range holds the widest curve's 3:1 points; the 2:1 line is at 2.
        QVERIFY(SeriesResonanceVswr(b.results.QFactor, b.inputs.Frequency, plot.lowMhz) > 3);
        QVERIFY(SeriesResonanceVswr(b.results.QFactor, b.inputs.Frequency, plot.highMhz) > 3);
        QCOMPARE(plot.vswrAt(plot.vswr2Line.y1()), 2.0);
        QVERIFY(plot.frequencyTicks.values.size() >= 3);

        // The measured curve for 180 kHz and Chu's, the latter far too narrow to see.
        const ResponseCurve* measured = curveOf(plot, ResponseCurveKind::Measured);
        QVERIFY(measured);
        QVERIFY(std::fabs(measured->q - 78.9) < 0.05);
        QVERIFY(!measured->narrowerThanPlot);
        const ResponseCurve* chu = curveOf(plot, ResponseCurveKind::Chu);
        QVERIFY(chu && chu->narrowerThanPlot);
        QVERIFY(chu->label.text.contains("уже, чем может показать график"));
        // Yet its spike is there: down to 1 at resonance.
        double lowest = 1e9;
        for (const QPointF& p : chu->points)
            lowest = std::min(lowest, plot.vswrAt(p.y()));
        QVERIFY(lowest < 1.001);
    }

    void measuredCurveFollowsTheBandwidthKind() {
        const Design b = calculated(examples::B);
        QList<double> qs;
        for (const BandwidthDefinition& definition : BandwidthDefinitions) {
            const ResponsePlotLayout plot = LayOutResponsePlot(
                b.inputs, b.results, AnalyseDesign(b.inputs, b.results, definition.kind), ",",
                frame(600, 450));
            qs << curveOf(plot, ResponseCurveKind::Measured)->q;
        }
        QVERIFY(std::fabs(qs[0] - 78.9) < 0.05 && std::fabs(qs[1] - 157.8) < 0.05 &&
                std::fabs(qs[2] - 55.8) < 0.05);
        // Without a measurement there is no measured curve.
        const Design a = calculated(examples::A);
        const ResponsePlotLayout plot = LayOutResponsePlot(
            a.inputs, a.results, AnalyseDesign(a.inputs, a.results), ",", frame(600, 450));
        QVERIFY(!curveOf(plot, ResponseCurveKind::Measured));
        QCOMPARE(plot.curves.size(), std::size_t(2));
    }

    // The full-wave curve on a radiator of 2.75 pF and 20 ohm at F (growing as f^2) with the
    // report's turns, 16, as wound: inductance L, its own capacitance Cc across it and its
    // loss r (growing as sqrt f). Lossless, it resonates where w0^2 L (C + Cc) = 1; its Q is
    // w0 X'(w0) / 2R with X' = L (1 + w0^2 L Cc) / (1 - w0^2 L Cc)^2 + 1 / (w0^2 C) and
    // R = r / (1 - w0^2 L Cc)^2 + R(f0). Far above the model's range, which grows to hold it.
    void fullwaveCurveOfASeriesCircuit() {
        Design b = calculated(examples::B);
        const double f = b.inputs.Frequency, capacitancePf = 2.75, ohms = 20, turns = 16;
        b.results.Turns = turns;
        b.results.WireToCylinderCapacitance = 0;
        const WoundCoil coil = WoundCoilOf(WindingOf(b.inputs), turns, f);
        const double l = coil.inductanceUh * 1e-6, cc = coil.capacitancePf * 1e-12,
                     c = capacitancePf * 1e-12;
        const double w0 = 1 / std::sqrt(l * (c + cc)), f0 = w0 / (2 * std::numbers::pi) / 1e6;
        const double detuning = 1 - w0 * w0 * l * cc;
        const double slope = l * (1 + w0 * w0 * l * cc) / (detuning * detuning) + 1 / (w0 * w0 * c);
        const double resistance = coil.resistanceOhm * std::sqrt(f0 / f) / (detuning * detuning) +
                                  ohms * (f0 / f) * (f0 / f);
        const double q = w0 * slope / (2 * resistance);
        fullwave::CompletedCheck check = testing::SeriesRcCheck(f, capacitancePf, ohms);
        check.figures.FullwaveResonance = f0;
        const DesignAnalysis analysis = AnalyseDesign(b.inputs, b.results);
        const ResponsePlotLayout without =
            LayOutResponsePlot(b.inputs, b.results, analysis, ",", frame(600, 450));
        const ResponsePlotLayout plot =
            LayOutResponsePlot(b.inputs, b.results, analysis, ",", frame(600, 450), &check);
        QVERIFY2(plot.unavailable.isEmpty(), qPrintable(plot.unavailable));
        QVERIFY(f0 > without.highMhz);
        QVERIFY(plot.lowMhz == without.lowMhz && plot.highMhz > f0);

        const ResponseCurve* curve = curveOf(plot, ResponseCurveKind::Fullwave);
        QVERIFY(curve);
        QVERIFY2(std::fabs(curve->q / q - 1) < 1e-3, qPrintable(QString::number(curve->q)));
        QVERIFY(curve->label.text.contains(
            "резонанс " + QString::fromStdString(FormatTwoDecimals(f0, ",")) + " МГц"));
        // The full-wave Q is the table's alone, of the coil that resonates at the frequency.
        QVERIFY(!curve->label.text.contains("Q ="));
        // Down to 1 at f0, and 2:1 at the edges of a series circuit's band for that Q (the
        // resistance growing as f^2 moves them by less than 1 % of the half-width).
        double lowest = 1e9, lowestAt = 0;
        for (const QPointF& p : curve->points)
            if (plot.vswrAt(p.y()) < lowest) {
                lowest = plot.vswrAt(p.y());
                lowestAt = plot.mhzAt(p.x());
            }
        QVERIFY(lowest < 1.001);
        QVERIFY(std::fabs(lowestAt - f0) < 1e-9 * f0);
        const std::optional<Vswr2Band> band = Vswr2BandOf(q, f0);
        const QList<double> xs = crossings(curve->points, plot.yOf(2));
        QCOMPARE(xs.size(), 2);
        const double halfWidthMhz = band->widthKhz / 2000;
        const double pixelMhz = (plot.highMhz - plot.lowMhz) / plot.plot.width();
        QVERIFY(std::fabs(plot.mhzAt(xs[0]) - band->lowerMhz) < 0.01 * halfWidthMhz + pixelMhz);
        QVERIFY(std::fabs(plot.mhzAt(xs[1]) - band->upperMhz) < 0.01 * halfWidthMhz + pixelMhz);

        // A check in which the design does not resonate adds no curve and keeps the range.
        check.figures.FullwaveResonance.reset();
        const ResponsePlotLayout none =
            LayOutResponsePlot(b.inputs, b.results, analysis, ",", frame(600, 450), &check);
        QVERIFY(!curveOf(none, ResponseCurveKind::Fullwave));
        QCOMPARE(none.highMhz, without.highMhz);
    }

    // The amateur bands the plot's range reaches (by hand: example B's model Q of 17.33 spans
    // about 13.6-14.8 MHz, example A's 25.67 about 6.9-7.3 MHz), shaded from their edges.
    void amateurBandsOnThePlot_data() {
        QTest::addColumn<Design>("design");
        QTest::addColumn<QString>("band");
        QTest::addColumn<double>("lowMhz");
        QTest::addColumn<double>("highMhz");
        QTest::addColumn<QString>("absent");
        QTest::newRow("14.2 MHz") << calculated(examples::B) << "20 м" << 14.0 << 14.35 << "17 м";
        QTest::newRow("7.1 MHz") << calculated(examples::A) << "40 м" << 7.0 << 7.2 << "30 м";
    }
    void amateurBandsOnThePlot() {
        QFETCH(Design, design);
        QFETCH(QString, band);
        QFETCH(double, lowMhz);
        QFETCH(double, highMhz);
        QFETCH(QString, absent);
        const ResponsePlotLayout plot =
            LayOutResponsePlot(design.inputs, design.results,
                               AnalyseDesign(design.inputs, design.results), ",", frame(600, 450));
        QStringList names;
        for (const PlotBand& shaded : plot.bands)
            names << shaded.name;
        QCOMPARE(names, QStringList{band});
        QVERIFY(!names.contains(absent));
        const PlotBand& shaded = plot.bands.front();
        QVERIFY(std::fabs(shaded.area.left() - plot.xOf(lowMhz)) < 1e-9);
        QVERIFY(std::fabs(shaded.area.right() - plot.xOf(highMhz)) < 1e-9);
        QCOMPARE(plot.vswr15Line.y1(), plot.yOf(1.5));
        QVERIFY(std::any_of(plot.texts.begin(), plot.texts.end(), [](const PlacedText& t) {
            return t.text.contains("относительно 50 Ом после идеального согласования");
        }));
    }

    void verdictOfExampleB() {
        const Design b = calculated(examples::B);
        const DesignAnalysis analysis = AnalyseDesign(b.inputs, b.results);
        QStringList text;
        bool cautioned = false;
        for (const VerdictLine& line :
             DesignVerdict(b.inputs, b.results, analysis, BandwidthKind::Circuit, ",")) {
            text << QString::fromStdString(line.text);
            cautioned |= line.tone == VerdictTone::Caution;
        }
        const QString all = text.join('\n');
        QVERIFY2(all.contains("раз ниже предела Чу — такая полоса возможна только за счёт потерь"),
                 qPrintable(all));
        QVERIFY(all.contains(
            "Q модели 17,33 в " +
            QString::fromStdString(FormatTwoDecimals(1 / *analysis.ModelQToChu, ",")) + " раз"));
        QVERIFY(all.contains("120,00 Ом"));
        QVERIFY(all.contains("дБд"));
        QVERIFY(all.contains("балла S"));
        QVERIFY(all.contains("Q = 78,89") || all.contains("Q = 78,90"));
        QVERIFY(all.contains("1/8 витка"));
        QVERIFY(cautioned);
    }

    // Designs no one should build, and frames no one should draw in: each draws something
    // true or says why not, quickly and without a crash.
    void absurdDesignsRender_data() {
        QTest::addColumn<Design>("design");
        QTest::addColumn<QSize>("size");
        QTest::addColumn<bool>("drawable");
        Design longCoil = calculated({7.1, 1, 1, 0, 0.1, 100, 1, 3});
        QTest::newRow("coil far longer than the cylinders") << longCoil << QSize(900, 700) << true;
        QTest::newRow("nothing calculated yet") << Design{} << QSize(900, 700) << false;
        Design negative = calculated(examples::B);
        negative.results.Turns = -22.77;
        QTest::newRow("negative turns") << negative << QSize(900, 700) << false;
        Design huge = calculated(examples::B);
        huge.results.TotalLength = 1e300;
        QTest::newRow("huge") << huge << QSize(900, 700) << false;
        Design tiny = calculated(examples::B);
        tiny.results.CoilLength = 1e-300;
        tiny.results.Turns = 1e9;
        QTest::newRow("vanishing coil") << tiny << QSize(900, 700) << true;
        Design infinite = calculated(examples::B);
        infinite.results.ArmVertical = std::numeric_limits<double>::infinity();
        infinite.results.QFactor = std::numeric_limits<double>::quiet_NaN();
        QTest::newRow("not finite") << infinite << QSize(900, 700) << false;
        QTest::newRow("tiny frame") << calculated(examples::B) << QSize(20, 10) << false;
        QTest::newRow("high frequency")
            << calculated({1e5, 40, 2.5, 180, 1.5, 2, 40, 2}) << QSize(900, 700) << true;
        QTest::newRow("low frequency")
            << calculated({1e-3, 40, 2.5, 1e-9, 1.5, 2, 40, 2}) << QSize(900, 700) << true;
    }
    void absurdDesignsRender() {
        QFETCH(Design, design);
        QFETCH(QSize, size);
        QFETCH(bool, drawable);
        QImage image(size, QImage::Format_ARGB32);
        image.fill(Qt::white);
        QPainter painter(&image);
        const AntennaDrawingLayout layout = LayOutAntennaDrawing(
            design.inputs, design.results, fullwave::CoilToWindOf(design.inputs, design.results),
            ",", FrameOn(image, image.rect(), painter.font()));
        QCOMPARE(layout.unavailable.isEmpty(), drawable);
        if (drawable) {
            QVERIFY(layout.scale > 0 && std::isfinite(layout.scale));
            QVERIFY(layout.coilStrokes.size() < 2000);
        } else {
            QVERIFY(!layout.unavailable.contains("nan", Qt::CaseInsensitive));
        }
        PaintAntennaDrawing(painter, layout);
        const ResponsePlotLayout plot = LayOutResponsePlot(
            design.inputs, design.results, AnalyseDesign(design.inputs, design.results), ",",
            FrameOn(image, image.rect(), painter.font()));
        for (const ResponseCurve& curve : plot.curves)
            for (const QPointF& p : curve.points)
                QVERIFY(std::isfinite(p.x()) && std::isfinite(p.y()));
        PaintResponsePlot(painter, plot);
        for (const VerdictLine& line : DesignVerdict(design.inputs, design.results,
                                                     AnalyseDesign(design.inputs, design.results),
                                                     BandwidthKind::Circuit, ","))
            QVERIFY(!QString::fromStdString(line.text).contains("NAN"));
    }

    // A Q so high that the band is a few units in the last place wide, or rounds to its
    // resonance, has no frequency axis to plot on: the plot says so, and does it at once.
    void bandTooNarrowToPlot_data() {
        QTest::addColumn<double>("q");
        QTest::newRow("a few ulps") << 1e15;
        QTest::newRow("a ten-billionth") << 1e10;
        QTest::newRow("rounds to resonance") << 1e17;
    }
    void bandTooNarrowToPlot() {
        QFETCH(double, q);
        Design sharp = calculated(examples::B);
        sharp.results.QFactor = q;
        const ResponsePlotLayout plot =
            LayOutResponsePlot(sharp.inputs, sharp.results, DesignAnalysis{}, ",", frame(600, 450));
        QCOMPARE(plot.unavailable, QString("График невозможен: полоса уже, чем можно изобразить."));
    }

    // For anyone to look at: the build folder gets a picture of each example.
    void rendersOfTheExamples() {
        for (const auto& [name, inputs] : {std::pair{"A", examples::A}, {"B", examples::B}}) {
            const QString path = QStringLiteral(DRIMVALE_RENDER_DIR "/antenna_%1.png").arg(name);
            QVERIFY(render(calculated(inputs)).save(path));
        }
    }
};

QTEST_MAIN(TestAntennaDrawing)
#include "test_antenna_drawing.moc"
