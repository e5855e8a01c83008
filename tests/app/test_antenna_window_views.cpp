// SPDX-License-Identifier: MIT
// The antenna window's views and its matching, through the real widgets: tabs chosen by the
// mouse, the arrow keys and Ctrl+Tab, kept in step with the plot's menu; the matching
// networks of a measured antenna in the table against networks worked by hand, following Z0.
#include "antenna_window.h"
#include "application.h"
#include "design_document.h"
#include "examples.h"
#include "files.h"
#include "forms.h"
#include "main_window_driver.h"
#include "modal_dialogs.h"
#include "series_rlc.h"
#include "uInterface.h"

#include <QAction>
#include <QDoubleSpinBox>
#include <QImage>
#include <QLabel>
#include <QRegularExpression>
#include <QTabBar>
#include <QTableWidget>
#include <QTest>

#include <cmath>
#include <complex>
#include <numbers>

using namespace drimvale;
using namespace drimvale::testing;

namespace {

AntennaWindow* window() {
    return FoundAntennaWindow();
}

QTabBar* views() {
    return window()->findChild<QTabBar*>("views");
}

QTableWidget* networksTable() {
    return window()->findChild<QTableWidget*>("matchingNetworks");
}

QString verdict() {
    return window()->findChild<QLabel*>("verdict")->text();
}

// The number after `label` in `text`, "0,2427" read as 0.2427; NaN where there is none.
double figureAfter(const QString& text, const QString& label) {
    const QRegularExpression figure(QRegularExpression::escape(label) + "\\s+([0-9]+(,[0-9]+)?)");
    const QRegularExpressionMatch found = figure.match(text);
    return found.hasMatch() ? found.captured(1).replace(',', '.').toDouble() : std::nan("");
}

bool near(double value, double expected, double tolerance = 1e-3) {
    return std::fabs(value - expected) <= tolerance * std::fabs(expected);
}

// An L-network with its shunt part across the transmitter, worked by hand for a resistive
// load R below Z0: Q = sqrt(Z0 / R - 1), the series reactance Q R, the shunt's Z0 / Q, of
// opposite kinds (Bowick, RF Circuit Design, ch. 4).
struct HandNetwork {
    bool seriesCoil;
    double seriesValue; // uH or pF
    double shuntValue;  // pF or uH
};

HandNetwork handNetwork(double r, double z0, double mhz, bool seriesCoil) {
    const double q = std::sqrt(z0 / r - 1);
    const double omega = 2 * std::numbers::pi * mhz * 1e6;
    const double series = q * r, shunt = z0 / q;
    return seriesCoil ? HandNetwork{true, series / omega * 1e6, 1e12 / (omega * shunt)}
                      : HandNetwork{false, 1e12 / (omega * series), shunt / omega * 1e6};
}

// The table's columns.
enum Column { Topology, E12Vswr, Band, Series, Shunt };

// The row whose series part is a coil, or a capacitor; -1 for none.
int rowWithSeries(bool coil) {
    for (int row = 0; row < networksTable()->rowCount(); ++row)
        if (networksTable()->item(row, Series)->text().startsWith(coil ? "катушка" : "конденсатор"))
            return row;
    return -1;
}

} // namespace

class TestAntennaWindowViews : public QObject {
    Q_OBJECT

private:
    ProgramFixture program_;

    // Example B calculated, its antenna window open; with `antenna` measured about the design
    // frequency, a point of the sweep on it.
    void openWithExampleB(std::optional<SeriesRlc> antenna = {}) {
        Fill(examples::B);
        ClickCalculate();
        Form1->findChild<QAction*>("antennaWindowAction")->trigger();
        QVERIFY(QTest::qWaitForWindowExposed(window()));
        if (!antenna)
            return;
        const QString path = program_.path("measured.s1p");
        QVERIFY(
            WriteFile(path, TouchstoneSweep(*antenna, examples::B.Frequency - 0.3, 0.005, 121)));
        QVERIFY(window()->loadMeasurementFile(path));
    }

    // The matching tab chosen as the user chooses it.
    void clickTab(int index) {
        QTest::mouseClick(views(), Qt::LeftButton, {}, views()->tabRect(index).center());
        QCOMPARE(views()->currentIndex(), index);
    }

private slots:
    void initTestCase() { QVERIFY(program_.prepare()); }
    void init() { QVERIFY(program_.start()); }
    void cleanup() { program_.stop(); }

    // A tab chosen by the mouse, the arrow keys or Ctrl+Tab shows its view, and the plot's
    // menu, the second way to choose, follows; the menu chosen moves the tab.
    void tabsChooseTheView() {
        openWithExampleB(SeriesRlc{3, 14.05, 150});
        auto* plot = window()->findChild<QWidget*>("responsePlot");
        auto* matchingPage = window()->findChild<QWidget*>("matchingPage");
        const QStringList menu{"showVswr", "showSmithChart", "showResistanceReactance",
                               "showReturnLoss", "showMatchingNetworks"};
        QCOMPARE(views()->count(), int(menu.size()));
        const auto checkedInMenu = [&](int index) {
            return window()->findChild<QAction*>(menu[index])->isChecked();
        };
        QImage before = plot->grab().toImage();
        for (int index = 1; index < 4; ++index) {
            clickTab(index);
            QVERIFY(checkedInMenu(index));
            QVERIFY(plot->isVisible() && !matchingPage->isVisible());
            // Each picture is another.
            QTRY_VERIFY(plot->grab().toImage() != before);
            before = plot->grab().toImage();
        }
        // At the window's smallest, every tab whole.
        window()->resize(window()->minimumSizeHint());
        QTRY_COMPARE(window()->size(), window()->minimumSizeHint());
        QVERIFY(views()->tabRect(views()->count() - 1).right() < views()->width());
        clickTab(4);
        QVERIFY(checkedInMenu(4));
        QVERIFY(!plot->isVisible() && matchingPage->isVisible());

        // From the keyboard: the arrows on the focused tab bar, Ctrl+Tab anywhere in the window.
        views()->setFocus();
        QTest::keyClick(views(), Qt::Key_Left);
        QCOMPARE(views()->currentIndex(), 3);
        window()->findChild<QDoubleSpinBox*>("transmitPower")->setFocus();
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab, Qt::ControlModifier);
        QCOMPARE(views()->currentIndex(), 4);
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab, Qt::ControlModifier);
        QCOMPARE(views()->currentIndex(), 0);
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Backtab,
                        Qt::ControlModifier | Qt::ShiftModifier);
        QCOMPARE(views()->currentIndex(), 4);

        window()->findChild<QAction*>("showSmithChart")->trigger();
        QCOMPARE(views()->currentIndex(), 1);
        QVERIFY(plot->isVisible());
    }

    // A measured 12.5 ohm at the design frequency, matched to 50 ohm and then, Z0 typed in,
    // to 75 ohm: below Z0 and above 1 / Z0 in conductance, two networks with the shunt part
    // across the transmitter, each as worked by hand; across it at the power the match
    // puts sqrt(P Z0).
    void theTableHasTheNetworksWorkedByHand() {
        const double f = examples::B.Frequency, r = 12.5;
        openWithExampleB(SeriesRlc{r, f, 40});
        clickTab(4);
        auto* z0 = window()->findChild<QDoubleSpinBox*>("matchingZ0");
        QCOMPARE(z0->value(), 50.0);
        for (const double line : {50.0, 75.0}) {
            if (line != z0->value()) {
                z0->setFocus();
                z0->selectAll();
                QTest::keyClicks(z0, QString::number(line));
                QTest::keyClick(z0, Qt::Key_Return);
            }
            QCOMPARE(window()->document().choices().matchingZ0Ohm, line);
            QCOMPARE(networksTable()->rowCount(), 2);
            const double volts = std::sqrt(window()->document().choices().transmitPowerW * line);
            for (const bool seriesCoil : {true, false}) {
                const int row = rowWithSeries(seriesCoil);
                QVERIFY(row >= 0);
                const HandNetwork hand = handNetwork(r, line, f, seriesCoil);
                const QString series = networksTable()->item(row, Series)->text();
                const QString shunt = networksTable()->item(row, Shunt)->text();
                QCOMPARE(networksTable()->item(row, Topology)->text(),
                         QString("параллельная\nу передатчика"));
                QVERIFY2(near(figureAfter(series, seriesCoil ? "катушка" : "конденсатор"),
                              hand.seriesValue),
                         qPrintable(series));
                QVERIFY2(near(figureAfter(shunt, seriesCoil ? "конденсатор" : "катушка"),
                              hand.shuntValue),
                         qPrintable(shunt));
                QVERIFY2(near(figureAfter(shunt, "),"), volts), qPrintable(shunt));
            }
            QVERIFY2(verdict().contains(QString("Согласование с линией %1 Ом").arg(line)) &&
                         verdict().contains("Согласующих цепочек: 2"),
                     qPrintable(verdict()));
        }
        // Saved with the project, which the document now marks unsaved.
        QVERIFY(window()->document().isModified());
    }

    // The line a project opened holds, set with every choice at once, is the field's and the
    // networks'.
    void aProjectsLineIsMatched() {
        openWithExampleB(SeriesRlc{12.5, examples::B.Frequency, 40});
        DesignChoices choices = window()->document().choices();
        choices.matchingZ0Ohm = 75;
        window()->document().setChoices(choices);
        QCOMPARE(window()->findChild<QDoubleSpinBox*>("matchingZ0")->value(), 75.0);
        const int row = rowWithSeries(true);
        QVERIFY(row >= 0);
        QVERIFY(near(figureAfter(networksTable()->item(row, Series)->text(), "катушка"),
                     handNetwork(12.5, 75, examples::B.Frequency, true).seriesValue));
        QVERIFY(verdict().contains("Согласование с линией 75 Ом"));
    }

    // The schematic is the chosen row's, its parts at their nearest E12 values; the VSWR
    // those give is the table's, worked by hand: 12.5 ohm, in series 0.22 uH (of 0.2427),
    // across the transmitter 390 pF (of 388.3), at 14.2 MHz.
    void theSchematicIsTheChosenRows() {
        const double f = examples::B.Frequency;
        openWithExampleB(SeriesRlc{12.5, f, 40});
        clickTab(4);
        const int coilRow = rowWithSeries(true), capacitorRow = rowWithSeries(false);
        for (const int row : {coilRow, capacitorRow}) {
            const QRect cell =
                networksTable()->visualItemRect(networksTable()->item(row, Topology));
            QTest::mouseClick(networksTable()->viewport(), Qt::LeftButton, {}, cell.center());
            QCOMPARE(networksTable()->currentRow(), row);
            const std::optional<AntennaWindow::FittedSchematic> schematic =
                window()->matchingSchematic();
            QVERIFY(schematic && schematic->layout.unavailable.isEmpty());
            QCOMPARE(schematic->layout.components.size(), std::size_t(2));
            const SchematicPart series = schematic->layout.components.front().kind;
            QCOMPARE(series, row == coilRow ? SchematicPart::Inductor : SchematicPart::Capacitor);
            // Its title numbers it as the sheet's list does and says what the row's first cell
            // says.
            const QString title =
                QStringLiteral("Г-цепочка %1: %2")
                    .arg(row + 1)
                    .arg(networksTable()->item(row, Topology)->text().replace(u'\n', u' '));
            QVERIFY2(std::any_of(schematic->layout.texts.begin(), schematic->layout.texts.end(),
                                 [&](const PlacedText& text) { return text.text == title; }),
                     qPrintable(title));
        }
        const double omega = 2 * std::numbers::pi * f * 1e6;
        const std::complex<double> j(0, 1);
        const std::complex<double> throughSeries = 12.5 + j * omega * 0.22e-6;
        const std::complex<double> in = 1.0 / (1.0 / throughSeries + j * omega * 390e-12);
        const double reflection = std::abs((in - 50.0) / (in + 50.0));
        const double vswr = (1 + reflection) / (1 - reflection);
        QCOMPARE(networksTable()->item(coilRow, E12Vswr)->text(),
                 QString::number(vswr, 'f', 2).replace('.', ','));
    }
};

DRIMVALE_GUI_TEST_MAIN(TestAntennaWindowViews)
#include "test_antenna_window_views.moc"
