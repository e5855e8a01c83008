// SPDX-License-Identifier: MIT
// The main window's project commands, through the real menu, dialogs and fields.
#include "antenna_window.h"
#include "application.h"
#include "design_document.h"
#include "design_inputs.h"
#include "examples.h"
#include "files.h"
#include "forms.h"
#include "input_fields.h"
#include "main_window_driver.h"
#include "modal_dialogs.h"
#include "project_file.h"
#include "uInterface.h"

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QDoubleSpinBox>
#include <QElapsedTimer>
#include <QFileDialog>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTest>

using namespace drimvale;
using namespace drimvale::testing;

namespace {

// Drives opening and saving of projects through the main window's actions and compares what the
// widgets show with what the file holds. The helpers read the input fields and the antenna window
// as plain lists, build one fully filled project and answer the open dialog. Tests write a file
// into the fixture's folder, queue the dialog answers, trigger the action and then compare. The
// program is started before and stopped after each test, so nothing typed or loaded carries over.
void trigger(const char* action) {
    Form1->findChild<QAction*>(action)->trigger();
}

// Lists the texts in the order of DesignInputTable, which lets the tests compare them directly
// with a project's inputTexts.
QStringList fieldTexts() {
    QStringList texts;
    for (const DesignInputDescription& input : DesignInputTable)
        texts << Field(InputFieldOf(input.member).objectName)->text();
    return texts;
}

// The antenna window's choices as its widgets show them.
QVariantList windowChoices() {
    // Without an antenna window the list is empty, so a test that compares choices needs the
    // window to exist first.
    AntennaWindow* window = FoundAntennaWindow();
    if (!window)
        return {};
    // The order is part of the contract: openingFillsTheWindows() compares with a list written in
    // the same order.
    return {window->findChild<QComboBox*>("bandwidthKind")->currentData(),
            window->findChild<QDoubleSpinBox*>("transmitPower")->value(),
            window->findChild<QComboBox*>("fullwaveGround")->currentData(),
            window->findChild<QDoubleSpinBox*>("fullwaveHeight")->value()};
}

// Example B as typed with the decimal comma, with every choice and a measurement.
Project exampleB() {
    Project project;
    for (const DesignInputDescription& input : DesignInputTable)
        project.inputText(input) =
            QString::number(examples::B.*input.member, 'g', QLocale::FloatingPointShortest)
                .replace('.', ',');
    project.choices.bandwidthKind = BandwidthKind::Vswr2;
    project.choices.transmitPowerW = 250;
    project.choices.surroundings = fullwave::Surroundings{fullwave::Ground::Perfect, 5.5};
    project.choices.builtTurns = 17.75;
    project.choices.measurement = LoadedMeasurement{"eh20.s1p", {}};
    project.choices.measurement->measurement.points = {{14.1, 1.8, std::complex<double>(60, -20)},
                                                       {14.2, 1.2, std::complex<double>(55, 3)}};
    project.note = QStringLiteral("катушка на трубе 40 мм");
    return project;
}

// Answers the open dialog as a user does: the name typed, Open clicked.
ModalDialogs::Answer openFile(const QString& name) {
    // Captures the name by value, because the answer runs only when the dialog opens, after
    // openFile() has returned.
    return [=](QWidget* dialog) {
        auto* edit = dialog->findChild<QLineEdit*>("fileNameEdit");
        QVERIFY(edit);
        edit->setText(name);
        auto* buttons = dialog->findChild<QDialogButtonBox*>("buttonBox");
        QTest::mouseClick(buttons->button(QDialogButtonBox::Open), Qt::LeftButton);
    };
}

} // namespace

class TestProjectCommands : public QObject {
    Q_OBJECT

    ProgramFixture program_;

    // Writes the project into the fixture's folder and returns the full path, ready to be passed
    // to open().
    QString saved(const char* name, const Project& project) {
        SaveProjectFile(program_.path(name), project);
        return program_.path(name);
    }

    // Opens a file through the menu action. With a message given, a second dialog with that text
    // is expected after the file dialog; without one, the file dialog alone is.
    void open(const QString& file, const QString& message = {}) {
        ModalDialogs dialogs;
        dialogs.expect("", openFile(file));
        if (!message.isEmpty())
            dialogs.expect(message);
        trigger("openProjectAction");
        DRIMVALE_VERIFY_DIALOGS(dialogs);
    }

private slots:
    void initTestCase() { QVERIFY(program_.prepare()); }
    // Runs for each data row too, so every refused file meets a freshly started program.
    void init() { QVERIFY(program_.start()); }
    void cleanup() { program_.stop(); }

    // The fields hold the texts as typed, the report is the one Enter writes, and the antenna
    // window, opened with the project, shows its choices, its note and the built antenna's
    // measurement.
    void openingFillsTheWindows() {
        const Project project = exampleB();
        open(saved("b.drimvale", project));
        QCOMPARE(fieldTexts(), QStringList(project.inputTexts.begin(), project.inputTexts.end()));
        QCOMPARE(Report(), examples::expectedReport("B"));
        // It has a measurement, which the antenna window shows.
        AntennaWindow* window = FoundAntennaWindow();
        QVERIFY(window && window->isVisible());
        QCOMPARE(windowChoices(), QVariantList({int(BandwidthKind::Vswr2), 250.0,
                                                int(fullwave::Ground::Perfect), 5.5}));
        QCOMPARE(window->findChild<QLabel*>("measurementFile")->text(), QString("eh20.s1p"));
        QCOMPARE(window->findChild<QDoubleSpinBox*>("builtTurns")->value(), 17.75);
        QCOMPARE(window->findChild<QPlainTextEdit*>("projectNote")->toPlainText(), project.note);
        QVERIFY(window->document().choices().measurement);
        QCOMPARE(window->document().choices().measurement->measurement.points.size(),
                 std::size_t(2));
    }

    // A project's height anywhere in the range the deck represents shows as it is in the
    // window's field, which takes heights up to the highest.
    void heightsOfTheWholeRange() {
        Project project = exampleB();
        project.choices.surroundings->heightM = 5000;
        open(saved("high.drimvale", project));
        trigger("antennaWindowAction");
        auto* height = FoundAntennaWindow()->findChild<QDoubleSpinBox*>("fullwaveHeight");
        QCOMPARE(height->value(), 5000.0);
        QCOMPARE(height->maximum(), fullwave::HighestHeightM);
    }

    // A measurement's name of megabytes, which a project may hold, is cut when read: the
    // window opens at once and shows it elided, the name kept whole in its tooltip.
    void longMeasurementNameIsElided() {
        Project project = exampleB();
        project.choices.measurement->fileName = QString(20'000'000, u'x') + ".s1p";
        const QString file = saved("long.drimvale", project);
        QElapsedTimer opening;
        opening.start();
        open(file);
        trigger("antennaWindowAction");
        AntennaWindow* window = FoundAntennaWindow();
        QVERIFY(QTest::qWaitForWindowExposed(window));
        // A generous bound: a name not cut held the window for minutes.
        QVERIFY2(opening.elapsed() < 10000, qPrintable(QString::number(opening.elapsed())));
        const QString kept = window->document().choices().measurement->fileName;
        QCOMPARE(kept.size(), MaxMeasurementFileNameLength);
        auto* label = window->findChild<QLabel*>("measurementFile");
        QCOMPARE(label->toolTip(), kept);
        const QString shown = label->text();
        QVERIFY2(shown.size() < kept.size() && shown.startsWith("xx") && shown.endsWith("x.s1p"),
                 qPrintable(shown));
        QVERIFY(label->fontMetrics().horizontalAdvance(shown) <= label->contentsRect().width());
    }

    // Without a measurement, the antenna window is the user's to open.
    void openingWithoutAMeasurementLeavesTheAntennaWindowClosed() {
        Project project = exampleB();
        project.choices.measurement.reset();
        open(saved("unmeasured.drimvale", project));
        QCOMPARE(Report(), examples::expectedReport("B"));
        QVERIFY(!FoundAntennaWindow());
    }

    // Saved again, a project opened keeps every field; one saved from typed fields alone has
    // the window's defaults.
    void savingRoundTrips() {
        open(saved("b.drimvale", exampleB()));
        // A name other than the opened file's, so that the proposed name and the chosen one can be
        // told apart.
        const QString copy = program_.path("copy.drimvale");
        ModalDialogs dialogs;
        QString proposed;
        dialogs.expect("", ModalDialogs::saveAs(copy, &proposed));
        trigger("saveProjectAction");
        DRIMVALE_VERIFY_DIALOGS(dialogs);
        // The save dialog offers the file that was opened.
        QCOMPARE(proposed, program_.path("b.drimvale"));
        // Comparing bytes covers the whole project at once, the note and the measurement included,
        // which the window checks above do not all reach.
        QCOMPARE(FileContents(copy), ProjectFileBytes(exampleB()));
    }

    void savingTypedFields() {
        Fill(examples::A);
        Field("EC15")->setText(" 7,1 ");
        const QString file = program_.path("typed.drimvale");
        ModalDialogs dialogs;
        dialogs.expect("", ModalDialogs::saveAs(file));
        trigger("saveProjectAction");
        DRIMVALE_VERIFY_DIALOGS(dialogs);
        const ProjectReading reading = ReadProjectFile(file);
        QVERIFY(std::holds_alternative<Project>(reading));
        const Project& project = std::get<Project>(reading);
        QCOMPARE(QStringList(project.inputTexts.begin(), project.inputTexts.end()), fieldTexts());
        QCOMPARE(project.inputText(DesignInputTable[0]), QString(" 7,1 "));
        QCOMPARE(project.choices.bandwidthKind, BandwidthKind::Circuit);
        QCOMPARE(project.choices.transmitPowerW, DefaultTransmitPowerW);
        QVERIFY(!project.choices.surroundings && !project.choices.measurement &&
                !project.choices.builtTurns);
    }

    // A file the program cannot take is said, and the fields, the report and the choices stay.
    void refusedFileChangesNothing_data() {
        QTest::addColumn<QByteArray>("content");
        QTest::addColumn<QString>("message");
        QByteArray newer = ProjectFileBytes(exampleB());
        newer.replace("\"version\": 1", "\"version\": 3");
        QTest::newRow("newer") << newer
                               << "сохранён более новой версией программы (формат 3; эта версия "
                                  "читает форматы до 2)";
        QByteArray damaged = ProjectFileBytes(exampleB());
        damaged.replace("\"Frequency\": \"14,2\"", "\"Frequency\": 14.2");
        QTest::newRow("damaged") << damaged << "повреждён: значение inputs.Frequency";
        QByteArray tooHigh = ProjectFileBytes(exampleB());
        tooHigh.replace("\"heightM\": 5.5", "\"heightM\": 1e12");
        QTest::newRow("too high") << tooHigh << "повреждён: значение fullwave.heightM";
        QTest::newRow("cut short")
            << ProjectFileBytes(exampleB()).first(40) << "повреждён: строка 3 не читается";
        QTest::newRow("another file") << QByteArray("{\"a\": 1}") << "— не проект Drimvale";
    }
    void refusedFileChangesNothing() {
        QFETCH(QByteArray, content);
        QFETCH(QString, message);
        Fill(examples::A);
        ClickCalculate();
        trigger("antennaWindowAction");
        const QStringList texts = fieldTexts();
        const QVariantList choices = windowChoices();
        const QString file = program_.path("refused.drimvale");
        QVERIFY(WriteFile(file, content));
        open(file, message);
        QCOMPARE(fieldTexts(), texts);
        QCOMPARE(Report(), examples::expectedReport("A"));
        QCOMPARE(windowChoices(), choices);
    }

    // A '%' in the file's name keeps its place in the message.
    void placeMarkersInTheName() {
        const QString file = program_.path("cut%1%2.drimvale");
        QVERIFY(WriteFile(file, ProjectFileBytes(exampleB()).first(40)));
        open(file, "Проект «cut%1%2.drimvale» повреждён: строка 3 не читается (");
    }

    // A named pipe nobody writes to, named on the program's command line (the file dialog
    // lists none), is refused at once: the window does not wait on it.
    void aNamedPipeIsNoProject() {
        Fill(examples::A);
        const QStringList texts = fieldTexts();
        const QString file = program_.path("pipe.drimvale");
        const PipeWithoutWriter pipe(file);
        QVERIFY(pipe.made());
        ModalDialogs dialogs;
        dialogs.expect("«pipe.drimvale» — не обычный файл (папка, именованный канал или "
                       "устройство), проект из него не читается.");
        QElapsedTimer took;
        took.start();
        Form1->openProjectFile(file);
        QVERIFY(took.elapsed() < 2000);
        DRIMVALE_VERIFY_DIALOGS(dialogs);
        QCOMPARE(fieldTexts(), texts);
    }
};

DRIMVALE_GUI_TEST_MAIN(TestProjectCommands)
#include "test_project_commands.moc"
