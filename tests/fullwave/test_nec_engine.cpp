// SPDX-License-Identifier: MIT
// The full-wave check on the engine itself, against figures from independent methods, and
// every way a run can fail: each gives one message naming the design and leaves nothing in
// the temporary folder. Skips where nec2c is not installed.
#include "examples.h"
#include "fake_engine.h"
#include "fullwave_background.h"
#include "fullwave_check.h"
#include "nec_output.h"
#include "wound_coil.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>
#include <QThreadPool>

#include <cmath>
#include <memory>
#include <numbers>
#include <numeric>
#include <thread>

using namespace drimvale;
using namespace drimvale::fullwave;
using drimvale::testing::FakeEngine;

namespace {

QString designName() {
    return QStringLiteral("example B");
}

FullwaveResult checked(const Surroundings& surroundings) {
    return RunFullwaveCheck(designName(), examples::B, examples::Calculated(examples::B),
                            surroundings);
}

QString stored(const char* name) {
    QFile file(QStringLiteral(DRIMVALE_NEC_DATA "/") + QLatin1String(name));
    if (!file.open(QIODevice::ReadOnly))
        qFatal("missing test data %s", name);
    return QString::fromLatin1(file.readAll());
}

double capacitancePf(std::complex<double> z, double mhz) {
    return -1e12 / (2 * std::numbers::pi * mhz * 1e6 * z.imag());
}

} // namespace

class TestNecEngine : public QObject {
    Q_OBJECT

private slots:
    // A half-wave dipole of radius 1e-4 wavelength: about 80 + j46 ohm (73 + j42.5 in the
    // limit of a vanishing radius; King's induced-EMF figures for this thickness).
    void thinHalfWaveDipole() {
        DRIMVALE_SKIP_WITHOUT_ENGINE();
        const EngineRun run = RunEngine(stored("dipole.nec"));
        QVERIFY2(run.failure == FullwaveFailure::None, qPrintable(run.message));
        const NecOutput out = ParseNecOutput(run.output);
        QVERIFY2(out.fault.isEmpty(), qPrintable(out.fault));
        const std::complex<double> z = out.inputImpedances.back();
        QVERIFY2(z.real() >= 76 && z.real() <= 86 && z.imag() >= 43 && z.imag() <= 49,
                 qPrintable(QStringLiteral("%1 + j%2 ohm").arg(z.real()).arg(z.imag())));
    }

    // Example B's radiator against an axisymmetric electrostatic solution (2.68-2.77 pF,
    // 0.0275-0.0292 ohm), within 10 %; below its resonance the capacitance is constant and
    // the resistance grows as F^2 across the whole sweep.
    void exampleBsRadiator() {
        DRIMVALE_SKIP_WITHOUT_ENGINE();
        const FullwaveResult result = checked({});
        QVERIFY2(result.failure == FullwaveFailure::None, qPrintable(result.message));
        const FullwaveFigures& f = result.figures;
        QVERIFY(f.FullwaveCapacitance && f.FullwaveRadiationResistance);
        QVERIFY2(*f.FullwaveCapacitance >= 0.9 * 2.68 && *f.FullwaveCapacitance <= 1.1 * 2.77,
                 qPrintable(QString::number(*f.FullwaveCapacitance)));
        QVERIFY2(*f.FullwaveRadiationResistance >= 0.9 * 0.0275 &&
                     *f.FullwaveRadiationResistance <= 1.1 * 0.0292,
                 qPrintable(QString::number(*f.FullwaveRadiationResistance)));
        // Each point within 0.5 % of the sweep's mean (at three times the frequency the
        // capacitance has risen by 0.5 % from the frequency's own, as (kL)^2 says it must).
        const RadiatorImpedance& radiator = *result.radiator;
        const std::size_t points = radiator.frequenciesMhz().size();
        std::vector<double> capacitances, resistancesOverSquare;
        for (std::size_t i = 0; i < points; ++i) {
            const double mhz = radiator.frequenciesMhz()[i];
            const std::complex<double> z = radiator.impedances()[i];
            capacitances.push_back(capacitancePf(z, mhz));
            resistancesOverSquare.push_back(z.real() / (mhz * mhz));
        }
        for (const std::vector<double>* values : {&capacitances, &resistancesOverSquare}) {
            const double mean = std::accumulate(values->begin(), values->end(), 0.0) / points;
            for (std::size_t i = 0; i < points; ++i)
                QVERIFY2(std::abs((*values)[i] / mean - 1) < 0.005,
                         qPrintable(QStringLiteral("%1 at %2 MHz, mean %3")
                                        .arg((*values)[i])
                                        .arg(radiator.frequenciesMhz()[i])
                                        .arg(mean)));
        }
        // A short dipole's directivity: 1.5, 1.76 dBi.
        QVERIFY(f.FullwaveDirectivity && std::abs(*f.FullwaveDirectivity - 1.76) < 0.05);
        QVERIFY(std::abs(result.averagePowerGain - 1) <= PowerBalanceTolerance);
    }

    // The coil added to example B's radiator, against the high-Q closed forms: the loop
    // resonates where w^2 L (C + Cw + Cc) = 1; the wire-to-cylinder capacitance Cw divides the
    // radiator's resistance by (1 + Cw/C)^2, the coil's capacitance Cc multiplies its loss by
    // 1/(1 - w^2 L Cc)^2. Both coils are wound at the design's pitch, with Medhurst's Cc and
    // their own loss: the report's 22.77 turns and the turns for resonance.
    void exampleBsAntenna() {
        DRIMVALE_SKIP_WITHOUT_ENGINE();
        const DesignResults model = examples::Calculated(examples::B);
        const FullwaveResult result = checked({});
        QVERIFY2(result.failure == FullwaveFailure::None, qPrintable(result.message));
        const FullwaveFigures& f = result.figures;
        const WoundCoil reports = WoundCoilOf(WindingOf(examples::B), model.Turns, 14.2);
        const double c = *f.FullwaveCapacitance * 1e-12,
                     cw = model.WireToCylinderCapacitance * 1e-12,
                     cc = reports.capacitancePf * 1e-12, l = reports.inductanceUh * 1e-6;
        auto near = [](double actual, double expected, double tolerance) {
            return std::abs(actual / expected - 1) < tolerance;
        };
        const double resonance = 1 / (2 * std::numbers::pi * std::sqrt(l * (c + cw + cc))) / 1e6;
        QVERIFY2(
            near(*f.FullwaveResonance, resonance, 2e-3),
            qPrintable(
                QStringLiteral("%1 MHz, closed form %2").arg(*f.FullwaveResonance).arg(resonance)));
        const double w = 2 * std::numbers::pi * 14.2e6;
        const WoundCoil wound =
            WoundCoilOf(WindingOf(examples::B), *f.FullwaveTurnsForResonance, 14.2);
        const double ownCapacitance = wound.capacitancePf * 1e-12;
        const double inductance = 1 / (w * w * (c + cw + ownCapacitance));
        QVERIFY(near(*f.FullwaveInductanceForResonance * 1e-6, inductance, 1e-3));
        QVERIFY(near(wound.inductanceUh * 1e-6, inductance, 1e-3));
        const double coilLoss =
            wound.resistanceOhm / std::pow(1 - w * w * inductance * ownCapacitance, 2);
        const double radiated = *f.FullwaveRadiationResistance / std::pow(1 + cw / c, 2);
        QVERIFY(near(*f.FullwaveTotalResistance, coilLoss + radiated, 2e-3));
        QVERIFY(near(*f.FullwaveEfficiency, 100 * radiated / (coilLoss + radiated), 2e-3));
        // The total's parts: radiation at the terminals and the coil's loss, nothing else in
        // free space.
        QVERIFY(near(*f.FullwaveRadiatedResistance, radiated, 2e-3));
        QVERIFY(near(*f.FullwaveCoilLossResistance, coilLoss, 2e-3));
        QCOMPARE(*f.FullwaveOtherLossResistance, 0.0);
        // Q = w (dX/dw) / 2R with the slopes of the coil, L (1 + w^2 L Cc) / (1 - w^2 L Cc)^2,
        // and of the capacitances, 1 / (w^2 (C + Cw)).
        const double detuning = 1 - w * w * inductance * ownCapacitance;
        const double slope =
            inductance * (1 + w * w * inductance * ownCapacitance) / (detuning * detuning) +
            1 / (w * w * (c + cw));
        const double q = w * slope / (2 * (coilLoss + radiated));
        QVERIFY2(near(*f.FullwaveQ, q, 1e-2),
                 qPrintable(QStringLiteral("Q %1, closed form %2").arg(*f.FullwaveQ).arg(q)));
    }

    // A short vertical dipole and its image over a perfect ground, x = 2kh apart on one axis:
    // R / R0 = 1 + 3 (sin x / x^3 - cos x / x^2), 1.3528 for example B at 5 m.
    void perfectGroundAgainstImageTheory() {
        DRIMVALE_SKIP_WITHOUT_ENGINE();
        const FullwaveResult free = checked({});
        const FullwaveResult ground = checked({Ground::Perfect, 5});
        QVERIFY2(free.failure == FullwaveFailure::None, qPrintable(free.message));
        QVERIFY2(ground.failure == FullwaveFailure::None, qPrintable(ground.message));
        const double x = 2 * (2 * std::numbers::pi * 14.2e6 / 299792458.0) * 5;
        const double image = 1 + 3 * (std::sin(x) / (x * x * x) - std::cos(x) / (x * x));
        QVERIFY(std::abs(image - 1.3528) < 1e-4);
        const double ratio =
            *ground.figures.FullwaveRadiationResistance / *free.figures.FullwaveRadiationResistance;
        QVERIFY2(std::abs(ratio / image - 1) < 0.001, qPrintable(QString::number(ratio, 'g', 6)));
        // A vertical antenna over a perfect ground radiates most along it.
        QCOMPARE(*ground.figures.FullwaveElevation, 0.0);
        QVERIFY(!free.figures.FullwaveElevation && !free.figures.FullwaveMaxGain);
    }

    // At the highest height the deck represents, the radiator is the one in free space: no
    // rounding of its wires' positions shows in the capacitance.
    void highestHeightIsFreeSpace() {
        DRIMVALE_SKIP_WITHOUT_ENGINE();
        const FullwaveResult free = checked({});
        QVERIFY2(free.failure == FullwaveFailure::None, qPrintable(free.message));
        for (const Ground ground : {Ground::Perfect, Ground::AverageSoil}) {
            const FullwaveResult high = checked({ground, HighestHeightM});
            QVERIFY2(high.failure == FullwaveFailure::None, qPrintable(high.message));
            const double ratio =
                *high.figures.FullwaveCapacitance / *free.figures.FullwaveCapacitance;
            QVERIFY2(std::abs(ratio - 1) < 1e-6, qPrintable(QString::number(ratio, 'g', 9)));
        }
    }

    // Over average soil (the Sommerfeld solution) the deck runs as it stands; the soil absorbs
    // part of what a perfect ground would reflect, so the peak gain is lower. The gain is the
    // total gain at the peak, against the power fed: the soil's loss is among the efficiency's
    // and the largest gain is that gain.
    void averageSoil() {
        DRIMVALE_SKIP_WITHOUT_ENGINE();
        const FullwaveResult soil = checked({Ground::AverageSoil, 5});
        const FullwaveResult perfect = checked({Ground::Perfect, 5});
        QVERIFY2(soil.failure == FullwaveFailure::None, qPrintable(soil.message));
        QVERIFY2(perfect.failure == FullwaveFailure::None, qPrintable(perfect.message));
        QVERIFY(*soil.figures.FullwaveMaxGain < *perfect.figures.FullwaveMaxGain);
        QCOMPARE(*soil.figures.FullwaveMaxGain, *soil.figures.FullwaveGain);
        QVERIFY(*soil.figures.FullwaveOtherLossResistance > 0);
        QVERIFY(*soil.figures.FullwaveEfficiency < *perfect.figures.FullwaveEfficiency);
        QVERIFY(*soil.figures.FullwaveElevation > 0);
    }

    // A gap wire four times thicker than the cage it joins: a stepped-radius junction the
    // engine solves without a word, and the power balance shows.
    void selfCheckCatchesABrokenDeck() {
        DRIMVALE_SKIP_WITHOUT_ENGINE();
        const Deck deck = RadiatorDeck(examples::B, {});
        QStringList cards = deck.text.split('\n');
        for (QString& card : cards)
            if (card.startsWith("GW 3 ")) {
                QStringList fields = card.split(' ');
                fields.last() = QString::number(4 * fields.last().toDouble(), 'g', 9);
                card = fields.join(' ');
            }
        const EngineRun run = RunEngine(cards.join('\n'));
        QVERIFY2(run.failure == FullwaveFailure::None, qPrintable(run.message));
        const FullwaveResult result = EvaluateEngineOutput(
            designName(), examples::B, examples::Calculated(examples::B), deck.layout, run.output);
        QCOMPARE(result.failure, FullwaveFailure::Unreliable);
        QVERIFY2(result.message.startsWith(designName() + ": unreliable"),
                 qPrintable(result.message));
        QVERIFY(!result.figures.FullwaveCapacitance);
    }

    // Fake engines in place of nec2c, some of them feeding it a deck spoiled the way real
    // mistakes spoil one.
    void failures_data() {
        QTest::addColumn<QString>("script"); // empty: no engine at all
        QTest::addColumn<bool>("needsEngine");
        QTest::addColumn<int>("failure");
        QTest::addColumn<QString>("says");
        QTest::newRow("missing") << QString() << false << int(FullwaveFailure::EngineMissing)
                                 << "is not installed";
        QTest::newRow("hang") << "exec sleep 30" << false << int(FullwaveFailure::TimedOut)
                              << "did not finish within 0.5 s";
        QTest::newRow("killed by a signal")
            << "kill -SEGV $$" << false << int(FullwaveFailure::Crashed) << "crashed";
        QTest::newRow("card error") << "sed 's/^EX 0 3 1/EX 0 300 1/' d.nec > x.nec\n"
                                       "exec nec2c -i x.nec -o d.out"
                                    << true << int(FullwaveFailure::CardError)
                                    << "refused the deck: NO SEGMENT HAS AN ITAG OF 300";
        QTest::newRow("wire of no segments")
            << "sed 's/^GW 3 1 /GW 3 0 /' d.nec > x.nec\n"
               "exec nec2c -i x.nec -o d.out"
            << true << int(FullwaveFailure::CardError) << "refused the deck: ";
        QTest::newRow("floating-point fault")
            << "echo 'nec2c: floating point exception' >&2\nexit 8" << false
            << int(FullwaveFailure::Crashed) << "exit status 8: nec2c: floating point exception";
        QTest::newRow("control bytes in the engine's words")
            << "printf 'nec2c: \\033[2Jbad\\000card\\n' >&2\nexit 8" << false
            << int(FullwaveFailure::Crashed) << "exit status 8: nec2c: \\x1b[2Jbad\\x00card";
        QTest::newRow("no output") << "exit 0" << false << int(FullwaveFailure::Unreadable)
                                   << "ends before the end of the run";
        // Files that no real run leaves: read within bounds, never waited on.
        QTest::newRow("output a named pipe, its writer late")
            << "mkfifo d.out\n(sleep 5; : > d.out) &" << false << int(FullwaveFailure::Unreadable)
            << "file d.out is not a regular file";
        QTest::newRow("output a link to /dev/zero")
            << "ln -s /dev/zero d.out" << false << int(FullwaveFailure::Unreadable)
            << "file d.out is not a regular file";
        QTest::newRow("output past the bound")
            << "head -c 17000000 /dev/zero > d.out" << false << int(FullwaveFailure::Unreadable)
            << "wrote more than 16 MB of output";
        QTest::newRow("output without end")
            << "exec cat /dev/zero > d.out" << false << int(FullwaveFailure::Unreadable)
            << "wrote more than 16 MB of output";
        QTest::newRow("error stream past the bound")
            << "head -c 2000000 /dev/zero >&2" << false << int(FullwaveFailure::Unreadable)
            << "wrote more than 1 MB on its error stream";
        QTest::newRow("error stream without end")
            << "exec cat /dev/zero >&2" << false << int(FullwaveFailure::Unreadable)
            << "wrote more than 1 MB on its error stream";
    }
    void failures() {
        QFETCH(QString, script);
        QFETCH(bool, needsEngine);
        QFETCH(int, failure);
        QFETCH(QString, says);
        if (needsEngine)
            DRIMVALE_SKIP_WITHOUT_ENGINE();
        QTemporaryDir engines, runs;
        const EngineOptions options = FakeEngine(engines, script, 500, runs);
        QElapsedTimer took;
        took.start();
        const FullwaveResult result = RunFullwaveCheck(
            designName(), examples::B, examples::Calculated(examples::B), {}, options);
        // Within the timeout, with the time it takes to stop the engine.
        QVERIFY2(took.elapsed() < 3000, qPrintable(QString::number(took.elapsed())));
        QCOMPARE(int(result.failure), failure);
        QVERIFY2(result.message.startsWith(designName() + ": ") && result.message.contains(says) &&
                     !result.message.contains('\n'),
                 qPrintable(result.message));
        QVERIFY(!result.figures.FullwaveCapacitance);
        QVERIFY(QDir(runs.path()).isEmpty());
    }

    // A wrapper script without exec: the engine it starts goes with it, however the run ends.
    void nothingTheEngineStartedOutlivesTheRun_data() {
        QTest::addColumn<QString>("ending");
        QTest::newRow("timeout") << "timeout";
        QTest::newRow("cancel") << "cancel";
        QTest::newRow("its own end") << "end";
    }
    void nothingTheEngineStartedOutlivesTheRun() {
        QFETCH(QString, ending);
        QTemporaryDir engines, runs;
        const QString log = engines.filePath("log");
        const QString script = QStringLiteral("sleep 60 &\necho $! >> %1\n").arg(log) +
                               (ending == "end" ? "exit 0" : "wait");
        const EngineOptions options =
            FakeEngine(engines, script, ending == "timeout" ? 500 : 60000, runs);
        QThreadPool pool;
        auto cancel = std::make_shared<CancelToken>();
        const QFuture<FullwaveResult> run =
            StartFullwaveCheck(pool, designName(), examples::B, examples::Calculated(examples::B),
                               {}, options, cancel);
        QTRY_COMPARE(testing::LoggedLines(log).size(), 1);
        if (ending == "cancel")
            cancel->cancel();
        const FullwaveResult result = run.result();
        QVERIFY(result.failure != FullwaveFailure::None);
        QTRY_VERIFY(!testing::ProcessRunning(testing::LoggedLines(log).value(0)));
        QVERIFY(QDir(runs.path()).isEmpty());
    }

    // Where nec2c itself is not found, the one line that names the package.
    void engineNotInstalled() {
        const QByteArray path = qgetenv("PATH");
        QTemporaryDir empty;
        qputenv("PATH", empty.path().toUtf8());
        const FullwaveResult result =
            RunFullwaveCheck(designName(), examples::B, examples::Calculated(examples::B), {});
        qputenv("PATH", path);
        QCOMPARE(result.failure, FullwaveFailure::EngineMissing);
        QCOMPARE(result.message,
                 designName() + ": the NEC-2 engine nec2c is not installed (Debian package nec2c)");
    }

    // In the background, as the window and the tool need it: started on a thread pool,
    // cancelled from the starting thread while the engine hangs, long before the timeout. The
    // run holds the token the caller let go.
    void cancelFromAnotherThread() {
        QTemporaryDir engines, runs;
        const EngineOptions options = FakeEngine(engines, "exec sleep 60", 60000, runs);
        QThreadPool pool;
        auto cancel = std::make_shared<CancelToken>();
        const QFuture<FullwaveResult> run =
            StartFullwaveCheck(pool, designName(), examples::B, examples::Calculated(examples::B),
                               {}, options, cancel);
        const std::weak_ptr<CancelToken> held = cancel;
        cancel.reset();
        std::this_thread::sleep_for(std::chrono::milliseconds(200));
        const std::shared_ptr<CancelToken> token = held.lock();
        QVERIFY(token);
        token->cancel();
        const FullwaveResult result = run.result();
        QCOMPARE(result.failure, FullwaveFailure::Cancelled);
        QVERIFY(result.message.startsWith(designName() + ": "));
        QVERIFY(QDir(runs.path()).isEmpty());
    }

    // On a thread pool, with the real engine.
    void runsOnAWorkerThread() {
        DRIMVALE_SKIP_WITHOUT_ENGINE();
        QThreadPool pool;
        const FullwaveResult result =
            StartFullwaveCheck(pool, designName(), examples::B, examples::Calculated(examples::B),
                               {}, {}, nullptr)
                .result();
        QVERIFY2(result.failure == FullwaveFailure::None, qPrintable(result.message));
        QVERIFY(result.figures.FullwaveResonance);
    }

    // A temporary folder that cannot be made: one message that says where.
    void noTemporaryFolder() {
        QTemporaryDir engines, runs;
        EngineOptions options = FakeEngine(engines, "exit 0", 500, runs);
        options.temporaryParent = runs.filePath("missing/folder");
        const FullwaveResult result = RunFullwaveCheck(
            designName(), examples::B, examples::Calculated(examples::B), {}, options);
        QCOMPARE(result.failure, FullwaveFailure::NoFolder);
        QVERIFY2(result.message.startsWith(designName() + ": ") &&
                     result.message.contains("missing/folder"),
                 qPrintable(result.message));
    }

    // A TMPDIR that does not exist: Qt's temporary folder is then empty, and the check must
    // neither make its folder in the root nor name nothing.
    void missingTmpdir() {
        QTemporaryDir engines, runs;
        EngineOptions options = FakeEngine(engines, "exit 0", 500, runs);
        options.temporaryParent.clear();
        const QString missing = runs.filePath("no-such-folder");
        const QByteArray tmpdir = qgetenv("TMPDIR");
        const QStringList inRoot = QDir("/").entryList({"drimvale-nec-*"}, QDir::Dirs);
        qputenv("TMPDIR", missing.toUtf8());
        const FullwaveResult result = RunFullwaveCheck(
            designName(), examples::B, examples::Calculated(examples::B), {}, options);
        if (tmpdir.isNull())
            qunsetenv("TMPDIR");
        else
            qputenv("TMPDIR", tmpdir);
        QCOMPARE(QDir("/").entryList({"drimvale-nec-*"}, QDir::Dirs), inRoot);
        QCOMPARE(result.failure, FullwaveFailure::NoFolder);
        QVERIFY2(result.message.contains(missing), qPrintable(result.message));
    }

    // A refused design never reaches the engine.
    void refusedDesign() {
        DesignInputs inputs = examples::B;
        inputs.LengthRatio = 0;
        EngineOptions options;
        options.program = QStringLiteral("/nonexistent/engine");
        const FullwaveResult result =
            RunFullwaveCheck(designName(), inputs, examples::Calculated(examples::B), {}, options);
        QCOMPARE(result.failure, FullwaveFailure::Refused);
        QVERIFY(result.message.startsWith(designName() + ": "));
    }
};

QTEST_GUILESS_MAIN(TestNecEngine)
#include "test_nec_engine.moc"
