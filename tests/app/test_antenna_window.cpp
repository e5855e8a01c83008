// SPDX-License-Identifier: MIT
#include "antenna_drawing.h"
#include "antenna_window.h"
#include "application.h"
#include "design_document.h"
#include "drawing_collisions.h"
#include "examples.h"
#include "fake_engine.h"
#include "forms.h"
#include "main_window_driver.h"
#include "modal_dialogs.h"
#include "response_plot.h"
#include "uInterface.h"

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QDoubleSpinBox>
#include <QLabel>
#include <QLineEdit>
#include <QScreen>
#include <QStackedWidget>
#include <QTemporaryDir>
#include <QTest>
#include <QWindow>

using namespace drimvale;
using namespace drimvale::testing;

namespace {

QList<AntennaWindow*> antennaWindows() {
    QList<AntennaWindow*> found;
    for (QWidget* widget : QApplication::topLevelWidgets())
        if (auto* window = qobject_cast<AntennaWindow*>(widget))
            found << window;
    return found;
}

AntennaWindow* antennaWindow() {
    return antennaWindows().value(0);
}

QAction* action(const char* name) {
    return Form1->findChild<QAction*>(name);
}

void openAntennaWindow() {
    action("antennaWindowAction")->trigger();
}

QString verdict() {
    return antennaWindow()->findChild<QLabel*>("verdict")->text();
}

// What the window shows: the "no calculation" page or the design's.
bool showsNoCalculation() {
    AntennaWindow* window = antennaWindow();
    const bool page = window->findChild<QLabel*>("noCalculation")->isVisible();
    if (page != !window->document().design().has_value() ||
        page == window->findChild<QWidget*>("drawing")->isVisible())
        qWarning("the page shown and the design held disagree");
    return page && verdict().isEmpty();
}

} // namespace

class TestAntennaWindow : public QObject {
    Q_OBJECT

private:
    ProgramFixture program_;

private slots:
    void initTestCase() { QVERIFY(program_.prepare()); }
    void init() { QVERIFY(program_.start()); }
    void cleanup() { program_.stop(); }

    // The window runs the NEC-2 engine DRIMVALE_NEC2C names, as the tool does: that engine's
    // own words reach the full-wave section, and one that is not there is named.
    void runsTheEngineTheEnvironmentNames_data() {
        QTest::addColumn<QString>("script"); // the engine's; none: no program there
        QTest::addColumn<QString>("status");
        QTest::newRow("a program of the user's") << "echo 'the chosen engine ran' >&2; exit 3"
                                                 << "nec2c завершился с ошибкой (ЕН антенна: the "
                                                    "NEC-2 engine failed with exit status 3: "
                                                    "the chosen engine ran).";
        QTest::newRow("none there") << QString() << "Программа расчёта NEC-2 «%1» не установлена.";
    }
    void runsTheEngineTheEnvironmentNames() {
        QFETCH(QString, script);
        QFETCH(QString, status);
        const QTemporaryDir engines, runs;
        const QString engine = FakeEngine(engines, script, 10000, runs).program;
        // The main window chooses its engine when it is made.
        program_.stop();
        qputenv("DRIMVALE_NEC2C", engine.toLocal8Bit());
        const bool started = program_.start();
        qunsetenv("DRIMVALE_NEC2C");
        QVERIFY(started);
        Fill(examples::B);
        ClickCalculate();
        openAntennaWindow();
        QTRY_COMPARE_WITH_TIMEOUT(antennaWindow()->findChild<QLabel*>("fullwaveStatus")->text(),
                                  status.arg(engine), 30000);
    }

    void madeOnFirstUseOnly() {
        QVERIFY(antennaWindows().isEmpty());
        Fill(examples::B);
        ClickCalculate();
        QVERIFY(antennaWindows().isEmpty());
    }

    void showingTwiceGivesOneWindow() {
        openAntennaWindow();
        QVERIFY(QTest::qWaitForWindowExposed(antennaWindow()));
        openAntennaWindow();
        QCOMPARE(antennaWindows().size(), 1);
        AntennaWindow* window = antennaWindow();
        QCOMPARE(window->windowHandle()->title(), QString("Чертёж и характеристика антенны"));
        QVERIFY(!window->isModal());
        QVERIFY(window->isWindow());
        // The main window stays usable.
        Fill(examples::A);
        ClickCalculate();
        QCOMPARE(Report(), examples::expectedReport("A"));
    }

    void keepsItsPlaceWhenClosedAndShownAgain() {
        openAntennaWindow();
        AntennaWindow* window = antennaWindow();
        QVERIFY(QTest::qWaitForWindowExposed(window));
        window->setGeometry(30, 40, 900, 650);
        window->close();
        QVERIFY(!window->isVisible());
        openAntennaWindow();
        QVERIFY(QTest::qWaitForWindowExposed(window));
        QCOMPARE(antennaWindow(), window);
        QCOMPARE(window->geometry(), QRect(30, 40, 900, 650));
    }

    void followsEveryCalculation() {
        openAntennaWindow();
        QVERIFY(QTest::qWaitForWindowExposed(antennaWindow()));
        QVERIFY(showsNoCalculation()); // before the first calculation

        Fill(examples::B);
        ClickCalculate();
        QVERIFY(!showsNoCalculation());
        QVERIFY(verdict().contains("Q модели 17,33"));

        // An unreadable field: no report, so nothing to show.
        Field("EC16")->setText("abc");
        ClickCalculate();
        QVERIFY(Report().isEmpty());
        QVERIFY(showsNoCalculation());

        Fill(examples::A);
        ClickCalculate();
        QVERIFY(verdict().contains("Q модели 25,67"));
        QVERIFY(verdict().contains("Полоса не измерена"));

        // A fault of the model: likewise.
        ModalDialogs dialogs;
        dialogs.expect("Floating point division by zero.");
        Field("EC15")->setText("0");
        ClickCalculate();
        DRIMVALE_VERIFY_DIALOGS(dialogs);
        QVERIFY(Report().isEmpty());
        QVERIFY(showsNoCalculation());
    }

    void catchesUpWhenOpenedLater() {
        Fill(examples::B);
        ClickCalculate();
        openAntennaWindow();
        QVERIFY(!showsNoCalculation());
        QVERIFY(verdict().contains("Q модели 17,33"));
    }

    void nothingStaleWhenOpenedAfterAFailure() {
        Fill(examples::B);
        ClickCalculate();
        Field("EC17")->setText("x");
        ClickCalculate();
        openAntennaWindow();
        QVERIFY(showsNoCalculation());
    }

    void bandwidthDefinitionIsChosenInTheWindow() {
        Fill(examples::B);
        ClickCalculate();
        openAntennaWindow();
        auto* kinds = antennaWindow()->findChild<QComboBox*>("bandwidthKind");
        QCOMPARE(kinds->count(), 3);
        QCOMPARE(kinds->currentIndex(), 0); // the first definition by default
        QVERIFY(verdict().contains("Q = 78,89"));
        kinds->setCurrentIndex(2);
        QVERIFY(verdict().contains("Q = 55,78"));
        // The choice stays for the next calculation.
        ClickCalculate();
        QVERIFY(verdict().contains("Q = 55,78"));
        // Without a measurement there is nothing to choose.
        Fill(examples::A);
        ClickCalculate();
        QVERIFY(!kinds->isEnabled());
    }

    // Example B's 26.35 ohm at 100 W carry sqrt(100 / 26.354) = 1.95 A, at 400 W twice that;
    // either puts some 4-8 kV across its 2079 ohm.
    void transmitPowerIsChosenInTheWindow() {
        Fill(examples::B);
        ClickCalculate();
        openAntennaWindow();
        auto* power = antennaWindow()->findChild<QDoubleSpinBox*>("transmitPower");
        QCOMPARE(power->value(), 100.0);
        QVERIFY2(verdict().contains("При мощности 100,00 Вт: ток 1,95 А"), qPrintable(verdict()));
        QVERIFY(verdict().contains("опасное напряжение"));
        power->setValue(400);
        QVERIFY2(verdict().contains("При мощности 400,00 Вт: ток 3,90 А"), qPrintable(verdict()));
    }

    // For anyone to look at: the window as it shows each example, in the build folder.
    void rendersOfTheWindow() {
        openAntennaWindow();
        QVERIFY(QTest::qWaitForWindowExposed(antennaWindow()));
        for (const auto& [name, inputs] : {std::pair{"A", examples::A}, {"B", examples::B}}) {
            Fill(inputs);
            ClickCalculate();
            const QString path =
                QStringLiteral(DRIMVALE_RENDER_DIR "/antenna_window_%1.png").arg(name);
            QVERIFY(antennaWindow()->grab().save(path));
        }
    }

    // It opens on a share of the screen, never larger than the screen, and its smallest size
    // fits a 1600 x 1000 screen even at a scale factor of 2.
    void fitsTheScreen() {
        openAntennaWindow();
        AntennaWindow* window = antennaWindow();
        QVERIFY(QTest::qWaitForWindowExposed(window));
        const QSize available = window->screen()->availableGeometry().size();
        const QSize smallest = window->minimumSizeHint();
        for (const auto& [size, room, least] :
             {std::tuple{window->width(), available.width(), smallest.width()},
              {window->height(), available.height(), smallest.height()}}) {
            QVERIFY2(size <= room, qPrintable(QString("%1 of %2").arg(size).arg(room)));
            QVERIFY(size >= std::min(room, std::max(least, room * 3 / 4)));
        }
        const double scale = qEnvironmentVariableIntValue("QT_SCALE_FACTOR") > 0
                                 ? qEnvironmentVariableIntValue("QT_SCALE_FACTOR")
                                 : 1.0;
        QVERIFY2(smallest.width() * scale <= 1600 && smallest.height() * scale <= 960,
                 qPrintable(QString("%1 x %2").arg(smallest.width()).arg(smallest.height())));
    }

    // At the window's smallest size nothing overlaps: its parts lie side by side, and the
    // drawing keeps every label clear for designs from the smallest the model completes to
    // the largest.
    void nothingOverlapsAtTheSmallestSize() {
        Fill(examples::B);
        ClickCalculate();
        openAntennaWindow();
        AntennaWindow* window = antennaWindow();
        QVERIFY(QTest::qWaitForWindowExposed(window));
        // With the full-wave figures shown, as once a check has finished, and a status that
        // wraps.
        window->findChild<QWidget*>("fullwaveFigures")->show();
        window->findChild<QLabel*>("fullwaveStatus")->setText(QString("nec2c ").repeated(30));
        window->resize(window->minimumSizeHint());
        QTRY_VERIFY(window->size() == window->minimumSizeHint());
        QList<QRect> parts;
        for (const char* name : {"drawing", "responsePlot", "verdictScroll", "fullwaveSection",
                                 "bandwidthKind", "transmitPower"}) {
            const QWidget* part = window->findChild<QWidget*>(name);
            parts << QRect(part->mapTo(window, QPoint()), part->size());
        }
        for (qsizetype i = 0; i < parts.size(); ++i)
            for (qsizetype j = i + 1; j < parts.size(); ++j)
                QVERIFY2(!parts[i].intersects(parts[j]),
                         qPrintable(QString("%1 %2").arg(i).arg(j)));
        // The plot keeps room for every legend entry it can have.
        const QWidget* plot = window->findChild<QWidget*>("responsePlot");
        const DrawingFrame plotFrame = FrameOn(*plot, QRectF(plot->rect()), plot->font());
        QVERIFY(plot->height() >= SmallestPlotFrame.height() * plotFrame.textHeight);
        QVERIFY(plot->width() >= SmallestPlotFrame.width() * plotFrame.textHeight);
        const QWidget* drawing = window->findChild<QWidget*>("drawing");
        const DrawingFrame frame = FrameOn(*drawing, QRectF(drawing->rect()), drawing->font());
        for (const DesignInputs& inputs :
             {examples::A, examples::B, DesignInputs{1.8, 315.5, 2.5, 0, 1.5, 2, 315.5, 2},
              DesignInputs{54, 10.5, 2.5, 0, 1.5, 2, 10.5, 2},
              DesignInputs{28.5, 22, 4.5, 950, 0.45, 0.6, 18.5, 1.3},
              DesignInputs{14.2, 40, 10, 0, 1.5, 2, 40, 2},
              DesignInputs{1e5, 40, 2.5, 180, 1.5, 2, 40, 2},
              DesignInputs{1e-3, 40, 2.5, 1e-9, 1.5, 2, 40, 2}}) {
            DesignResults results;
            CalculateDesign(inputs, results);
            const AntennaDrawingLayout layout = LayOutAntennaDrawing(inputs, results, ",", frame);
            QVERIFY2(layout.unavailable.isEmpty(), qPrintable(layout.unavailable));
            const QStringList collisions = DrawingCollisions(layout);
            QVERIFY2(collisions.isEmpty(),
                     qPrintable(QString::number(inputs.Frequency) + ": " + collisions.join('\n')));
        }
    }
};

DRIMVALE_GUI_TEST_MAIN(TestAntennaWindow)
#include "test_antenna_window.moc"
