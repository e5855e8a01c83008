// SPDX-License-Identifier: MIT
#include "antenna_drawing.h"
#include "antenna_painter.h"
#include "antenna_window.h"
#include "application.h"
#include "design_document.h"
#include "drawing_collisions.h"
#include "examples.h"
#include "fake_engine.h"
#include "files.h"
#include "forms.h"
#include "main_window_driver.h"
#include "modal_dialogs.h"
#include "response_plot.h"
#include "series_rlc.h"
#include "uInterface.h"

#include <QAbstractButton>
#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QDoubleSpinBox>
#include <QLabel>
#include <QLineEdit>
#include <QProcess>
#include <QRegularExpression>
#include <QScreen>
#include <QStackedWidget>
#include <QStandardPaths>
#include <QStyle>
#include <QStyleOptionComboBox>
#include <QTabBar>
#include <QTableWidget>
#include <QTemporaryDir>
#include <QTest>
#include <QWindow>

using namespace drimvale;
using namespace drimvale::testing;

namespace {

// Filters the application's top-level widgets by type. Hidden windows are in that list too, so an
// empty result means that no AntennaWindow exists, not merely that none is shown.
QList<AntennaWindow*> antennaWindows() {
    QList<AntennaWindow*> found;
    for (QWidget* widget : QApplication::topLevelWidgets())
        if (auto* window = qobject_cast<AntennaWindow*>(widget))
            found << window;
    return found;
}

// QList::value gives a null pointer when the list is empty. The helpers and tests that dereference
// the result must therefore run after openAntennaWindow().
AntennaWindow* antennaWindow() {
    return antennaWindows().value(0);
}

// The lookup is by object name, so renaming the action in the main form yields null here, and
// openAntennaWindow() would call trigger() on it.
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

double scaleFactor() {
    const int scale = qEnvironmentVariableIntValue("QT_SCALE_FACTOR");
    return scale > 0 ? scale : 1.0;
}

// What the window's smallest size must fit, in the screen's pixels, with room for a title
// bar: a 1280 x 800 screen at a scale factor of 1, a 1600 x 1000 one at 2.
QSize roomOnTheScreen() {
    constexpr int TitleBar = 40;
    return scaleFactor() > 1 ? QSize(1600, 1000 - TitleBar) : QSize(1280, 800 - TitleBar);
}

// The window's smallest size in the screen's pixels.
QSize smallestOnTheScreen(const QWidget& window) {
    return (QSizeF(window.minimumSizeHint()) * scaleFactor()).toSize();
}

// The window at its smallest, with example B (a measured bandwidth: the model's three curves),
// the full-wave check where nec2c is installed and a measurement: every entry the plot's
// legend can have.
AntennaWindow* smallestWithEveryLegendEntry(const QString& measurementPath) {
    Fill(examples::B);
    ClickCalculate();
    openAntennaWindow();
    AntennaWindow* window = antennaWindow();
    if (!QTest::qWaitForWindowExposed(window))
        return nullptr;
    if (EngineInstalled() &&
        !QTest::qWaitFor([window] { return window->document().fullwaveCheck().has_value(); },
                         60000))
        return nullptr;
    const SeriesRlc built{50, examples::B.Frequency * 0.99, 90};
    if (!WriteFile(measurementPath, TouchstoneSweep(built, built.resonanceMhz * 0.98,
                                                    0.0001 * built.resonanceMhz, 401)) ||
        !window->loadMeasurementFile(measurementPath))
        return nullptr;
    window->resize(window->minimumSizeHint());
    return QTest::qWaitFor([window] { return window->size() == window->minimumSizeHint(); })
               ? window
               : nullptr;
}

// The labels, buttons and fields of `window` narrower or lower than their text needs, the
// choices of its boxes wider than their field, and the full-wave figures wider than their
// column.
QStringList cutTexts(const QWidget& window) {
    QStringList cut;
    for (const QWidget* part : window.findChildren<QWidget*>()) {
        const auto* label = qobject_cast<const QLabel*>(part);
        if (!part->isVisibleTo(&window))
            continue;
        // A box shows its choice in its field, whichever it is.
        if (const auto* box = qobject_cast<const QComboBox*>(part)) {
            QStyleOptionComboBox option;
            option.initFrom(box);
            const int field = box->style()
                                  ->subControlRect(QStyle::CC_ComboBox, &option,
                                                   QStyle::SC_ComboBoxEditField, box)
                                  .width();
            for (int i = 0; i < box->count(); ++i)
                if (box->fontMetrics().horizontalAdvance(box->itemText(i)) > field)
                    cut << QStringLiteral("%1 «%2»: %3 px")
                               .arg(box->objectName(), box->itemText(i))
                               .arg(field);
            continue;
        }
        if (!(label || qobject_cast<const QAbstractButton*>(part) ||
              qobject_cast<const QAbstractSpinBox*>(part)))
            continue;
        // A label that wraps takes as many lines as its width leaves it, down to its longest word.
        const QSize needs = label && label->wordWrap() ? QSize(part->minimumSizeHint().width(),
                                                               part->heightForWidth(part->width()))
                                                       : part->sizeHint();
        if (part->width() < needs.width() || part->height() < needs.height())
            cut << QStringLiteral("%1 «%2»: %3x%4 of %5x%6")
                       .arg(part->metaObject()->className(), !part->objectName().isEmpty() || !label
                                                                 ? part->objectName()
                                                                 : label->text())
                       .arg(part->width())
                       .arg(part->height())
                       .arg(needs.width())
                       .arg(needs.height());
    }
    const auto* figures = window.findChild<const QTableWidget*>("fullwaveFigures");
    const int margins = 2 * (figures->style()->pixelMetric(QStyle::PM_FocusFrameHMargin) + 1);
    for (int row = 0; row < figures->rowCount(); ++row)
        for (int column = 0; column < figures->columnCount(); ++column) {
            const QString text = figures->item(row, column)->text();
            if (figures->columnWidth(column) <
                figures->fontMetrics().horizontalAdvance(text) + margins)
                cut << QStringLiteral("figure «%1»: %2 px")
                           .arg(text)
                           .arg(figures->columnWidth(column));
        }
    return cut;
}

// Those of `texts`, painted on `view` in its font, that reach beyond it.
QStringList textsOutside(const std::vector<PlacedText>& texts, const QWidget& view) {
    const QFontMetricsF metrics(view.font(), &view);
    QStringList outside;
    for (const PlacedText& text : texts)
        if (!QRectF(view.rect()).contains(PaintedTextBox(text, metrics)))
            outside << text.text;
    return outside;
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
        // A calculation alone must not create the window; only its action does.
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
        // Closing must only hide the window: the same pointer is used again below and would dangle
        // if closing deleted it.
        window->close();
        QVERIFY(!window->isVisible());
        openAntennaWindow();
        QVERIFY(QTest::qWaitForWindowExposed(window));
        QCOMPARE(antennaWindow(), window);
        QCOMPARE(window->geometry(), QRect(30, 40, 900, 650));
    }

    // Alternates good and failing calculations, so that each failure has a shown design to clear
    // and each success has to bring one back.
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
        // Registered before the click, because a modal dialog runs its own event loop and holds up
        // ClickCalculate() until it is closed.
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
        // The window is created after the calculation, so it has to fetch the existing result and
        // not just wait for the next one.
        openAntennaWindow();
        QVERIFY(!showsNoCalculation());
        QVERIFY(verdict().contains("Q модели 17,33"));
    }

    void nothingStaleWhenOpenedAfterAFailure() {
        Fill(examples::B);
        ClickCalculate();
        // The failure comes while no window exists, so the earlier good result for example B must
        // not survive to be picked up on opening.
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
        // Selecting another definition rewrites the verdict without a new calculation: the same
        // inputs give 78.89 under the first and 55.78 under the third.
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
        // Four times the power gives twice the current: sqrt(400 / 26.354) = 3.90 A. The verdict
        // must follow the spin box without another ClickCalculate().
        power->setValue(400);
        QVERIFY2(verdict().contains("При мощности 400,00 Вт: ток 3,90 А"), qPrintable(verdict()));
    }

    // For anyone to look at: the window as it shows each example, in the build folder.
    void rendersOfTheWindow() {
        openAntennaWindow();
        QVERIFY(QTest::qWaitForWindowExposed(antennaWindow()));
        // Only the first element spells out std::pair; the list's element type is deduced from it
        // and the second element is converted to that.
        for (const auto& [name, inputs] : {std::pair{"A", examples::A}, {"B", examples::B}}) {
            Fill(inputs);
            ClickCalculate();
            const QString path =
                QStringLiteral(DRIMVALE_RENDER_DIR "/antenna_window_%1.png").arg(name);
            // The one check is that the image could be written, so the render directory must
            // exist. An image from an earlier run is overwritten.
            QVERIFY(antennaWindow()->grab().save(path));
        }
    }

    // It opens on a share of the screen, never larger than the screen, and its smallest size
    // fits a 1280 x 800 screen, and a 1600 x 1000 one at a scale factor of 2.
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
        const QSize onTheScreen = smallestOnTheScreen(*window);
        QVERIFY2(onTheScreen.boundedTo(roomOnTheScreen()) == onTheScreen,
                 qPrintable(QString("%1 x %2").arg(onTheScreen.width()).arg(onTheScreen.height())));
    }

    // The smallest size the window manager is told (WM_NORMAL_HINTS, read as xprop reads it) is
    // the window's own, and fits the screen. Under an X server only: the tests
    // test_antenna_window_x11_* run it on a virtual one.
    void windowManagerSeesASmallestSizeThatFits() {
        if (QGuiApplication::platformName() != QLatin1String("xcb"))
            QSKIP("needs an X server (QT_QPA_PLATFORM=xcb), as test_antenna_window_x11_* give it");
        const QString xprop = QStandardPaths::findExecutable("xprop");
        if (xprop.isEmpty())
            QSKIP("xprop is not installed (Debian package x11-utils)");
        openAntennaWindow();
        AntennaWindow* window = antennaWindow();
        QVERIFY(QTest::qWaitForWindowExposed(window));
        QProcess hints;
        hints.start(xprop, {"-id", QString::number(window->winId()), "WM_NORMAL_HINTS"});
        QVERIFY(hints.waitForFinished() && hints.exitCode() == 0);
        const QString said = QString::fromUtf8(hints.readAllStandardOutput());
        static const QRegularExpression minimumSaid(
            "program specified minimum size: (\\d+) by (\\d+)");
        const QRegularExpressionMatch minimum = minimumSaid.match(said);
        QVERIFY2(minimum.hasMatch(), qPrintable(said));
        const QSize smallest(minimum.captured(1).toInt(), minimum.captured(2).toInt());
        QCOMPARE(smallest, smallestOnTheScreen(*window));
        QVERIFY2(smallest.boundedTo(roomOnTheScreen()) == smallest, qPrintable(said));
    }

    // At its smallest size, with every entry the plot's legend can have, every text in the
    // window shows whole: each label, button, box and figure has the room its text needs,
    // every text of the plot and of the drawing lies inside its pane, and the legend is never
    // taller than the plot.
    void nothingIsCutAtTheSmallestSize() {
        AntennaWindow* window = smallestWithEveryLegendEntry(program_.path("built.s1p"));
        QVERIFY(window);
        // Once the layouts, which follow the new size after it, have settled.
        QTRY_VERIFY2(cutTexts(*window).isEmpty(), qPrintable(cutTexts(*window).join('\n')));
        // With every figure and sentence the check and the measurement bring, the window still
        // fits the screen.
        const QSize onTheScreen = smallestOnTheScreen(*window);
        QVERIFY2(onTheScreen.boundedTo(roomOnTheScreen()) == onTheScreen,
                 qPrintable(QString("%1 x %2").arg(onTheScreen.width()).arg(onTheScreen.height())));

        const QWidget* plotView = window->findChild<QWidget*>("responsePlot");
        const std::optional<ResponsePlotLayout> plot = window->responsePlotLayout();
        QVERIFY(plot && plot->unavailable.isEmpty());
        QCOMPARE(plot->curves.size() + (plot->sweep ? 1 : 0),
                 std::size_t(EngineInstalled() ? MostLegendEntries : MostLegendEntries - 1));
        const QFontMetricsF metrics(plotView->font(), plotView);
        std::vector<PlacedText> legend{plot->sweep->label};
        for (const ResponseCurve& curve : plot->curves)
            legend.push_back(curve.label);
        QRectF legendBox;
        for (const PlacedText& label : legend)
            legendBox |= PaintedTextBox(label, metrics);
        std::vector<PlacedText> texts = plot->texts;
        texts.insert(texts.end(), legend.begin(), legend.end());
        for (const PlotBand& band : plot->bands)
            texts.push_back(band.label);
        QStringList outside = textsOutside(texts, *plotView);
        // And the drawing's, as the window lays it out there.
        const QWidget* drawingView = window->findChild<QWidget*>("drawing");
        const DocumentDesign& design = *window->document().design();
        outside += textsOutside(
            DrawingLabels(LayOutAntennaDrawing(
                design.inputs, design.results,
                fullwave::CoilToWindOf(design.inputs, design.results,
                                       window->document().fullwaveCheck()
                                           ? &*window->document().fullwaveCheck()
                                           : nullptr),
                design.decimalSeparator,
                FrameOn(*drawingView, QRectF(drawingView->rect()), drawingView->font()))),
            *drawingView);
        QVERIFY2(outside.isEmpty(), qPrintable(outside.join('\n')));
        QVERIFY2(legendBox.height() <= plot->plot.height(),
                 qPrintable(QString("%1 of %2").arg(legendBox.height()).arg(plot->plot.height())));
        // The matching tab: its field whole, its schematic drawn.
        window->findChild<QTabBar*>("views")->setCurrentIndex(4);
        QTRY_VERIFY2(cutTexts(*window).isEmpty(), qPrintable(cutTexts(*window).join('\n')));
        QVERIFY(window->matchingSchematic()->layout.unavailable.isEmpty());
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
        for (const char* name : {"drawing", "views", "responsePlot", "verdictScroll",
                                 "fullwaveSection", "bandwidthKind", "transmitPower"}) {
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
            const AntennaDrawingLayout layout = LayOutAntennaDrawing(
                inputs, results, fullwave::CoilToWindOf(inputs, results), ",", frame);
            QVERIFY2(layout.unavailable.isEmpty(), qPrintable(layout.unavailable));
            const QStringList collisions = DrawingCollisions(layout);
            QVERIFY2(collisions.isEmpty(),
                     qPrintable(QString::number(inputs.Frequency) + ": " + collisions.join('\n')));
        }
    }
};

// The .moc include below is needed because the Q_OBJECT class is defined in a source file; Qt Test
// finds the private slots through that meta-object code.
DRIMVALE_GUI_TEST_MAIN(TestAntennaWindow)
#include "test_antenna_window.moc"
