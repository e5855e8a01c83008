// SPDX-License-Identifier: MIT
// The window program's command line, as a user meets it: run with no display at all, so
// that an option answered only after the application started would fail here.
#include <QProcess>
#include <QTest>

namespace {

class TestCommandLine : public QObject {
    Q_OBJECT

private slots:
    void answeredWithoutDisplay_data() {
        QTest::addColumn<QStringList>("arguments");
        QTest::addColumn<int>("status");
        QTest::addColumn<QString>("out");
        QTest::addColumn<QString>("err");
        const QString help = "Usage: drimvale [--help | --version | FILE.drimvale]\n";
        const QString version = "drimvale 1.2\n";
        QTest::newRow("--help") << QStringList{"--help"} << 0 << help << QString();
        QTest::newRow("-h") << QStringList{"-h"} << 0 << help << QString();
        QTest::newRow("--version") << QStringList{"--version"} << 0 << version << QString();
        QTest::newRow("-v") << QStringList{"-v"} << 0 << version << QString();
        QTest::newRow("help wins over version")
            << QStringList{"--version", "--help"} << 0 << help << QString();
        QTest::newRow("unknown option")
            << QStringList{"--fullscreen"} << 2 << QString()
            << "drimvale: unknown option '--fullscreen'; try 'drimvale --help'.\n";
        // Qt's own options are not taken either: the program hands Qt no argument.
        QTest::newRow("Qt's option")
            << QStringList{"-platform", "xcb"} << 2 << QString()
            << "drimvale: unknown option '-platform'; try 'drimvale --help'.\n";
        QTest::newRow("a file") << QStringList{"design.txt"} << 2 << QString()
                                << "drimvale: unexpected argument 'design.txt'; try 'drimvale "
                                   "--help'.\n";
        // One project is opened at start-up; the help is answered before any is.
        QTest::newRow("two projects")
            << QStringList{"a.drimvale", "b.drimvale"} << 2 << QString()
            << "drimvale: unexpected argument 'b.drimvale'; try 'drimvale --help'.\n";
        QTest::newRow("help with a project")
            << QStringList{"a.drimvale", "--help"} << 0 << help << QString();
        QTest::newRow("an error after --help")
            << QStringList{"--help", "--verbose"} << 2 << QString()
            << "drimvale: unknown option '--verbose'; try 'drimvale --help'.\n";
    }

    // Status and streams; the help is checked by its first line, the rest whole.
    void answeredWithoutDisplay() {
        QFETCH(QStringList, arguments);
        QFETCH(int, status);
        QFETCH(QString, out);
        QFETCH(QString, err);
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        for (const char* name : {"DISPLAY", "WAYLAND_DISPLAY", "QT_QPA_PLATFORM"})
            environment.remove(name);
        QProcess program;
        program.setProcessEnvironment(environment);
        program.start(DRIMVALE_PROGRAM, arguments);
        QVERIFY(program.waitForFinished());
        QCOMPARE(program.exitStatus(), QProcess::NormalExit);
        const QString written = QString::fromUtf8(program.readAllStandardOutput());
        QCOMPARE(QString::fromUtf8(program.readAllStandardError()), err);
        QCOMPARE(program.exitCode(), status);
        if (out.startsWith("Usage:")) {
            QVERIFY2(written.startsWith(out), qPrintable(written));
            for (const char* option : {"-h, --help", "-v, --version", "drimvale-calc"})
                QVERIFY2(written.contains(option), option);
        } else {
            QCOMPARE(written, out);
        }
    }
};

} // namespace

QTEST_GUILESS_MAIN(TestCommandLine)
#include "test_command_line.moc"
