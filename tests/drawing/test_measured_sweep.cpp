// SPDX-License-Identifier: MIT
// The measured VSWR on the response plot: where its points, its 2:1 band and its legend go,
// on synthetic series-RLC sweeps whose resonance and band are known in closed form.
#include "examples.h"
#include "fullwave_fixture.h"
#include "number_format.h"
#include "response_plot.h"
#include "series_rlc.h"

#include <QFont>
#include <QImage>
#include <QTest>

#include <algorithm>
#include <cmath>
#include <map>

using namespace drimvale;
using namespace drimvale::testing;

namespace {

// A frame like the window's: 96 dots per inch, 14-pixel text.
DrawingFrame frame(double width, double height) {
    return {QRectF(0, 0, width, height), 96 / 25.4, 14, std::nullopt};
}

// A frame of `size` text heights on a screen-like image, its texts measured in the default
// font as the window measures its own.
DrawingFrame measuredFrame(const QSizeF& size) {
    static const QImage screen(1, 1, QImage::Format_ARGB32);
    const double th = FrameOn(screen, {}, QFont()).textHeight;
    return FrameOn(screen, QRectF(QPointF(), size * th), QFont());
}

Measurement read(const QByteArray& file) {
    MeasurementReading reading = ReadTouchstone(file);
    if (auto* error = std::get_if<MeasurementError>(&reading))
        qFatal("line %d: %s", error->line, qPrintable(error->reason));
    return std::get<Measurement>(std::move(reading));
}

} // namespace

class TestMeasuredSweep : public QObject {
    Q_OBJECT

private slots:
    // Example B built so that it resonates `offset` (a fraction) away from its 14.2 MHz, swept
    // in `count` points over ±`span` of that resonance; matched (R 50) or not (R 15, no 2:1
    // band); on a pane `width` wide, the legend in full where the pane has room for it.
    void sweepOnThePlot_data() {
        QTest::addColumn<double>("offset");
        QTest::addColumn<double>("resistance");
        QTest::addColumn<double>("span");
        QTest::addColumn<int>("count");
        QTest::addColumn<double>("width");
        QTest::addColumn<bool>("inFull");
        QTest::newRow("1 % low, matched") << -0.01 << 50.0 << 0.02 << 2001 << 700.0 << true;
        QTest::newRow("6 % high, far outside the model's curves")
            << 0.06 << 50.0 << 0.02 << 2001 << 700.0 << true;
        QTest::newRow("on frequency, swept far wider than the plot")
            << 0.0 << 50.0 << 0.3 << 2001 << 700.0 << true;
        QTest::newRow("the most points read, many to a device unit")
            << -0.01 << 50.0 << 0.02 << MaxMeasuredPoints << 700.0 << true;
        QTest::newRow("not matched: no 2:1 band") << -0.01 << 15.0 << 0.02 << 2001 << 700.0 << true;
        // Few tidy ticks for so narrow a plot would leave one inside so wide a range.
        QTest::newRow("half the frequency, on a narrow pane")
            << -0.48 << 50.0 << 0.02 << 2001 << 366.0 << false;
    }
    void sweepOnThePlot() {
        QFETCH(double, offset);
        QFETCH(double, resistance);
        QFETCH(double, span);
        QFETCH(int, count);
        QFETCH(double, width);
        QFETCH(bool, inFull);
        DesignInputs inputs = examples::B;
        DesignResults results;
        CalculateDesign(inputs, results);
        const SeriesRlc antenna{resistance, inputs.Frequency * (1 + offset), 90};
        const double step = 2 * span * antenna.resonanceMhz / (count - 1);
        const LoadedMeasurement loaded{
            "built.s1p",
            read(TouchstoneSweep(antenna, antenna.resonanceMhz * (1 - span), step, count))};
        const MeasurementAnalysis analysis =
            AnalyseMeasurement(loaded.measurement, BuiltDesign{inputs, results, results.Turns});
        const PlottedMeasurement measured{loaded, analysis};
        const ResponsePlotLayout plot = LayOutResponsePlot(
            inputs, results, AnalyseDesign(inputs, results), ",", frame(width, 520), nullptr,
            &measured, {VswrReference::AsMeasured, VswrScale::Linear});
        QVERIFY2(plot.unavailable.isEmpty(), qPrintable(plot.unavailable));
        QVERIFY(plot.sweep);
        const MeasuredSweep& sweep = *plot.sweep;

        // Every measured point inside the range drawn where the axes put it, at the device's
        // resolution: within each device unit across, the line reaches the lowest and the
        // highest VSWR measured there; no more than four points a unit.
        const auto& points = loaded.measurement.points;
        std::map<int, std::pair<double, double>> measuredSpan, drawnSpan; // unit: top, bottom y
        auto widen = [](auto& spans, QPointF at) {
            auto [it, added] = spans.try_emplace(int(std::floor(at.x())), at.y(), at.y());
            it->second = {std::min(it->second.first, at.y()), std::max(it->second.second, at.y())};
        };
        for (const MeasuredPoint& p : points)
            if (p.frequencyMhz >= plot.lowMhz && p.frequencyMhz <= plot.highMhz)
                widen(measuredSpan,
                      {plot.xOf(p.frequencyMhz), plot.yOf(std::min(p.vswr, plot.beyondTopVswr()))});
        for (const QPointF& at : sweep.points)
            widen(drawnSpan, at);
        for (const auto& [unit, span] : measuredSpan) {
            QVERIFY(drawnSpan.count(unit));
            QVERIFY(drawnSpan[unit].first <= span.first && drawnSpan[unit].second >= span.second);
        }
        QVERIFY(sweep.points.size() <= 4 * qsizetype(drawnSpan.size()));
        QVERIFY(std::is_sorted(sweep.points.begin(), sweep.points.end(),
                               [](QPointF a, QPointF b) { return a.x() < b.x(); }));
        // The line leaves the plot at its sides where the sweep goes on beyond them.
        QCOMPARE(sweep.points.front().x() < plot.plot.left(),
                 points.front().frequencyMhz < plot.lowMhz);
        QCOMPARE(sweep.points.back().x() > plot.plot.right(),
                 points.back().frequencyMhz > plot.highMhz);
        // The lowest point is inside the plot wherever it lies.
        const QPointF lowest =
            *std::max_element(sweep.points.begin(), sweep.points.end(),
                              [](const QPointF& a, const QPointF& b) { return a.y() < b.y(); });
        QVERIFY(plot.plot.contains(lowest));
        // The resonance lies between measured points, the one of lowest VSWR within a step of it.
        QVERIFY(qAbs(plot.mhzAt(lowest.x()) - *analysis.MeasuredResonance) < step);
        QVERIFY(qAbs(plot.vswrAt(lowest.y()) - *analysis.MeasuredMinVswr) < 1e-9);

        // The measured 2:1 band, shaded from the 2:1 line down, between its known edges.
        if (resistance == 50) {
            const auto [low, high] = antenna.vswr2Band();
            QVERIFY(plot.plot.contains(sweep.vswr2Band));
            QVERIFY(qAbs(plot.mhzAt(sweep.vswr2Band.left()) - low) < step);
            QVERIFY(qAbs(plot.mhzAt(sweep.vswr2Band.right()) - high) < step);
            QCOMPARE(sweep.vswr2Band.top(), plot.yOf(2));
        } else {
            QVERIFY(sweep.vswr2Band.isEmpty());
        }

        // Its legend entry names the file and its least VSWR, below every curve's: in full with
        // its resonance and its band or that it has none.
        QCOMPARE(plot.legendWording, inFull ? LegendWording::Full : LegendWording::Short);
        if (!inFull)
            QCOMPARE(sweep.label.text,
                     "Измерение «built.s1p»: КСВ " +
                         QString::fromStdString(FormatTwoDecimals(*analysis.MeasuredMinVswr, ",")));
        else if (resistance == 50)
            QVERIFY(sweep.label.text.contains("\nполоса по КСВ 2:1 = "));
        else
            QVERIFY(sweep.label.text.contains("\nполосы по КСВ 2:1 в измерении нет"));
        if (inFull)
            QVERIFY(sweep.label.text.startsWith("Измерение «built.s1p»: резонанс "));
        for (const ResponseCurve& curve : plot.curves)
            QVERIFY(sweep.legendSample.y1() > curve.legendSample.y1());
        QVERIFY(sweep.label.at.y() < plot.area.bottom());
    }

    // A bare antenna as it measures, 3 ohm at 14.05 MHz, Q 150, least VSWR 50 / 3: in every
    // view the whole measured line is inside the plot, whose frequency axis is the sweep's; the
    // axis title says which VSWR is shown. After ideal matching the measurement is matched at
    // its resonance, as the model's curves are at theirs.
    void measurementAlwaysInsideThePlot_data() {
        QTest::addColumn<int>("reference");
        QTest::addColumn<int>("scale");
        QTest::addColumn<QString>("title");
        QTest::newRow("as measured, linear")
            << int(VswrReference::AsMeasured) << int(VswrScale::Linear) << "без согласования";
        QTest::newRow("as measured, logarithmic")
            << int(VswrReference::AsMeasured) << int(VswrScale::Logarithmic) << "(лог. шкала)";
        QTest::newRow("after matching, linear")
            << int(VswrReference::AfterMatching) << int(VswrScale::Linear)
            << "после идеального согласования";
        QTest::newRow("after matching, logarithmic")
            << int(VswrReference::AfterMatching) << int(VswrScale::Logarithmic)
            << "после идеального согласования (лог. шкала)";
    }
    void measurementAlwaysInsideThePlot() {
        QFETCH(int, reference);
        QFETCH(int, scale);
        QFETCH(QString, title);
        const DesignInputs& inputs = examples::B;
        DesignResults results;
        CalculateDesign(DesignInputs(inputs), results);
        const LoadedMeasurement loaded{"bare.s1p",
                                       read(TouchstoneSweep({3, 14.05, 150}, 13.5, 0.005, 201))};
        const MeasurementAnalysis analysis =
            AnalyseMeasurement(loaded.measurement, BuiltDesign{inputs, results, results.Turns});
        QVERIFY(qAbs(*analysis.MeasuredMinVswr - 50.0 / 3) < 1e-6);
        const PlottedMeasurement measured{loaded, analysis};
        const VswrView view{VswrReference(reference), VswrScale(scale)};
        const ResponsePlotLayout plot =
            LayOutResponsePlot(inputs, results, AnalyseDesign(inputs, results), ",",
                               frame(700, 520), nullptr, &measured, view);
        QVERIFY2(plot.unavailable.isEmpty(), qPrintable(plot.unavailable));
        QCOMPARE(plot.lowMhz, 13.5);
        QVERIFY(qAbs(plot.highMhz - 14.5) < 1e-12);
        const QRectF inside = plot.plot.adjusted(-1e-6, -1e-6, 1e-6, 1e-6);
        for (const QPointF& at : plot.sweep->points)
            QVERIFY2(inside.contains(at), qPrintable(QString("%1 %2").arg(at.x()).arg(at.y())));
        const double lowest =
            plot.vswrAt(std::max_element(plot.sweep->points.begin(), plot.sweep->points.end(),
                                         [](QPointF a, QPointF b) { return a.y() < b.y(); })
                            ->y());
        QVERIFY(qAbs(lowest - (reference == int(VswrReference::AsMeasured) ? 50.0 / 3 : 1)) < 0.01);
        QVERIFY(std::any_of(plot.texts.begin(), plot.texts.end(),
                            [&](const PlacedText& t) { return t.text.contains(title); }));
    }

    // With every entry a legend can have (the model's curves with a measured bandwidth, a
    // full-wave check and a measurement), in frames of `size` text heights: the legend below
    // the axes, every line of it inside the frame, and never taller than the plot; in full
    // where that fits, else one line an entry.
    void legendNeverOutgrowsThePlot_data() {
        QTest::addColumn<QSizeF>("size");
        QTest::addColumn<bool>("inFull");
        QTest::newRow("the smallest the window gives it") << SmallestPlotFrame << false;
        QTest::newRow("roomy") << QSizeF(50, 40) << true;
        QTest::newRow("narrow and tall") << QSizeF(SmallestPlotFrame.width(), 40) << false;
        QTest::newRow("wide and low") << QSizeF(60, 22) << false;
    }
    void legendNeverOutgrowsThePlot() {
        QFETCH(QSizeF, size);
        QFETCH(bool, inFull);
        DesignInputs inputs = examples::B;
        inputs.MeasuredBandwidth = 150;
        DesignResults results;
        CalculateDesign(inputs, results);
        const SeriesRlc antenna{50, inputs.Frequency * 0.99, 90};
        // A name as long as analysers' exports have, which the legend shortens where it must.
        const LoadedMeasurement loaded{
            "eh-40m-after-trimming-2024-05-01.s1p",
            read(TouchstoneSweep(antenna, antenna.resonanceMhz * 0.98,
                                 0.04 * antenna.resonanceMhz / 400, 401))};
        const PlottedMeasurement measured{
            loaded,
            AnalyseMeasurement(loaded.measurement, BuiltDesign{inputs, results, results.Turns})};
        fullwave::CompletedCheck check = SeriesRcCheck(inputs.Frequency, 2.75, 20);
        check.figures.FullwaveResonance = inputs.Frequency * 1.01;
        const DrawingFrame frame = measuredFrame(size);
        const ResponsePlotLayout plot = LayOutResponsePlot(
            inputs, results, AnalyseDesign(inputs, results), ",", frame, &check, &measured);
        QVERIFY2(plot.unavailable.isEmpty(), qPrintable(plot.unavailable));
        QCOMPARE(plot.legendWording, inFull ? LegendWording::Full : LegendWording::Short);

        std::vector<PlacedText> legend;
        for (const ResponseCurve& curve : plot.curves)
            legend.push_back(curve.label);
        legend.push_back(plot.sweep->label);
        QCOMPARE(legend.size(), std::size_t(MostLegendEntries));
        const double lineHeight = frame.metrics->lineSpacing();
        double legendBottom = 0;
        for (const PlacedText& label : legend) {
            QVERIFY(label.at.y() > plot.plot.bottom());
            const QStringList lines = label.text.split('\n');
            QCOMPARE(lines.size(), inFull ? 2 : 1);
            for (const QString& line : lines)
                QVERIFY2(label.at.x() + frame.textWidth(line) <= plot.area.right(),
                         qPrintable(line));
            legendBottom = label.at.y() + lines.size() * lineHeight;
        }
        QVERIFY(legendBottom <= plot.area.bottom());
        QVERIFY(legendBottom - legend.front().at.y() <= plot.plot.height());
    }
};

QTEST_MAIN(TestMeasuredSweep)
#include "test_measured_sweep.moc"
