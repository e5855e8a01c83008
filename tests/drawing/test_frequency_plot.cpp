// SPDX-License-Identifier: MIT
// R and X, and the return loss, against frequency: a 3 ohm series RLC antenna's measured lines
// where its closed form puts them, across the measured sweep.
#include "examples.h"
#include "frequency_plot.h"
#include "series_rlc.h"

#include <QTest>

#include <cmath>

using namespace drimvale;
using namespace drimvale::testing;

namespace {

DrawingFrame frame() {
    return {QRectF(0, 0, 700, 520), 96 / 25.4, 14, std::nullopt};
}

const FrequencyLine& lineOf(const FrequencyPlotLayout& plot, FrequencyLineStyle style) {
    return *std::find_if(plot.lines.begin(), plot.lines.end(),
                         [&](const FrequencyLine& l) { return l.style == style; });
}

} // namespace

class TestFrequencyPlot : public QObject {
    Q_OBJECT

    const SeriesRlc antenna_{3, 14.05, 150};
    LoadedMeasurement loaded_{"bare.s1p", std::get<Measurement>(ReadTouchstone(
                                              TouchstoneSweep(antenna_, 13.5, 0.005, 201)))};

private slots:
    void resistanceAndReactance() {
        const DesignInputs& inputs = examples::B;
        const FrequencyPlotLayout plot =
            LayOutFrequencyPlot(FrequencyPlotKind::ResistanceReactance, inputs,
                                examples::Calculated(inputs), ",", frame(), &loaded_, nullptr);
        QVERIFY2(plot.unavailable.isEmpty(), qPrintable(plot.unavailable));
        QCOMPARE(plot.lowMhz, 13.5);
        const FrequencyLine& r = lineOf(plot, FrequencyLineStyle::Resistance);
        const FrequencyLine& x = lineOf(plot, FrequencyLineStyle::Reactance);
        QCOMPARE(r.points.size(), qsizetype(201));
        for (qsizetype i = 0; i < r.points.size(); ++i) {
            const double f = 13.5 + 0.005 * double(i);
            QVERIFY(std::fabs(r.points[i].y() - plot.yOf(3)) < 1e-6);
            QVERIFY(std::fabs(x.points[i].y() - plot.yOf(antenna_.impedance(f).imag())) < 1e-6);
            QVERIFY(plot.plot.adjusted(-1e-6, -1e-6, 1e-6, 1e-6).contains(x.points[i]));
        }
        // X crosses zero at the resonance.
        QVERIFY(std::fabs(x.points[110].y() - plot.yOf(0)) < 1e-6);
    }

    // -20 lg |(Z - 50) / (Z + 50)|: at resonance 20 lg (53 / 47), by hand 1.0436 dB.
    void returnLoss() {
        const DesignInputs& inputs = examples::B;
        const FrequencyPlotLayout plot =
            LayOutFrequencyPlot(FrequencyPlotKind::ReturnLoss, inputs, examples::Calculated(inputs),
                                ",", frame(), &loaded_, nullptr);
        const FrequencyLine& loss = lineOf(plot, FrequencyLineStyle::Resistance);
        QVERIFY(std::fabs(loss.points[110].y() - plot.yOf(20 * std::log10(53.0 / 47))) < 1e-6);
        QCOMPARE(plot.lowValue, 0.0);
    }
};

QTEST_MAIN(TestFrequencyPlot)
#include "test_frequency_plot.moc"
