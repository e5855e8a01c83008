// SPDX-License-Identifier: MIT
#include "application.h"
#include "calc_cli_test.h"
#include "design_verdict.h"
#include "files.h"
#include "modal_dialogs.h"
#include "painting_module.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>

#include <cerrno>
#include <cstring>

using namespace drimvale;
using namespace drimvale::testing;

class TestCalcCliPictures : public CalcCliTest {
    Q_OBJECT

private slots:
    void initTestCase() { QVERIFY(startProgram()); }
    void cleanupTestCase() { program_.stop(); }

    // The sheet and the drawing come beside the usual output, which stays as it was.
    void sheetAndDrawing() {
        const QStringList b = examples::calcOptions(examples::B);
        const QString pdf = program_.path("b.pdf"), svg = program_.path("b.svg");
        const Run plain = run(b);
        const Run painted =
            run(b + QStringList{"--pdf", pdf, "--svg", svg, "--bandwidth-kind", "vswr2"});
        QCOMPARE(painted.status, CliSuccess);
        QCOMPARE(painted.out, plain.out);
        QCOMPARE(painted.err, std::string());
        QVERIFY(FileContents(pdf).startsWith("%PDF"));
        QVERIFY(FileContents(svg).contains("<svg"));
        // The chosen definition reaches the sheet's verdict.
        QProcess text;
        text.start("pdftotext", {"-enc", "UTF-8", pdf, "-"});
        QVERIFY(text.waitForFinished(60000));
        QVERIFY(QString::fromUtf8(text.readAllStandardOutput())
                    .simplified()
                    .contains(QString::fromUtf8(DefinitionOf(BandwidthKind::Vswr2).caption)));
    }

    // --svg-view: the file holds the view asked for instead of the drawing; without it, or
    // as "drawing", the drawing as ever.
    void svgView_data() {
        QTest::addColumn<QString>("view");
        QTest::addColumn<QString>("holds");
        QTest::newRow("drawing") << "drawing"
                                 << "1:2";
        QTest::newRow("vswr") << "vswr"
                              << "КСВ относительно 50 Ом";
        QTest::newRow("smith") << "smith"
                               << "Диаграмма Вольперта";
        QTest::newRow("rx") << "rx"
                            << "Сопротивление антенны";
        QTest::newRow("return-loss") << "return-loss"
                                     << "Обратные потери";
    }
    void svgView() {
        QFETCH(QString, view);
        QFETCH(QString, holds);
        const QStringList b = examples::calcOptions(examples::B);
        const QString drawing = program_.path("drawing.svg"), shown = program_.path(view + ".svg");
        QCOMPARE(run(b + QStringList{"--svg", drawing}).status, CliSuccess);
        const Run painted = run(b + QStringList{"--svg", shown, "--svg-view", view});
        QCOMPARE(painted.status, CliSuccess);
        QCOMPARE(painted.err, std::string());
        const QByteArray svg = FileContents(shown);
        QCOMPARE(svg == FileContents(drawing), view == "drawing");
        QVERIFY2(QString::fromUtf8(svg).contains(holds), svg.left(2000).constData());
    }

    // --templates-only: the templates' pages alone, the sheet's none.
    void templatesOnly() {
        const QString pdf = program_.path("templates.pdf");
        const Run painted =
            run(examples::calcOptions(examples::B) + QStringList{"--pdf", pdf, "--templates-only"});
        QCOMPARE(painted.status, CliSuccess);
        QProcess text;
        text.start("pdftotext", {"-enc", "UTF-8", pdf, "-"});
        QVERIFY(text.waitForFinished(60000));
        const QString written = QString::fromUtf8(text.readAllStandardOutput()).simplified();
        QVERIFY(written.contains(QStringLiteral("проверьте линейкой: 100 мм")));
        QVERIFY(written.contains(QStringLiteral("лист 5 из 5")));
        QVERIFY(!written.contains(QStringLiteral("Общая длина антенны")));
    }

    // A file that cannot be written: status 1, a message naming it and the reason, and a file
    // that was there left as it was.
    void pictureThatCannotBeWritten_data() {
        QTest::addColumn<QString>("option");
        QTest::addColumn<QString>("shell");
        QTest::addColumn<QString>("file");
        QTest::addColumn<int>("reason"); // errno
        for (const char* option : {"--pdf", "--svg"}) {
            QTest::addRow("%s missing folder", option) << option << ""
                                                       << "nosuchfolder/out" << ENOENT;
            QTest::addRow("%s full device", option) << option << ""
                                                    << "/dev/full" << ENOSPC;
            QTest::addRow("%s file-size limit", option) << option << "ulimit -f 1; "
                                                        << "existing" << EFBIG;
        }
    }

    void pictureThatCannotBeWritten() {
        QFETCH(QString, option);
        QFETCH(QString, shell);
        QFETCH(QString, file);
        QFETCH(int, reason);
        const QString path = file.startsWith('/') ? file : program_.path(file);
        const QByteArray before("an earlier sheet\n");
        if (file == "existing")
            QVERIFY(WriteFile(path, before));
        QProcess tool;
        tool.start("sh", QStringList{"-c", shell + "exec \"$0\" \"$@\"", DRIMVALE_CALC}
                             << examples::calcOptions(examples::B) << option << path);
        QVERIFY(tool.waitForFinished(60000));
        QCOMPARE(tool.exitStatus(), QProcess::NormalExit);
        QCOMPARE(tool.exitCode(), int(CliFailure));
        const QString message = QString::fromUtf8(tool.readAllStandardError());
        QVERIFY2(message.contains("\"" + path + "\"") &&
                     message.contains(QString::fromLocal8Bit(std::strerror(reason))),
                 qPrintable(message));
        if (file == "existing")
            QCOMPARE(FileContents(path), before);
        else if (!file.startsWith('/'))
            QVERIFY(!QFile::exists(path));
    }

    // Without a usable painting module: one line naming it and why, status 1, no picture, and
    // the report written all the same.
    void picturesWithoutThePaintingModule_data() {
        QTest::addColumn<QByteArray>("moduleFile"); // written in the module folder when not empty
        QTest::newRow("missing") << QByteArray();
        QTest::newRow("not a module") << QByteArray("not a module\n");
    }

    void picturesWithoutThePaintingModule() {
        QFETCH(QByteArray, moduleFile);
        QTemporaryDir folder;
        chooseModuleFolder(folder.path());
        const QString module = QDir(folder.path()).filePath(PaintingModule::ModuleFile);
        if (!moduleFile.isEmpty())
            QVERIFY(WriteFile(module, moduleFile));
        const QStringList b = examples::calcOptions(examples::B);
        const QString pdf = program_.path("nomodule.pdf"), svg = program_.path("nomodule.svg");
        const Run painted = run(b + QStringList{"--pdf", pdf, "--svg", svg});
        chooseModuleFolder(DRIMVALE_MODULE_BUILD_DIR);
        QCOMPARE(painted.status, CliFailure);
        QCOMPARE(painted.out, run(b).out);
        const QStringList message = QString::fromStdString(painted.err).split('\n');
        QCOMPARE(message.size(), 2); // one line
        QVERIFY2(message[0].startsWith("Cannot load the painting module " + module + ": ") &&
                     message[0].size() > module.size() + 40,
                 qPrintable(message[0]));
        QVERIFY(!QFile::exists(pdf) && !QFile::exists(svg));
    }

    // The tool itself, away from its module: it starts without the GUI application it would
    // paint with, and says why there is no picture.
    void toolAwayFromItsModule() {
        if (QFile::exists(QDir(DRIMVALE_MODULE_DIR).filePath(PaintingModule::ModuleFile)))
            QSKIP("a painting module is installed in the configured folder");
        QTemporaryDir folder;
        const QString tool = folder.filePath("bin/drimvale-calc");
        QVERIFY(QDir().mkpath(folder.filePath("bin")) && QFile::copy(DRIMVALE_CALC, tool));
        QProcess process;
        process.setWorkingDirectory(QFileInfo(DRIMVALE_CALC).path()); // never looked in
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.remove("DRIMVALE_CALC_MODULE_DIR");
        process.setProcessEnvironment(environment);
        process.start(tool, examples::calcOptions(examples::A)
                                << "--output" << folder.filePath("a.txt") << "--pdf"
                                << folder.filePath("a.pdf"));
        QVERIFY(process.waitForFinished(60000));
        QCOMPARE(process.exitStatus(), QProcess::NormalExit);
        QCOMPARE(process.exitCode(), int(CliFailure));
        QVERIFY(FileContents(folder.filePath("a.txt")).size() > 1000);
        QVERIFY(!QFile::exists(folder.filePath("a.pdf")));
        const QString message = QString::fromUtf8(process.readAllStandardError());
        QVERIFY2(message.contains("Cannot load the painting module " +
                                  QDir::cleanPath(folder.filePath("lib"))),
                 qPrintable(message));
    }

    // Qt Gui is loaded only where the tool's own parser finds a picture asked for: not for an
    // option's value that looks like --pdf, nor for a call whose options it refuses or answers
    // with its help. The command is read once, after: a call refused then has loaded it.
    void loadsQtGuiOnlyToPaint_data() {
        QTest::addColumn<QStringList>("options");
        QTest::addColumn<bool>("paints");
        const QStringList a = examples::calcOptions(examples::A);
        QTest::newRow("report") << a << false;
        QTest::newRow("--pdf=") << (a + QStringList{"--pdf=a.pdf"}) << true;
        QTest::newRow("--pdf as --output's value")
            << (a + QStringList{"--output", "--pdf"}) << false;
        QTest::newRow("refused") << (a + QStringList{"--svg", "a.svg", "--no-such-option"})
                                 << false;
        QTest::newRow("help") << QStringList{"--help", "--pdf", "a.pdf"} << false;
    }

    void loadsQtGuiOnlyToPaint() {
        QFETCH(QStringList, options);
        QFETCH(bool, paints);
        QTemporaryDir folder;
        QProcess tool;
        tool.setWorkingDirectory(folder.path());
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.insert("LD_DEBUG", "files");
        tool.setProcessEnvironment(environment);
        tool.start(DRIMVALE_CALC, options);
        QVERIFY(tool.waitForFinished(60000));
        const QString loaded = QString::fromLocal8Bit(tool.readAllStandardError());
        QCOMPARE(loaded.contains("libQt6Gui"), paints);
    }

    // A call that paints loads Qt Gui and Svg with the painting module, but neither Widgets nor
    // Print Support: only the window prints.
    void picturesLoadNoWidgets() {
        QProcess tool;
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.insert("LD_DEBUG", "files");
        tool.setProcessEnvironment(environment);
        tool.start(DRIMVALE_CALC, examples::calcOptions(examples::A)
                                      << "--pdf" << program_.path("libraries.pdf") << "--svg"
                                      << program_.path("libraries.svg"));
        QVERIFY(tool.waitForFinished(60000));
        QCOMPARE(tool.exitCode(), 0);
        const QString loaded = QString::fromLocal8Bit(tool.readAllStandardError());
        QVERIFY(loaded.contains("libQt6Svg"));
        QVERIFY(!loaded.contains("libQt6Widgets"));
        QVERIFY(!loaded.contains("libQt6PrintSupport"));
    }

    // The tool never needs a display: it paints offscreen whatever the environment names, and
    // says nothing of it on standard error (nor of a missing runtime folder, as under cron).
    void picturesWithoutADisplay_data() {
        QTest::addColumn<QStringList>("set"); // NAME=value, after removing every name below
        QTest::newRow("no display") << QStringList();
        QTest::newRow("unreachable X display") << QStringList{"DISPLAY=:99"};
        QTest::newRow("Wayland without a compositor") << QStringList{"WAYLAND_DISPLAY=wayland-99"};
        QTest::newRow("empty platform") << QStringList{"QT_QPA_PLATFORM="};
        QTest::newRow("unknown platform") << QStringList{"QT_QPA_PLATFORM=nosuchplatform"};
        QTest::newRow("X platform, no display") << QStringList{"QT_QPA_PLATFORM=xcb"};
    }

    void picturesWithoutADisplay() {
        QFETCH(QStringList, set);
        QProcess tool;
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        for (const char* name : {"DISPLAY", "WAYLAND_DISPLAY", "QT_QPA_PLATFORM", "XDG_RUNTIME_DIR",
                                 "QT_DEBUG_PLUGINS"})
            environment.remove(name);
        for (const QString& variable : set)
            environment.insert(variable.section('=', 0, 0), variable.section('=', 1));
        tool.setProcessEnvironment(environment);
        const QString pdf = program_.path("headless.pdf"), svg = program_.path("headless.svg");
        QFile::remove(pdf);
        QFile::remove(svg);
        tool.start(DRIMVALE_CALC, examples::calcOptions(examples::A)
                                      << "--pdf" << pdf << "--svg" << svg);
        QVERIFY(tool.waitForFinished(60000));
        QCOMPARE(tool.exitStatus(), QProcess::NormalExit);
        QCOMPARE(tool.readAllStandardError(), QByteArray());
        QCOMPARE(tool.exitCode(), 0);
        QVERIFY(FileContents(pdf).startsWith("%PDF"));
        QVERIFY(FileContents(svg).contains("<svg"));
    }
};

DRIMVALE_GUI_TEST_MAIN(TestCalcCliPictures)
#include "test_calc_cli_pictures.moc"
