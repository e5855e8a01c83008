// SPDX-License-Identifier: MIT
// The antenna window's analyser row, through its real widgets, against a simulated NanoVNA:
// connected, swept once and continuously while the builder trims, each sweep the design's
// measurement with its trim advice; stopped, disconnected, and a pulled cable said in one
// message that leaves the measurement there was.
#include "analyser_panel.h"
#include "antenna_window.h"
#include "application.h"
#include "design_document.h"
#include "examples.h"
#include "files.h"
#include "forms.h"
#include "main_window_driver.h"
#include "modal_dialogs.h"
#include "series_rlc.h"
#include "simulated_analyser.h"
#include "uInterface.h"

#include <QAction>
#include <QComboBox>
#include <QDoubleSpinBox>
#include <QLabel>
#include <QPushButton>
#include <QSpinBox>
#include <QTest>

#include <atomic>

using namespace drimvale;
using namespace drimvale::testing;

namespace {

template <typename Widget = QPushButton> Widget* part(const char* name) {
    return FoundAntennaWindow()->findChild<Widget*>(name);
}

QString verdict() {
    return part<QLabel>("verdict")->text();
}

const AnalyserLink& link() {
    return FoundAntennaWindow()->findChild<AnalyserPanel*>("analyserPanel")->link();
}

std::optional<double> trimTurns() {
    const auto& design = FoundAntennaWindow()->document().design();
    return design && design->measured ? design->measured->TrimTurns : std::nullopt;
}

// Example B's antenna as the builder has it on the bench: a series RLC of Q 90, matched,
// resonating where a coil of `turns` tunes it; the builder trims while it is swept.
class Bench {
public:
    Bench() {
        CalculateDesign(examples::B, results_);
        wind(results_.Turns + 1.25);
    }
    void wind(double turns) {
        turns_ = turns;
        resonanceMhz_ = BuiltResonanceMhz(examples::B, results_, turns);
    }
    double turns() const { return turns_; }
    double resonanceMhz() const { return resonanceMhz_; }
    double reportTurns() const { return results_.Turns; }
    double reportResonanceMhz() const {
        return BuiltResonanceMhz(examples::B, results_, results_.Turns);
    }

    DeviceBehaviour measured(DeviceFault fault = DeviceFault::None) {
        // Slow enough that a sweep can be stopped halfway.
        return {
            [this](double hz) {
                const std::complex<double> z = SeriesRlc{50, resonanceMhz_, 90}.impedance(hz / 1e6);
                return (z - 50.0) / (z + 50.0);
            },
            fault, 512, std::chrono::microseconds(3000)};
    }

private:
    DesignResults results_;
    double turns_ = 0;
    std::atomic<double> resonanceMhz_ = 0;
};

} // namespace

class TestAntennaWindowAnalyser : public QObject {
    Q_OBJECT

    ProgramFixture program_;

    // Example B calculated, its antenna window open, connected to `device`, the range set
    // around the bench's antenna as wound now and as the report winds it, with 1 001 points.
    void connectTo(const SimulatedAnalyser& device, const Bench& bench) {
        Fill(examples::B);
        ClickCalculate();
        Form1->findChild<QAction*>("antennaWindowAction")->trigger();
        QVERIFY(QTest::qWaitForWindowExposed(FoundAntennaWindow()));
        part<QComboBox>("analyserPort")->setEditText(device.port());
        QTest::mouseClick(part("analyserConnect"), Qt::LeftButton);
        QTRY_COMPARE(part("analyserConnect")->text(), QString("&Отключить"));
        QCOMPARE(part<QLabel>("analyserDevice")->toolTip(),
                 QString("NanoVNA-H 4, прошивка 1.2.52"));
        part<QDoubleSpinBox>("sweepStart")->setValue(bench.resonanceMhz() * 0.97);
        part<QDoubleSpinBox>("sweepStop")->setValue(bench.reportResonanceMhz() * 1.03);
        part<QSpinBox>("sweepPoints")->setValue(1001);
    }

private slots:
    void initTestCase() { QVERIFY(program_.prepare()); }
    void init() { QVERIFY(program_.start()); }
    void cleanup() { program_.stop(); }

    void sweepsWhileTheBuilderTrims() {
        Bench bench;
        const TextShellDevice h4{"Board: NanoVNA-H 4", "1.2.52", 401, true, true, false};
        const SimulatedAnalyser device(h4, bench.measured());
        connectTo(device, bench);
        const double chosenStart = part<QDoubleSpinBox>("sweepStart")->value();
        DesignDocument& document = FoundAntennaWindow()->document();
        document.markSaved({});

        // The builder says what is wound.
        document.setBuiltTurns(bench.turns());
        document.markSaved({});
        QTest::mouseClick(part("singleSweep"), Qt::LeftButton);
        QTRY_VERIFY(document.choices().measurement);
        QCOMPARE(document.choices().measurement->fileName, QString("NanoVNA-H 4 1.2.52"));
        QCOMPARE(int(document.choices().measurement->measurement.points.size()), 1001);
        QVERIFY2(verdict().contains("снимите 1¼ витка"), qPrintable(verdict()));
        // The circuit's own figures, to the sweep's step.
        const MeasurementAnalysis& measured = *document.design()->measured;
        const double step = (part<QDoubleSpinBox>("sweepStop")->value() -
                             part<QDoubleSpinBox>("sweepStart")->value()) /
                            1000;
        QVERIFY(std::abs(*measured.MeasuredResonance - bench.resonanceMhz()) <= step);
        QVERIFY(std::abs(*measured.MeasuredResistance - 50) < 0.1);
        QVERIFY(document.isModified());
        QTRY_VERIFY(!link().isBusy());

        // Continuous: the builder takes the turns off; a later sweep sees it.
        QTest::mouseClick(part("continuousSweep"), Qt::LeftButton);
        QTRY_VERIFY(link().isBusy());
        bench.wind(bench.reportTurns());
        document.setBuiltTurns(bench.turns());
        QTRY_VERIFY_WITH_TIMEOUT(trimTurns() && std::abs(*trimTurns()) < 0.25, 10000);
        QVERIFY(!verdict().contains("снимите 1¼ витка"));
        QVERIFY(part("continuousSweep")->isChecked());

        // Stopped halfway: no new measurement, the device still connected.
        QTRY_VERIFY(link().isBusy());
        QCOMPARE(part("singleSweep")->text(), QString("Остановить"));
        QTest::mouseClick(part("singleSweep"), Qt::LeftButton);
        QTRY_VERIFY(!link().isBusy());
        QVERIFY(!part("continuousSweep")->isChecked());
        QVERIFY(link().isConnected());
        QCOMPARE(part("singleSweep")->text(), QString("Одна развёртка"));

        // The last sweep saved as the analyser's own file.
        const QString file = program_.path("bench.s1p");
        ModalDialogs dialogs;
        dialogs.expect("", ModalDialogs::saveAs(file));
        FoundAntennaWindow()->findChild<QAction*>("saveSweep")->trigger();
        DRIMVALE_VERIFY_DIALOGS(dialogs);
        const MeasurementReading saved = ReadMeasurementFile(file);
        QVERIFY(std::holds_alternative<Measurement>(saved));
        QCOMPARE(int(std::get<Measurement>(saved).points.size()), 1001);

        // The range chosen stays through the full-wave check, which moves only the default.
        document.rerunFullwave();
        QTRY_VERIFY_WITH_TIMEOUT(document.fullwaveState() == FullwaveState::Finished, 30000);
        QCOMPARE(part<QDoubleSpinBox>("sweepStart")->value(), chosenStart);

        QTest::mouseClick(part("analyserConnect"), Qt::LeftButton);
        QTRY_COMPARE(part("analyserConnect")->text(), QString("&Подключить"));
        QVERIFY(!part("singleSweep")->isEnabled());
        QVERIFY(document.choices().measurement); // the last sweep stays the measurement
    }

    // Without a port, the one with an analyser's identity; where there is none, one message
    // that lists the ports there are.
    void noAnalyserFound() {
        Fill(examples::B);
        ClickCalculate();
        Form1->findChild<QAction*>("antennaWindowAction")->trigger();
        QVERIFY(QTest::qWaitForWindowExposed(FoundAntennaWindow()));
        if (!SerialPorts().empty() && SerialPorts().front().family)
            QSKIP("an analyser is plugged in");
        part<QComboBox>("analyserPort")->setEditText("");
        ModalDialogs dialogs;
        dialogs.expect("анализатор не найден");
        QTest::mouseClick(part("analyserConnect"), Qt::LeftButton);
        QTRY_VERIFY(!dialogs.seen().isEmpty());
        DRIMVALE_VERIFY_DIALOGS(dialogs);
        QVERIFY(!link().isBusy() && !link().isConnected());
    }

    // One message, in Russian; the measurement there was stays, the row ready to connect.
    void aPulledCableIsOneMessage() {
        Bench bench;
        const SimulatedAnalyser good(
            TextShellDevice{"Board: NanoVNA-H 4", "1.2.52", 401, true, true, false},
            bench.measured());
        const SimulatedAnalyser pulled(
            TextShellDevice{"Board: NanoVNA-H 4", "1.2.52", 401, true, true, false},
            bench.measured(DeviceFault::CablePulled));
        connectTo(good, bench);
        QTest::mouseClick(part("singleSweep"), Qt::LeftButton);
        QTRY_VERIFY(FoundAntennaWindow()->document().choices().measurement);
        QTRY_VERIFY(!link().isBusy());
        // After the check, which sets the turns wound and so the advice.
        QTRY_VERIFY_WITH_TIMEOUT(
            FoundAntennaWindow()->document().fullwaveState() != FullwaveState::Running, 30000);
        const QString before = verdict();
        QTest::mouseClick(part("analyserConnect"), Qt::LeftButton);
        QTRY_COMPARE(part("analyserConnect")->text(), QString("&Подключить"));

        part<QComboBox>("analyserPort")->setEditText(pulled.port());
        QTest::mouseClick(part("analyserConnect"), Qt::LeftButton);
        QTRY_COMPARE(part("analyserConnect")->text(), QString("&Отключить"));
        ModalDialogs dialogs;
        dialogs.expect(QStringLiteral("Анализатор: связь с анализатором на %1 потеряна: не "
                                      "выдернут ли кабель?")
                           .arg(pulled.port()));
        QTest::mouseClick(part("singleSweep"), Qt::LeftButton);
        QTRY_VERIFY_WITH_TIMEOUT(!dialogs.seen().isEmpty(), 10000);
        DRIMVALE_VERIFY_DIALOGS(dialogs);
        QCOMPARE(part("analyserConnect")->text(), QString("&Подключить"));
        QCOMPARE(verdict(), before);
    }
};

DRIMVALE_GUI_TEST_MAIN(TestAntennaWindowAnalyser)
#include "test_antenna_window_analyser.moc"
