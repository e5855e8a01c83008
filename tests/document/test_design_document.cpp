// SPDX-License-Identifier: MIT
// The design document: a change computes again what depends on it and nothing else, said by
// its signals; changes made together, as opening a project makes them, start one full-wave
// run, for the design and the surroundings they leave.
#include "design_document.h"
#include "examples.h"
#include "fake_engine.h"
#include "files.h"
#include "series_rlc.h"

#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>

#include <functional>

using namespace drimvale;
using namespace drimvale::testing;

namespace {

constexpr int RunMs = 60000;

QStringList linesOf(const QString& path) {
    const QByteArray bytes = FileContents(path);
    return bytes == "<missing>" ? QStringList{}
                                : QString::fromLatin1(bytes).split('\n', Qt::SkipEmptyParts);
}

// A built antenna resonating a little below example B's 14.2 MHz.
LoadedMeasurement builtB() {
    MeasurementReading reading = ReadTouchstone(TouchstoneSweep({3, 14.05, 150}, 13.9, 0.002, 151));
    return {"b.s1p", std::get<Measurement>(std::move(reading))};
}

void setExampleB(DesignDocument& document) {
    document.setDesign(examples::B, examples::Calculated(examples::B), ",");
}

using Change = std::function<void(DesignDocument&)>;

} // namespace

Q_DECLARE_METATYPE(Change)

class TestDesignDocument : public QObject {
    Q_OBJECT

private slots:
    // Each choice makes stale only what depends on it: the power and the bandwidth's kind the
    // design's analysis, the turns wound the measurement's figures, the surroundings the check.
    void aChoiceRecomputesWhatDependsOnIt_data() {
        QTest::addColumn<Change>("change");
        QTest::addColumn<int>("analyses");
        QTest::addColumn<int>("checks");
        QTest::newRow("power") << Change([](DesignDocument& d) { d.setTransmitPowerW(400); }) << 1
                               << 0;
        QTest::newRow("the same power")
            << Change([](DesignDocument& d) { d.setTransmitPowerW(DefaultTransmitPowerW); }) << 0
            << 0;
        QTest::newRow("bandwidth kind")
            << Change([](DesignDocument& d) { d.setBandwidthKind(BandwidthKind::Vswr2); }) << 1
            << 0;
        QTest::newRow("turns wound")
            << Change([](DesignDocument& d) { d.setBuiltTurns(24.5); }) << 1 << 0;
        QTest::newRow("ground") << Change([](DesignDocument& d) {
            d.setSurroundings({fullwave::Ground::Perfect, 5});
        }) << 0 << 1;
        QTest::newRow("measurement removed")
            << Change([](DesignDocument& d) { d.setMeasurement(std::nullopt); }) << 1 << 0;
    }
    void aChoiceRecomputesWhatDependsOnIt() {
        QFETCH(Change, change);
        QFETCH(int, analyses);
        QFETCH(int, checks);
        DesignDocument document;
        document.setMeasurement(builtB());
        setExampleB(document);
        QSignalSpy analysed(&document, &DesignDocument::analysisChanged);
        QSignalSpy checked(&document, &DesignDocument::fullwaveChanged);
        change(document);
        QCOMPARE(analysed.count(), analyses);
        QCOMPARE(checked.count(), checks);
    }

    // The figures the document keeps are those of the choices it holds now: the design's
    // analysis at the power chosen, the measurement's against the design and the turns wound.
    void figuresFollowTheChoices() {
        DesignDocument document;
        setExampleB(document);
        const LoadedMeasurement built = builtB();
        document.setMeasurement(built);
        document.setBuiltTurns(24.5);
        document.setTransmitPowerW(400);
        const DesignResults results = examples::Calculated(examples::B);
        const DocumentDesign& design = *document.design();
        const DesignAnalysis atPower =
            AnalyseDesign(examples::B, results, BandwidthKind::Circuit, 400);
        QCOMPARE(design.analysis.RfCurrent, atPower.RfCurrent);
        QVERIFY(design.measured);
        const MeasurementAnalysis measured =
            AnalyseMeasurement(built.measurement, BuiltDesign{examples::B, results, 24.5});
        QCOMPARE(design.measured->TrimTurns, measured.TrimTurns);
        QCOMPARE(design.measured->MeasuredResonance, measured.MeasuredResonance);
        // A new design keeps the measurement, analysed against the new one.
        document.setDesign(examples::A, examples::Calculated(examples::A), ",");
        QCOMPARE(
            document.design()->measured->TrimTurns,
            AnalyseMeasurement(built.measurement,
                               BuiltDesign{examples::A, examples::Calculated(examples::A), 24.5})
                .TrimTurns);
    }

    // Opening a project sets every choice, then the new design: one engine run, of that design
    // in those surroundings, and the run of the design before it stopped.
    void changesMadeTogetherStartOneRun() {
        QTemporaryDir engines, runs;
        const QString log = engines.filePath("log");
        // Logs its process and the deck's comment lines, which say the frequency and where.
        DesignDocument document(FakeEngine(
            engines,
            QStringLiteral("echo \"$$ $(grep '^CM' \"$2\" | tr '\\n' ' ')\" >> %1; exec sleep 60")
                .arg(log),
            RunMs, runs));
        document.setFullwaveWanted(true);
        document.setDesign(examples::A, examples::Calculated(examples::A), ",");
        QCOMPARE(document.fullwaveState(), FullwaveState::Running);
        QTRY_COMPARE(linesOf(log).size(), 1);

        DesignChoices choices;
        choices.surroundings = fullwave::Surroundings{fullwave::Ground::Perfect, 5};
        choices.transmitPowerW = 250;
        document.setChoices(choices);
        document.clearDesign();
        setExampleB(document);
        QTRY_COMPARE(linesOf(log).size(), 2);
        QTest::qWait(300);
        const QStringList lines = linesOf(log);
        QCOMPARE(lines.size(), 2);
        QVERIFY2(lines[1].contains("14.2 MHz") && lines[1].contains("perfect ground"),
                 qPrintable(lines[1]));
        QTRY_VERIFY(!QFileInfo::exists("/proc/" + lines[0].section(' ', 0, 0)));
        QCOMPARE(document.fullwaveState(), FullwaveState::Running);
    }
};

QTEST_GUILESS_MAIN(TestDesignDocument)
#include "test_design_document.moc"
