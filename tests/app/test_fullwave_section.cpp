// SPDX-License-Identifier: MIT
// The antenna window's full-wave section through its widgets: it runs the check of the shown
// design while the window is open, shows the figures beside the model's or one line saying
// why not, and never shows a run that belongs to a design no longer shown. Runs on nec2c
// where needed (skips where it is not installed) and on fake engines.
#include "antenna_window.h"
#include "application.h"
#include "design_document.h"
#include "examples.h"
#include "fake_engine.h"
#include "feed_line_sweep.h"
#include "files.h"
#include "modal_dialogs.h"
#include "wound_coil.h"

#include <QComboBox>
#include <QDir>
#include <QDoubleSpinBox>
#include <QFileInfo>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QTableWidget>
#include <QTemporaryDir>
#include <QTest>
#include <QTextDocumentFragment>

#include <chrono>
#include <cmath>
#include <thread>

using namespace drimvale;
using drimvale::testing::FakeEngine;
using drimvale::testing::LoggedLines;
using drimvale::testing::ProcessRunning;

namespace {

// Generous: the sanitizer build runs the engine several times slower.
constexpr int RunMs = 60000;

// What the window's verdict says of the check, after its heading; empty where it says nothing.
QString fullwaveVerdict(const AntennaWindow& window) {
    const auto* verdict = window.findChild<const QLabel*>("verdict");
    if (!verdict)
        return {};
    const QString heading = QStringLiteral("Полноволновый расчёт. ");
    for (const QString& paragraph :
         QTextDocumentFragment::fromHtml(verdict->text()).toPlainText().split(u'\n'))
        if (paragraph.startsWith(heading))
            return paragraph.mid(heading.size());
    return {};
}

// The window and the document it shows, which runs the checks; the window goes first.
struct DocumentWindow {
    explicit DocumentWindow(fullwave::EngineOptions engine = {}) : document(std::move(engine)) {}
    DesignDocument document;
    AntennaWindow window{document};
};

void showDesign(AntennaWindow& window, const DesignInputs& inputs) {
    window.document().setDesign(inputs, examples::Calculated(inputs), ",");
}

// The section's widgets.
struct Section {
    explicit Section(AntennaWindow& window)
        : status(window.findChild<QLabel*>("fullwaveStatus")),
          busy(window.findChild<QProgressBar*>("fullwaveBusy")),
          cancel(window.findChild<QPushButton*>("fullwaveCancel")),
          rerun(window.findChild<QPushButton*>("fullwaveRerun")),
          figures(window.findChild<QTableWidget*>("fullwaveFigures")),
          ground(window.findChild<QComboBox*>("fullwaveGround")),
          height(window.findChild<QDoubleSpinBox*>("fullwaveHeight")) {}

    bool running() const { return busy->isVisible() && cancel->isVisible(); }
    bool showsFigures() const { return figures->isVisible() && figures->rowCount() > 0; }
    // The row of the figure named `caption`: the model's and the engine's values.
    QStringList row(const QString& caption) const {
        for (int r = 0; r < figures->rowCount(); ++r)
            if (figures->item(r, 0)->text() == caption)
                return {figures->item(r, 1)->text(), figures->item(r, 2)->text()};
        return {};
    }
    double fullwave(const QString& caption) const {
        return row(caption).value(1).replace(',', '.').toDouble();
    }

    QLabel* status;
    QProgressBar* busy;
    QPushButton* cancel;
    QPushButton* rerun;
    QTableWidget* figures;
    QComboBox* ground;
    QDoubleSpinBox* height;
};

// An engine that writes its process id to `log` and then waits to be stopped.
fullwave::EngineOptions loggingEngine(const QTemporaryDir& engines, const QString& log,
                                      const QTemporaryDir& runs) {
    return FakeEngine(engines, QStringLiteral("echo $$ >> %1; exec sleep 60").arg(log), RunMs,
                      runs);
}

} // namespace

class TestFullwaveSection : public QObject {
    Q_OBJECT

private slots:
    // The sweep of the feed line's length: 21 checks, the bare resonance at 0 m, the braid's
    // share at 5 m within 60-95 % (an independent model: 80 %), in a window of its own; a
    // newer design cancels it.
    void feedLineSweep() {
        DRIMVALE_SKIP_WITHOUT_ENGINE();
        DocumentWindow shown;
        AntennaWindow& window = shown.window;
        Section section(window);
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        showDesign(window, examples::B);
        QTRY_VERIFY_WITH_TIMEOUT(section.showsFigures(), RunMs);
        auto* run = window.findChild<QPushButton*>("feedLineSweepRun");
        auto* plotWindow = window.findChild<QWidget*>("feedLineSweepWindow");
        auto* panel = window.findChild<FeedLineSweepPanel*>();
        QVERIFY(run && plotWindow && panel);
        run->click();
        QVERIFY(!run->isEnabled());
        QTRY_VERIFY_WITH_TIMEOUT(plotWindow->isVisible(), RunMs);
        const std::vector<FeedLineSweepPoint>& points = panel->points();
        QCOMPARE(points.size(), std::size_t(21));
        QCOMPARE(points[0].resonanceMhz, shown.document.fullwaveCheck()->figures.FullwaveResonance);
        QVERIFY(points[5].radiatedSharePercent);
        QVERIFY2(*points[5].radiatedSharePercent >= 60 && *points[5].radiatedSharePercent <= 95,
                 qPrintable(QString::number(*points[5].radiatedSharePercent)));

        run->click();
        showDesign(window, examples::A);
        QVERIFY(panel->points().empty());
        QVERIFY(!plotWindow->isVisible());
        QVERIFY(run->isEnabled());
    }

    // The feed line chosen in its widgets reaches the document's surroundings, and the check
    // shows its figures below the bare radiator's: with 5 m of free coax the braid radiates
    // 60-95 % (an independent model: 80 %), said in the status; a choke preset reruns it.
    void feedLineThroughItsWidgets() {
        DRIMVALE_SKIP_WITHOUT_ENGINE();
        DocumentWindow shown;
        AntennaWindow& window = shown.window;
        Section section(window);
        auto* length = window.findChild<QDoubleSpinBox*>("fullwaveFeedLine");
        auto* choke = window.findChild<QComboBox*>("fullwaveChoke");
        QVERIFY(length && choke);
        QVERIFY(!choke->isEnabled()); // no feed line, nothing to choke
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        length->setValue(5);
        QVERIFY(choke->isEnabled());
        QCOMPARE(shown.document.choices().surroundingsOrFreeSpace().feedLine.lengthM, 5.0);
        showDesign(window, examples::B);
        QTRY_VERIFY_WITH_TIMEOUT(section.showsFigures(), RunMs);
        const double share = section.fullwave("Доля излучения оплётки фидера, %");
        QVERIFY2(share >= 60 && share <= 95, qPrintable(QString::number(share)));
        // What the feed line does opens what the section says under its figures.
        const QString said = fullwaveVerdict(window);
        QVERIFY2(said.startsWith("С фидером 5 м без дросселя около ") &&
                     said.contains("излучает оплётка кабеля"),
                 qPrintable(said));
        choke->setCurrentIndex(choke->findText("дроссель 20 кОм"));
        QCOMPARE(shown.document.choices().surroundingsOrFreeSpace().feedLine.chokeOhm, 20000.0);
        QVERIFY(section.running());
        QTRY_VERIFY_WITH_TIMEOUT(section.showsFigures(), RunMs);
        QVERIFY2(section.status->text().contains("с дросселем 20000 Ом"),
                 qPrintable(section.status->text()));
    }

    // Example B's figures against independent results: an electrostatic solution gives the
    // radiator 2.68-2.77 pF and 0.0275-0.0292 ohm (within 10 %); the report's 22.77 turns as
    // wound resonate it where w^2 L (C + Cw + Cc) = 1, L and Cc the wound coil's, about 18 MHz
    // rather than the model's 14.2; over ground the section says where and adds the peak gain.
    void figuresOfExampleB_data() {
        QTest::addColumn<int>("groundIndex");
        QTest::addColumn<QString>("where");
        QTest::addColumn<bool>("groundRows");
        QTest::newRow("free space") << 0 << "В свободном пространстве" << false;
        QTest::newRow("perfect ground at 5 m")
            << 1 << "Над идеально проводящей землёй, середина зазора на высоте 5,00 м" << true;
    }
    void figuresOfExampleB() {
        DRIMVALE_SKIP_WITHOUT_ENGINE();
        QFETCH(int, groundIndex);
        QFETCH(QString, where);
        QFETCH(bool, groundRows);
        DocumentWindow shown;
        AntennaWindow& window = shown.window;
        Section section(window);
        section.ground->setCurrentIndex(groundIndex);
        QCOMPARE(section.height->isEnabled(), groundIndex != 0);
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        QVERIFY(!section.running()); // nothing to check yet
        showDesign(window, examples::B);
        QVERIFY(section.running());
        QTRY_VERIFY_WITH_TIMEOUT(section.showsFigures(), RunMs);
        QVERIFY(!section.running());
        QVERIFY2(section.status->text().startsWith(where), qPrintable(section.status->text()));

        QCOMPARE(section.row("Ёмкость антенны, пФ").value(0), QString("5,39"));
        const double capacitance = section.fullwave("Ёмкость антенны, пФ");
        QVERIFY2(capacitance > 2.68 * 0.9 && capacitance < 2.77 * 1.1,
                 qPrintable(QString::number(capacitance)));
        if (!groundRows) {
            const double resistance = section.fullwave("Сопротивление излучения, Ом");
            QVERIFY2(resistance > 0.0275 * 0.9 && resistance < 0.0292 * 1.1,
                     qPrintable(QString::number(resistance)));
        }
        // The model's 120 ohm, not the report's figure from the measured bandwidth.
        QCOMPARE(section.row("Сопротивление излучения, Ом").value(0), QString("120,00"));
        const double resonance = section.fullwave("Резонанс с катушкой из отчёта, МГц");
        const DesignResults model = examples::Calculated(examples::B);
        const WoundCoil reports = WoundCoilOf(WindingOf(examples::B), model.Turns, 14.2);
        const double closedForm =
            1e3 / (2 * M_PI *
                   std::sqrt(reports.inductanceUh * (capacitance + model.WireToCylinderCapacitance +
                                                     reports.capacitancePf)));
        QVERIFY2(
            std::abs(resonance / closedForm - 1) < 2e-3 && resonance > 17 && resonance < 19,
            qPrintable(QStringLiteral("%1 MHz, closed form %2").arg(resonance).arg(closedForm)));
        QCOMPARE(!section.row("Наибольшее усиление над землёй, дБи").isEmpty(), groundRows);
        // Under the figures, what they say of the coil's power, B's measured bandwidth among it.
        const QString said = fullwaveVerdict(window);
        QVERIFY2(said.startsWith("КПД ") && said.contains("При 100 Вт излучается") &&
                     said.contains("Измеренная полоса 180 кГц") &&
                     said.contains("Оценка КПД по теории"),
                 qPrintable(said));

        // The analysis' tuning is now that of the antenna as the check has it resonate.
        DesignAnalysis tuned;
        TuneAtResonatingCapacitance(
            tuned, examples::B,
            *fullwave::ResonatingCapacitancePf(window.document().fullwaveCheck()->figures,
                                               examples::Calculated(examples::B)));
        QCOMPARE(window.document().design()->analysis.TuningPerTurn, tuned.TuningPerTurn);

        // The verdict tells the builder to wind the check's coil for resonance, to the quarter
        // turn, the report's beside it.
        const double quarters = std::round(section.fullwave("Витков для резонанса") * 4);
        const QString wound = QString::number(std::floor(quarters / 4)) +
                              QStringList{"", "¼", "½", "¾"}[int(std::fmod(quarters, 4))];
        const QString designVerdict = window.findChild<QLabel*>("verdict")->text();
        QVERIFY2(designVerdict.contains("Намотайте " + wound + " витк") &&
                     designVerdict.contains("По формуле модели 22¾ витка (резонанс ≈ 18 МГц)") &&
                     !designVerdict.contains("Витки не проверены"),
                 qPrintable(designVerdict));

        // What the main window's sheet takes from the window.
        QVERIFY(window.document().fullwaveCheck());
        QVERIFY(std::abs(*window.document().fullwaveCheck()->figures.FullwaveResonance -
                         resonance) < 1e-3 * resonance);
    }

    // Without the engine the section says so in one line, naming a program of the user's;
    // the rest of the window works.
    void missingEngine_data() {
        QTest::addColumn<bool>("usersOwn"); // else nec2c, with PATH leading nowhere
        QTest::addColumn<QString>("status");
        QTest::newRow("nec2c") << false
                               << "Программа расчёта NEC-2 nec2c не установлена (пакет Debian "
                                  "nec2c).";
        QTest::newRow("the user's own") << true << "Программа расчёта NEC-2 «%1» не установлена.";
    }
    void missingEngine() {
        QFETCH(bool, usersOwn);
        QFETCH(QString, status);
        QTemporaryDir empty;
        fullwave::EngineOptions engine;
        const QByteArray path = qgetenv("PATH");
        if (usersOwn)
            engine.program = empty.filePath("nec2c");
        else
            qputenv("PATH", empty.path().toLocal8Bit());
        DocumentWindow shown(engine);
        AntennaWindow& window = shown.window;
        Section section(window);
        window.show();
        showDesign(window, examples::B);
        QTRY_VERIFY_WITH_TIMEOUT(!section.running(), RunMs);
        qputenv("PATH", path);
        QCOMPARE(section.status->text(), status.arg(engine.program));
        QVERIFY(!section.figures->isVisible());
        QVERIFY(!window.document().fullwaveCheck());
        const QString verdict = window.findChild<QLabel*>("verdict")->text();
        QVERIFY(verdict.contains("Q модели 17,33"));
        // No check: the model's turns, said to be unverified.
        QVERIFY(verdict.contains("Витки не проверены полноволновым расчётом: 22¾ витка по формуле "
                                 "модели."));
    }

    // A run the user cancels ends at once: its engine stopped, its folder gone.
    void cancel() {
        QTemporaryDir engines, runs;
        DocumentWindow shown(FakeEngine(engines, "exec sleep 60", RunMs, runs));
        AntennaWindow& window = shown.window;
        Section section(window);
        window.show();
        showDesign(window, examples::B);
        QVERIFY(section.running());
        QTRY_VERIFY(!QDir(runs.path()).isEmpty(QDir::AllEntries | QDir::NoDotAndDotDot));
        QTest::mouseClick(section.cancel, Qt::LeftButton);
        QCOMPARE(section.status->text(), QString("Расчёт отменён."));
        QVERIFY(!section.running());
        QVERIFY(section.rerun->isVisible());
        QTRY_VERIFY(QDir(runs.path()).isEmpty(QDir::AllEntries | QDir::NoDotAndDotDot));
        // And it can be asked again.
        QTest::mouseClick(section.rerun, Qt::LeftButton);
        QVERIFY(section.running());
    }

    // A cancelled engine takes along what it started, as a wrapper script without exec does.
    void cancelEndsWhatTheEngineStarted() {
        QTemporaryDir engines, runs;
        const QString log = engines.filePath("log");
        DocumentWindow shown(FakeEngine(
            engines, QStringLiteral("sleep 60 &\necho $! >> %1\nwait").arg(log), RunMs, runs));
        AntennaWindow& window = shown.window;
        Section section(window);
        window.show();
        showDesign(window, examples::B);
        QTRY_COMPARE(LoggedLines(log).size(), 1);
        QVERIFY(ProcessRunning(LoggedLines(log).value(0)));
        QTest::mouseClick(section.cancel, Qt::LeftButton);
        QTRY_VERIFY(!ProcessRunning(LoggedLines(log).value(0)));
        QTRY_VERIFY(QDir(runs.path()).isEmpty(QDir::AllEntries | QDir::NoDotAndDotDot));
    }

    // An engine that leaves its output as a named pipe: the check says so at once rather than
    // wait on the pipe past every timeout, which would also hold Cancel and the window's end.
    void outputLeftAsANamedPipe() {
        QTemporaryDir engines, runs;
        // Its writer comes late, and a run that waits for one ends then.
        DocumentWindow shown(
            FakeEngine(engines, "mkfifo d.out\n(sleep 5; : > d.out) &", RunMs, runs));
        AntennaWindow& window = shown.window;
        Section section(window);
        window.show();
        showDesign(window, examples::B);
        QTRY_VERIFY_WITH_TIMEOUT(!section.running(), 3000);
        QVERIFY2(section.status->text().startsWith("Вывод nec2c не удалось прочитать") &&
                     section.status->text().contains("d.out"),
                 qPrintable(section.status->text()));
        QTRY_VERIFY(QDir(runs.path()).isEmpty(QDir::AllEntries | QDir::NoDotAndDotDot));
    }

    // A closed window checks nothing: the run starts when it opens, and stops when it closes.
    void runsOnlyWhileOpen() {
        QTemporaryDir engines, runs;
        const QString log = engines.filePath("log");
        DocumentWindow shown(loggingEngine(engines, log, runs));
        AntennaWindow& window = shown.window;
        Section section(window);
        showDesign(window, examples::B);
        QTest::qWait(300);
        QVERIFY(LoggedLines(log).isEmpty());
        window.show();
        QTRY_COMPARE(LoggedLines(log).size(), 1);
        window.close();
        QTRY_VERIFY(!ProcessRunning(LoggedLines(log).value(0)));
        window.show();
        QTRY_COMPARE(LoggedLines(log).size(), 2);
        QVERIFY(section.running());
    }

    // A newer design, or another ground, stops the older run's engine.
    void newerDesignStopsTheOlderRun() {
        QTemporaryDir engines, runs;
        const QString log = engines.filePath("log");
        DocumentWindow shown(loggingEngine(engines, log, runs));
        AntennaWindow& window = shown.window;
        Section section(window);
        window.show();
        showDesign(window, examples::A);
        QTRY_COMPARE(LoggedLines(log).size(), 1);
        showDesign(window, examples::B);
        QTRY_COMPARE(LoggedLines(log).size(), 2);
        QTRY_VERIFY(!ProcessRunning(LoggedLines(log).value(0)));
        QVERIFY(section.running());
        section.ground->setCurrentIndex(1);
        QTRY_COMPARE(LoggedLines(log).size(), 3);
        QTRY_VERIFY(!ProcessRunning(LoggedLines(log).value(1)));
        QVERIFY(ProcessRunning(LoggedLines(log).value(2)));
        window.document().clearDesign();
        QTRY_VERIFY(!ProcessRunning(LoggedLines(log).value(2)));
        QVERIFY(!section.running());
    }

    // A run that finished for design A while B was being shown: its result, already on its
    // way to the window, is dropped, and the window waits for B's own.
    void finishedRunOfAnOlderDesignIsDropped() {
        DRIMVALE_SKIP_WITHOUT_ENGINE();
        QTemporaryDir engines, runs;
        const QString slow = engines.filePath("slow");
        const QString done = engines.filePath("done");
        DocumentWindow shown(FakeEngine(
            engines,
            QStringLiteral("[ -e %1 ] && sleep 2\nnec2c \"$@\"\nstatus=$?\necho ended >> %2\n"
                           "exit $status")
                .arg(slow, done),
            RunMs, runs));
        AntennaWindow& window = shown.window;
        Section section(window);
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        showDesign(window, examples::A);
        QCoreApplication::processEvents(); // where the document starts the run it was asked for
        // A's run ends and posts its result while the window's thread is busy elsewhere.
        for (int waited = 0; LoggedLines(done).isEmpty() && waited < RunMs; waited += 20)
            std::this_thread::sleep_for(std::chrono::milliseconds(20));
        std::this_thread::sleep_for(std::chrono::milliseconds(500));
        QVERIFY(drimvale::testing::WriteFile(slow, {}));
        showDesign(window, examples::B);
        QCoreApplication::processEvents();
        QVERIFY(section.running());
        QVERIFY(!section.figures->isVisible());
        QVERIFY(!window.document().fullwaveCheck());
        QTRY_VERIFY_WITH_TIMEOUT(section.showsFigures(), RunMs);
        // B's figures: its capacitance, which A's larger cylinders exceed.
        const double capacitance = section.fullwave("Ёмкость антенны, пФ");
        QVERIFY2(capacitance > 2.68 * 0.9 && capacitance < 2.77 * 1.1,
                 qPrintable(QString::number(capacitance)));
        QCOMPARE(section.row("Ёмкость антенны, пФ").value(0), QString("5,39"));
    }

    // The window and its document may go while a run goes on: the run is stopped and waited
    // for.
    void closingTheWindowStopsItsRun() {
        QTemporaryDir engines, runs;
        auto shown =
            std::make_unique<DocumentWindow>(FakeEngine(engines, "exec sleep 60", RunMs, runs));
        shown->window.show();
        showDesign(shown->window, examples::B);
        QTRY_VERIFY(!QDir(runs.path()).isEmpty(QDir::AllEntries | QDir::NoDotAndDotDot));
        shown.reset();
        QVERIFY(QDir(runs.path()).isEmpty(QDir::AllEntries | QDir::NoDotAndDotDot));
    }
};

DRIMVALE_GUI_TEST_MAIN(TestFullwaveSection)
#include "test_fullwave_section.moc"
