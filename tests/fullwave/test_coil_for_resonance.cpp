// SPDX-License-Identifier: MIT
// The coil the check tells the builder to wind, put back on the antenna in a NEC-2 model of
// its own: the cylinders as wire cages written out wire by wire, fed across the gap with the
// coil as a lumped load in the feed. The engine alone, not the check's circuit algebra, says
// where it resonates. The feed is the twelve gap wires in parallel, each with twelve times
// the coil's impedance: one gap wire fed alone gives the cage 4.5 % more capacitance in the
// engine (measured), another radiator than the check's. The wire-to-cylinder capacitance,
// which the engine's geometry holds nowhere, is left out of both. Skips where nec2c is not
// installed.
#include "coil_to_wind.h"
#include "examples.h"
#include "fake_engine.h"
#include "fullwave_check.h"
#include "nec_output.h"
#include "wound_coil.h"
#include "written_out_cage.h"

#include <QTest>

#include <cmath>
#include <numbers>

using namespace drimvale;
using namespace drimvale::fullwave;

namespace {

using std::numbers::pi;
using testing::NecNumber;
using testing::WrittenOutCageWires;

// The coil's impedance at `mhz`: L and its loss in series, its capacitance across them.
std::complex<double> coilOhms(const WoundCoil& coil, double mhz) {
    const double w = 2 * pi * mhz * 1e6;
    const std::complex<double> winding{coil.resistanceOhm, w * coil.inductanceUh * 1e-6};
    return 1.0 / (1.0 / winding + std::complex<double>{0, w * coil.capacitancePf * 1e-12});
}

} // namespace

class TestCoilForResonance : public QObject {
    Q_OBJECT

private slots:
    void coilToWindResonatesTheAntenna_data() {
        QTest::addColumn<DesignInputs>("inputs");
        QTest::newRow("A") << examples::A;
        QTest::newRow("B") << examples::B;
        QTest::newRow("3.6 MHz") << DesignInputs{3.6, 200, 5, 0, 2, 4, 200, 2};
        QTest::newRow("28.5 MHz") << DesignInputs{28.5, 22, 4.5, 950, 0.45, 0.6, 18.5, 1.3};
    }
    void coilToWindResonatesTheAntenna() {
        DRIMVALE_SKIP_WITHOUT_ENGINE();
        QFETCH(DesignInputs, inputs);
        DesignResults results = examples::Calculated(inputs);
        results.WireToCylinderCapacitance = 0;
        const FullwaveResult result = RunFullwaveCheck("design", inputs, results, {});
        QVERIFY2(result.failure == FullwaveFailure::None, qPrintable(result.message));
        const std::optional<CompletedCheck> check = CompletedCheckOf(result, {});
        const CoilToWind wind = CoilToWindOf(inputs, results, &*check);
        QCOMPARE(wind.source, CoilToWindSource::Fullwave);

        // Below and above the frequency by 0.5 %, each solved with the coil's impedance there.
        const double f = inputs.Frequency;
        QString deck = QStringLiteral("CM coil for resonance\nCE\n") +
                       testing::WrittenOutCageCards(inputs) + QStringLiteral("GE 0\n");
        for (int tag = 1; tag <= WrittenOutCageWires; ++tag)
            deck += QStringLiteral("EX 0 %1 1 0 1 0\n").arg(tag);
        deck += QStringLiteral("PT -1 0 0 0\n");
        const std::vector<double> frequencies{f * 0.995, f, f * 1.005};
        for (double mhz : frequencies) {
            const std::complex<double> coil =
                double(WrittenOutCageWires) *
                coilOhms(WoundCoilOf(WindingOf(inputs), wind.turns, f), mhz);
            deck += QStringLiteral("LD -1\n");
            for (int tag = 1; tag <= WrittenOutCageWires; ++tag)
                deck += QStringLiteral("LD 4 %1 1 1 %2 %3\n")
                            .arg(tag)
                            .arg(NecNumber(coil.real()), NecNumber(coil.imag()));
            deck += QStringLiteral("FR 0 1 0 0 %1 0\nXQ\n").arg(NecNumber(mhz));
        }
        deck += QStringLiteral("EN\n");
        const EngineRun run = RunEngine(deck);
        QVERIFY2(run.failure == FullwaveFailure::None, qPrintable(run.message));
        const NecOutput out = ParseNecOutput(run.output);
        QVERIFY2(out.fault.isEmpty(), qPrintable(out.fault));
        QCOMPARE(out.inputImpedances.size(), frequencies.size());
        const double below = out.inputImpedances.front().imag(),
                     above = out.inputImpedances.back().imag();
        // Where the reactance passes zero, between the two.
        const double resonance = frequencies.front() + (frequencies.back() - frequencies.front()) *
                                                           -below / (above - below);
        QVERIFY2(below < 0 && above > 0,
                 qPrintable(QStringLiteral("%1 turns: %2 and %3 ohm at F -/+ 0.5 %, about %4 MHz")
                                .arg(wind.turns)
                                .arg(below)
                                .arg(above)
                                .arg(resonance)));
        qInfo("%s: %g turns, resonance %.4f MHz (%+.3f %%)", QTest::currentDataTag(), wind.turns,
              resonance, 100 * (resonance / f - 1));
    }
};

QTEST_GUILESS_MAIN(TestCoilForResonance)
#include "test_coil_for_resonance.moc"
