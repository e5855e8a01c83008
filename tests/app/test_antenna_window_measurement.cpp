// SPDX-License-Identifier: MIT
// The antenna window's measurement, through its real widgets: loaded by its command or by a
// drop, drawn on the plot and said in the verdict with the trim advice, refused with one
// message that leaves what was there, removed, kept through a new design.
#include "antenna_window.h"
#include "application.h"
#include "coil_to_wind.h"
#include "design_document.h"
#include "examples.h"
#include "files.h"
#include "forms.h"
#include "main_window_driver.h"
#include "modal_dialogs.h"
#include "series_rlc.h"
#include "uInterface.h"

#include <QAction>
#include <QApplication>
#include <QDoubleSpinBox>
#include <QDropEvent>
#include <QElapsedTimer>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QMimeData>
#include <QPushButton>
#include <QTest>
#include <QUrl>

using namespace drimvale;
using namespace drimvale::testing;

namespace {

QString verdict() {
    return FoundAntennaWindow()->findChild<QLabel*>("verdict")->text();
}

QPushButton* button(const char* name) {
    return FoundAntennaWindow()->findChild<QPushButton*>(name);
}

// Example B as built with 1¼ turns more than its report's: a series RLC of Q 90, matched,
// resonating where that coil tunes it, swept over ±2.5 % in 0.5 kHz steps.
QByteArray exampleBWoundOver() {
    DesignInputs inputs = examples::B;
    DesignResults results;
    CalculateDesign(inputs, results);
    const double resonance = BuiltResonanceMhz(inputs, results, results.Turns + 1.25);
    return TouchstoneSweep({50, resonance, 90}, resonance * 0.975, 0.0005,
                           int(resonance * 0.05 / 0.0005));
}

bool showsTheMeasurement(const QString& fileName) {
    const std::optional<ResponsePlotLayout> plot = FoundAntennaWindow()->responsePlotLayout();
    const std::optional<LoadedMeasurement>& loaded =
        FoundAntennaWindow()->document().choices().measurement;
    return loaded && loaded->fileName == fileName && plot && plot->sweep &&
           !plot->sweep->points.isEmpty() && plot->sweep->label.text.contains(fileName) &&
           verdict().contains(QStringLiteral("Измерение «%1»").arg(fileName)) &&
           button("removeMeasurement")->isEnabled();
}

bool showsNoMeasurement() {
    const std::optional<ResponsePlotLayout> plot = FoundAntennaWindow()->responsePlotLayout();
    return !FoundAntennaWindow()->document().choices().measurement && plot && !plot->sweep &&
           !verdict().contains("Измерение") && !button("removeMeasurement")->isEnabled();
}

// Drags `files` onto the window and drops them where it accepts; whether it did.
bool drop(const QStringList& files) {
    QMimeData data;
    QList<QUrl> urls;
    for (const QString& file : files)
        urls << QUrl::fromLocalFile(file);
    data.setUrls(urls);
    AntennaWindow* window = FoundAntennaWindow();
    const QPoint at = window->rect().center();
    QDragEnterEvent enter(at, Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(window, &enter);
    if (!enter.isAccepted())
        return false;
    QDropEvent dropped(at, Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(window, &dropped);
    return dropped.isAccepted();
}

} // namespace

class TestAntennaWindowMeasurement : public QObject {
    Q_OBJECT

private:
    ProgramFixture program_;

    // Example B calculated, its antenna window open.
    void openWithExampleB() {
        Fill(examples::B);
        ClickCalculate();
        Form1->findChild<QAction*>("antennaWindowAction")->trigger();
        QVERIFY(QTest::qWaitForWindowExposed(FoundAntennaWindow()));
    }

    QString written(const char* name, const QByteArray& content) {
        const QString path = program_.path(name);
        return WriteFile(path, content) ? path : QString();
    }

private slots:
    void initTestCase() { QVERIFY(program_.prepare()); }
    void init() { QVERIFY(program_.start()); }
    void cleanup() { program_.stop(); }

    void loadedByItsCommand() {
        openWithExampleB();
        QVERIFY(showsNoMeasurement());
        // After the full-wave check, whose curve joins the plot's legend: the measurement's
        // entry still finds room.
        QTRY_VERIFY_WITH_TIMEOUT(FoundAntennaWindow()->document().fullwaveCheck(), 30000);
        FoundAntennaWindow()->document().setBuiltTurns(examples::Calculated(examples::B).Turns +
                                                       1.25);
        const QString file = written("wound over.s1p", exampleBWoundOver());
        ModalDialogs dialogs;
        dialogs.expect("", ModalDialogs::open(file));
        QTest::mouseClick(button("loadMeasurement"), Qt::LeftButton);
        DRIMVALE_VERIFY_DIALOGS(dialogs);
        QVERIFY(showsTheMeasurement("wound over.s1p"));
        QVERIFY2(verdict().contains("снимите 1¼ витка"), qPrintable(verdict()));
        QVERIFY(verdict().contains("ниже расчётной частоты 14,20 МГц"));
        QVERIFY(!FoundAntennaWindow()->responsePlotLayout()->sweep->vswr2Band.isEmpty());
        QCOMPARE(FoundAntennaWindow()->findChild<QLabel*>("measurementFile")->text(),
                 QString("wound over.s1p"));
    }

    // A bare antenna as it measures, 3 ohm at 14.05 MHz and Q 150, least VSWR 16.7: drawn
    // inside the plot across its sweep whichever VSWR and scale the plot's menu chooses.
    void aBareAntennaIsDrawnInsideThePlot() {
        openWithExampleB();
        QVERIFY(FoundAntennaWindow()->loadMeasurementFile(
            written("bare.s1p", TouchstoneSweep({3, 14.05, 150}, 13.5, 0.005, 201))));
        const auto choose = [](const char* name) {
            FoundAntennaWindow()->findChild<QAction*>(name)->trigger();
        };
        for (const bool asMeasured : {false, true})
            for (const bool log : {false, true}) {
                choose(asMeasured ? "vswrAsMeasured" : "vswrAfterMatching");
                choose(log ? "vswrLogarithmic" : "vswrLinear");
                const std::optional<ResponsePlotLayout> plot =
                    FoundAntennaWindow()->responsePlotLayout();
                QVERIFY(plot && plot->sweep);
                QCOMPARE(plot->view.reference,
                         asMeasured ? VswrReference::AsMeasured : VswrReference::AfterMatching);
                QCOMPARE(plot->view.scale, log ? VswrScale::Logarithmic : VswrScale::Linear);
                QCOMPARE(plot->lowMhz, 13.5);
                QVERIFY(qAbs(plot->highMhz - 14.5) < 1e-9);
                const QRectF inside = plot->plot.adjusted(-1e-6, -1e-6, 1e-6, 1e-6);
                for (const QPointF& at : plot->sweep->points)
                    QVERIFY(inside.contains(at));
            }
        QVERIFY2(verdict().contains("(наименьший 16,67)"), qPrintable(verdict()));
        // Matched at the design's 14.2 MHz as measured there: 3 + j9.558 ohm by the circuit.
        QVERIFY2(
            verdict().contains("Согласование с линией 50 Ом: антенна по измерению 3 + j9,558 Ом"),
            qPrintable(verdict()));
        // Its conductance above 1 / 50, two networks with the shunt part across the
        // transmitter; below a tenth of Z0, a 4:1 transformer, which makes it 48 + j152.9 ohm,
        // and four after it.
        QVERIFY(verdict().contains("Согласующих цепочек: 6"));

        // The marker: a click at 14.05 MHz reads the point there, 3 ohm at resonance; against 50
        // ohm its reflection is 47 / 53, a return loss of 20 lg (53 / 47) = 1.04 dB. The right
        // arrow moves it a point on, to 14.055 MHz: X = 450 (14.055 / 14.05 - 14.05 / 14.055).
        auto* plotView = FoundAntennaWindow()->findChild<QWidget*>("responsePlot");
        const std::optional<ResponsePlotLayout> shown = FoundAntennaWindow()->responsePlotLayout();
        QTest::mouseClick(plotView, Qt::LeftButton, {},
                          QPoint(qRound(shown->xOf(14.05)), qRound(shown->plot.center().y())));
        QCOMPARE(FoundAntennaWindow()->markerReadout(),
                 QString("14,05 МГц: R = 3,00 Ом, X = 0,00 Ом, |Z| = 3,00 Ом, КСВ 16,67, "
                         "обратные потери 1,04 дБ"));
        QTest::keyClick(plotView, Qt::Key_Right);
        QVERIFY2(FoundAntennaWindow()->markerReadout().startsWith(
                     "14,055 МГц: R = 3,00 Ом, X = 0,32 Ом, |Z| = 3,02 Ом, КСВ 16,"),
                 qPrintable(FoundAntennaWindow()->markerReadout()));

        // R and X against frequency in the plot's place: the marker stays where it was.
        choose("showResistanceReactance");
        QVERIFY(FoundAntennaWindow()->markerReadout().startsWith("14,055 МГц"));
        QTest::keyClick(plotView, Qt::Key_Left);
        QVERIFY(FoundAntennaWindow()->markerReadout().startsWith("14,05 МГц"));

        // The Smith chart in the plot's place: the measured trace inside the unit circle.
        choose("showSmithChart");
        const std::optional<SmithChartLayout> chart = FoundAntennaWindow()->smithChartLayout();
        QVERIFY(chart && chart->unavailable.isEmpty());
        QCOMPARE(chart->traces.back().kind, SmithTraceKind::Measured);
        for (const QPointF& at : chart->traces.back().points)
            QVERIFY(QLineF(chart->centre, at).length() <= chart->radius * (1 + 1e-9));
        QVERIFY(chart->traces.back().atDesignFrequency);
    }

    // A reflection a little above 1, calibration noise, is read with one warning in the
    // verdict.
    void aNoisyReflectionIsReadWithAWarning() {
        openWithExampleB();
        QVERIFY(FoundAntennaWindow()->loadMeasurementFile(
            written("noisy.s1p", "# MHz S MA R 50\n14.0 1.05 -30\n14.2 0 0\n14.4 1.013 30\n")));
        QVERIFY2(verdict().contains("Предупреждение: модуль коэффициента отражения 1 и больше, "
                                    "наибольший 1.05 на 14 МГц (строка 2)"),
                 qPrintable(verdict()));
    }

    // One message naming the file, the line and the reason in Russian; the measurement there
    // was stays, drawn and said as before.
    void aFileThatCannotBeReadChangesNothing_data() {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QByteArray>("content"); // none: no such file
        QTest::addColumn<QString>("message");
        QTest::newRow("not a number")
            << "typo.s1p" << QByteArray("! sweep\n# MHz S RI R 50\n14.0 0.1 0.2\n14.1 O.1 0.2\n")
            << "Не удаётся прочитать измерение «typo.s1p»: строка 4: «O.1» — не число.";
        QTest::newRow("a header without VSWR")
            << "export.csv" << QByteArray("Frequency (MHz);Power\n14.0;3\n")
            << "Не удаётся прочитать измерение «export.csv»: строка 1: в заголовке нет ни КСВ, "
               "ни R и X, ни действительной и мнимой частей S11.";
        QTest::newRow("a reason that asks")
            << "commas.csv" << QByteArray("Frequency (MHz),VSWR\n14,0,1,5\n")
            << "Не удаётся прочитать измерение «commas.csv»: строка 2: значений больше, чем "
               "столбцов в заголовке: десятичная запятая в файле с разделителем-запятой?";
        // A name is anything but '/': its '%' keeps its place, its control characters are
        // written out.
        QTest::newRow("place markers in the name")
            << "typo%1%2.s1p" << QByteArray("# MHz S RI R 50\n14.0 O.1 0.2\n")
            << "Не удаётся прочитать измерение «typo%1%2.s1p»: строка 2: «O.1» — не число.";
        QTest::newRow("control characters in the name and the file")
            << "a\x1b[2J.s1p" << QByteArray("# MHz S RI R 50\n14.0 \x1b[2J 0.2\n")
            << "Не удаётся прочитать измерение «a\\x1b[2J.s1p»: строка 2: «\\x1b[2J» — не число.";
        QTest::newRow("one point: no resonance to find")
            << "one.csv" << QByteArray("freq,swr\n14.0,2\n")
            << "Не удаётся прочитать измерение «one.csv»: слишком мало измеренных точек (1): "
               "чтобы найти резонанс, нужно не меньше трёх, и наименьший КСВ — между двумя "
               "другими.";
        QTest::newRow("no such file")
            << "gone.s1p" << QByteArray()
            << "Не удаётся прочитать измерение «gone.s1p»: не открывается: ";
    }
    void aFileThatCannotBeReadChangesNothing() {
        QFETCH(QString, name);
        QFETCH(QByteArray, content);
        QFETCH(QString, message);
        openWithExampleB();
        QVERIFY(
            FoundAntennaWindow()->loadMeasurementFile(written("good.s1p", exampleBWoundOver())));
        // The check, where the engine runs it, gives the turns wound and so the advice: the
        // verdict to compare is the one after it.
        QTRY_VERIFY_WITH_TIMEOUT(
            FoundAntennaWindow()->document().fullwaveState() != FullwaveState::Running, 30000);
        const QString before = verdict();
        const QString path =
            content.isNull() ? program_.path(name) : written(qPrintable(name), content);
        ModalDialogs dialogs;
        dialogs.expect(message);
        QVERIFY(!FoundAntennaWindow()->loadMeasurementFile(path));
        DRIMVALE_VERIFY_DIALOGS(dialogs);
        QCOMPARE(dialogs.seen().size(), 1);
        // All of it, but the system's words on a file that is not there.
        const QString shown = dialogs.seen().front().text;
        QVERIFY2(content.isNull() ? shown.startsWith(message) : shown == message,
                 qPrintable(shown));
        QVERIFY(showsTheMeasurement("good.s1p"));
        QCOMPARE(verdict(), before);
    }

    // A named pipe nobody writes to is refused at once: the window does not wait on it.
    void aNamedPipeIsRefused() {
        openWithExampleB();
        const QString path = program_.path("pipe.s1p");
        const PipeWithoutWriter pipe(path);
        QVERIFY(pipe.made());
        ModalDialogs dialogs;
        dialogs.expect("Не удаётся прочитать измерение «pipe.s1p»: не обычный файл (папка, "
                       "именованный канал или устройство).");
        QElapsedTimer took;
        took.start();
        QVERIFY(!FoundAntennaWindow()->loadMeasurementFile(path));
        QVERIFY(took.elapsed() < 2000);
        DRIMVALE_VERIFY_DIALOGS(dialogs);
        QVERIFY(!FoundAntennaWindow()->document().choices().measurement);
    }

    void removedByItsCommand() {
        openWithExampleB();
        QVERIFY(
            FoundAntennaWindow()->loadMeasurementFile(written("built.s1p", exampleBWoundOver())));
        QVERIFY(showsTheMeasurement("built.s1p"));
        QTest::mouseClick(button("removeMeasurement"), Qt::LeftButton);
        QVERIFY(showsNoMeasurement());
        QVERIFY(verdict().contains("Q модели 17,33")); // the design's verdict stays
    }

    // A measurement file dropped onto the window loads; anything else is not taken.
    void loadedByADrop_data() {
        QTest::addColumn<QStringList>("names");
        QTest::addColumn<bool>("taken");
        QTest::newRow("Touchstone") << QStringList{"dropped.s1p"} << true;
        QTest::newRow("upper-case name") << QStringList{"DROPPED.S1P"} << true;
        QTest::newRow("a text file") << QStringList{"dropped.txt"} << false;
        QTest::newRow("two files") << QStringList{"one.s1p", "two.s1p"} << false;
    }
    void loadedByADrop() {
        QFETCH(QStringList, names);
        QFETCH(bool, taken);
        openWithExampleB();
        QStringList paths;
        for (const QString& name : names)
            paths << written(qPrintable(name), exampleBWoundOver());
        QCOMPARE(drop(paths), taken);
        if (taken)
            QTRY_VERIFY(showsTheMeasurement(names.front()));
        else
            QVERIFY(showsNoMeasurement());
    }

    // The turns really wound: typed in, they are the coil the advice starts from; through the
    // accessors too, as a project file sets them. Else the advice starts from the coil the
    // builder was told to wind: the model's until the check finds its own.
    void turnsReallyWound() {
        openWithExampleB();
        QVERIFY(
            FoundAntennaWindow()->loadMeasurementFile(written("built.s1p", exampleBWoundOver())));
        const DesignResults results = examples::Calculated(examples::B);
        const auto toldToWind = [&] {
            const auto& check = FoundAntennaWindow()->document().fullwaveCheck();
            const double turns =
                fullwave::CoilToWindOf(examples::B, results, check ? &*check : nullptr).turns;
            return QStringLiteral("на катушке из %1 витков")
                .arg(QString::number(turns, 'f', 2).replace('.', ','));
        };
        QVERIFY2(verdict().contains(toldToWind()), qPrintable(toldToWind()));
        QTRY_VERIFY_WITH_TIMEOUT(FoundAntennaWindow()->document().fullwaveCheck(), 30000);
        QVERIFY2(verdict().contains(toldToWind()), qPrintable(toldToWind()));
        QVERIFY(toldToWind() != "на катушке из 22,75 витков");
        auto* turns = FoundAntennaWindow()->findChild<QDoubleSpinBox*>("builtTurns");
        QCOMPARE(turns->text(), QString("как на листе"));
        turns->setFocus();
        turns->selectAll();
        QTest::keyClicks(turns, "24,02");
        QTest::keyClick(turns, Qt::Key_Return);
        QCOMPARE(FoundAntennaWindow()->document().choices().builtTurns, std::optional(24.02));
        QVERIFY(verdict().contains("на катушке из 24,02 витков снимите 1¼ витка"));
        turns->setValue(turns->minimum());
        QCOMPARE(turns->text(), QString("как на листе"));
        QVERIFY(verdict().contains(toldToWind()));
        FoundAntennaWindow()->document().setMeasurement(std::nullopt);
        QVERIFY(showsNoMeasurement());
    }

    // After the check the plot shows the antenna as built, the coil to wind on the solved
    // radiator, in each view as measured: its trace laid out and painted inside the plot.
    void theFullwaveAntennaInEveryViewAsMeasured_data() {
        QTest::addColumn<QString>("view");
        for (const char* view :
             {"showVswr", "showResistanceReactance", "showReturnLoss", "showSmithChart"})
            QTest::newRow(view) << QString(view);
    }
    void theFullwaveAntennaInEveryViewAsMeasured() {
        QFETCH(QString, view);
        openWithExampleB();
        QTRY_VERIFY_WITH_TIMEOUT(FoundAntennaWindow()->document().fullwaveCheck(), 30000);
        QVERIFY(FoundAntennaWindow()->loadMeasurementFile(
            written("bare.s1p", TouchstoneSweep({3, 14.05, 150}, 13.5, 0.005, 201))));
        FoundAntennaWindow()->findChild<QAction*>("vswrAsMeasured")->trigger();
        FoundAntennaWindow()->findChild<QAction*>(view)->trigger();
        QRectF plot;
        QPolygonF trace;
        QString label;
        if (view == "showVswr") {
            const ResponsePlotLayout shown = *FoundAntennaWindow()->responsePlotLayout();
            const auto curve =
                std::find_if(shown.curves.begin(), shown.curves.end(), [](const ResponseCurve& c) {
                    return c.kind == ResponseCurveKind::Fullwave;
                });
            QVERIFY(curve != shown.curves.end());
            plot = shown.plot;
            trace = curve->points;
            label = curve->label.text;
        } else if (view == "showSmithChart") {
            const SmithChartLayout shown = *FoundAntennaWindow()->smithChartLayout();
            QCOMPARE(shown.traces.size(), std::size_t(3));
            QCOMPARE(shown.traces[1].kind, SmithTraceKind::Fullwave);
            QVERIFY(shown.traces[1].atDesignFrequency);
            plot = QRectF(shown.centre, shown.centre)
                       .marginsAdded(
                           QMarginsF(shown.radius, shown.radius, shown.radius, shown.radius));
            trace = shown.traces[1].points;
            label = shown.traces[1].label.text;
        } else {
            const FrequencyPlotLayout shown = *FoundAntennaWindow()->frequencyPlotLayout();
            const auto line =
                std::find_if(shown.lines.begin(), shown.lines.end(), [](const FrequencyLine& l) {
                    return l.style == FrequencyLineStyle::FullwaveResistance;
                });
            QVERIFY(line != shown.lines.end());
            plot = shown.plot;
            trace = line->points;
            label = line->label.text;
        }
        // The plots' legends say which coil in full where they have the room.
        QVERIFY2(label.contains(view == "showSmithChart" || view == "showReturnLoss"
                                    ? "NEC-2, катушка для намотки"
                                    : "NEC-2"),
                 qPrintable(label));
        QVERIFY(std::any_of(trace.begin(), trace.end(),
                            [&](const QPointF& at) { return plot.contains(at); }));
        // Painted: pixels of the full-wave curve's colour inside the plot's box.
        auto* plotView = FoundAntennaWindow()->findChild<QWidget*>("responsePlot");
        const QImage painted = plotView->grab().toImage();
        const QRect box = plot.toAlignedRect().intersected(QRect(QPoint(), plotView->size()));
        const qreal ratio = painted.devicePixelRatio();
        int fullwavePixels = 0;
        for (int y = int(box.top() * ratio); y < int(box.bottom() * ratio); ++y)
            for (int x = int(box.left() * ratio); x < int(box.right() * ratio); ++x)
                fullwavePixels += painted.pixelColor(x, y) == QColor(120, 40, 150);
        QVERIFY2(fullwavePixels > 20, qPrintable(QString::number(fullwavePixels)));
    }

    // The antenna being trimmed stays loaded for the next design and is said against it.
    void keptThroughANewDesign() {
        openWithExampleB();
        QVERIFY(
            FoundAntennaWindow()->loadMeasurementFile(written("built.s1p", exampleBWoundOver())));
        Fill(examples::A);
        ClickCalculate();
        QVERIFY(showsTheMeasurement("built.s1p"));
        QVERIFY(verdict().contains("выше расчётной частоты 7,10 МГц"));
        Field("EC17")->setText("x"); // no report: no design to show it against
        ClickCalculate();
        QVERIFY(!FoundAntennaWindow()->responsePlotLayout());
        QVERIFY(FoundAntennaWindow()->document().choices().measurement);
    }
};

DRIMVALE_GUI_TEST_MAIN(TestAntennaWindowMeasurement)
#include "test_antenna_window_measurement.moc"
