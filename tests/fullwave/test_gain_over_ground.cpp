// SPDX-License-Identifier: MIT
// The gain over ground for four designs at 20 heights each, over a perfect ground and average
// soil: the largest gain is never below the gain, nor the gain above the directivity; near a
// perfect ground a short vertical antenna's directivity is a short monopole's, the free
// dipole's 1.76 dBi and 3 dB of its image: 4.77 dBi (10 log 3). Skips where nec2c is not
// installed.
#include "examples.h"
#include "fake_engine.h"
#include "fullwave_check.h"

#include <QTest>
#include <QtConcurrent>

#include <cmath>
#include <numbers>

using namespace drimvale;
using namespace drimvale::fullwave;

namespace {

struct Case {
    DesignInputs inputs;
    Surroundings surroundings;
    bool lowest = false; // the lowest height the antenna stands at
};

// From just above the ground (the lower cylinder's end a cage chord above it) up to a
// wavelength, in geometric steps.
std::vector<double> heightsOf(const DesignInputs& in) {
    const double d = in.CylinderDiameter / 1000;
    const double chord = d * std::sin(std::numbers::pi / 12);
    const double lowest = d / 2 + in.LengthRatio * d + chord * 1.001;
    const double wavelength = 299.792458 / in.Frequency;
    std::vector<double> heights;
    for (int i = 0; i < 20; ++i)
        heights.push_back(lowest * std::pow(wavelength / lowest, i / 19.0));
    return heights;
}

} // namespace

class TestGainOverGround : public QObject {
    Q_OBJECT

private slots:
    void gainAndItsLargest() {
        DRIMVALE_SKIP_WITHOUT_ENGINE();
        const DesignInputs designs[] = {examples::A,
                                        examples::B,
                                        {3.6, 200, 5, 0, 2, 4, 200, 2},
                                        {28.5, 22, 4.5, 950, 0.45, 0.6, 18.5, 1.3}};
        std::vector<Case> cases;
        for (const DesignInputs& inputs : designs)
            for (const Ground ground : {Ground::Perfect, Ground::AverageSoil}) {
                const std::vector<double> heights = heightsOf(inputs);
                for (double height : heights)
                    cases.push_back({inputs, {ground, height}, height == heights.front()});
            }
        QThreadPool pool;
        pool.setMaxThreadCount(3);
        const QList<FullwaveResult> results =
            QtConcurrent::blockingMapped<QList<FullwaveResult>>(&pool, cases, [](const Case& c) {
                return RunFullwaveCheck("design", c.inputs, examples::Calculated(c.inputs),
                                        c.surroundings);
            });
        for (std::size_t i = 0; i < cases.size(); ++i) {
            const Case& c = cases[i];
            const FullwaveResult& result = results[qsizetype(i)];
            const QString where = QStringLiteral("%1 MHz, %2 at %3 m")
                                      .arg(c.inputs.Frequency)
                                      .arg(GroundName(c.surroundings.ground))
                                      .arg(c.surroundings.heightM);
            QVERIFY2(result.failure == FullwaveFailure::None,
                     qPrintable(where + ": " + result.message));
            const FullwaveFigures& f = result.figures;
            QVERIFY2(f.FullwaveGain && f.FullwaveMaxGain && f.FullwaveDirectivity,
                     qPrintable(where));
            QVERIFY2(*f.FullwaveMaxGain >= *f.FullwaveGain &&
                         *f.FullwaveGain < *f.FullwaveDirectivity,
                     qPrintable(QStringLiteral("%1: largest %2, gain %3, directivity %4 dBi")
                                    .arg(where)
                                    .arg(*f.FullwaveMaxGain)
                                    .arg(*f.FullwaveGain)
                                    .arg(*f.FullwaveDirectivity)));
            if (c.lowest && c.surroundings.ground == Ground::Perfect)
                QVERIFY2(std::abs(*f.FullwaveDirectivity - 10 * std::log10(3.0)) < 0.1,
                         qPrintable(
                             QStringLiteral("%1: %2 dBi").arg(where).arg(*f.FullwaveDirectivity)));
        }
    }
};

QTEST_GUILESS_MAIN(TestGainOverGround)
#include "test_gain_over_ground.moc"
