// SPDX-License-Identifier: MIT
// Run from the bin folder of an installation moved away from the configured prefix, in a
// current directory without a help document: the installed document and the tool's module are
// found all the same, and everything else a desktop and a shell look for is installed beside
// them.
#include "application.h"
#include "files.h"
#include "forms.h"
#include "help_document.h"
#include "modal_dialogs.h"
#include "rich_text_pane.h"
#include "uHelp2.h"
#include "uInterface.h"

#include <QAction>
#include <QDir>
#include <QFileInfo>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>

#include <memory>

using namespace drimvale;
using namespace drimvale::testing;

namespace {

QString installed(const QString& path) {
    return QDir::cleanPath(QCoreApplication::applicationDirPath() + "/../" + path);
}

// The run-time search paths (RUNPATH and RPATH) `file` carries, as readelf shows them; a
// failure of readelf itself as "<readelf failed>".
QStringList searchPathsOf(const QString& file) {
    QProcess readelf;
    readelf.start("readelf", {"--dynamic", "--wide", file});
    if (!readelf.waitForFinished(60000) || readelf.exitCode() != 0)
        return {"<readelf failed>"};
    QStringList paths;
    for (const QString& line : QString::fromUtf8(readelf.readAllStandardOutput()).split('\n'))
        if (line.contains("(RUNPATH)") || line.contains("(RPATH)"))
            paths << line.section('[', 1).section(']', 0, 0);
    return paths;
}

} // namespace

class TestRelocatedInstall : public QObject {
    Q_OBJECT

private slots:
    void helpDocumentIsFoundFromAnotherFolder() {
        QTemporaryDir elsewhere;
        QVERIFY(QDir::setCurrent(elsewhere.path()));
        // The installed document, found relative to the executable, comes before the
        // configured prefix.
        const QString document = installed("share/drimvale/help_eh.rtf");
        QCOMPARE(HelpDocumentCandidates().value(1), document);
        QCOMPARE(ReadHelpDocument().value_or(QByteArray()), FileContents(document));

        ModalDialogs dialogs; // "Не найден файл справки" would be a problem
        Forms forms;
        DRIMVALE_VERIFY_DIALOGS(dialogs);
        Form1->findChild<QAction*>("N5")->trigger();
        QVERIFY(Form3->findChild<RichTextPane*>("RichEdit1")
                    ->toPlainText()
                    .startsWith("Drimvale — расчет ЕН антенны"));
    }

    // drimvale-calc's painting module is found relative to the executable, before the
    // configured prefix, and loads: the moved tool writes a sheet.
    void paintingModuleIsFoundFromAnotherFolder() {
        QTemporaryDir elsewhere;
        const QString sheet = elsewhere.filePath("sheet.pdf");
        QProcess tool;
        tool.setWorkingDirectory(elsewhere.path());
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.remove("DRIMVALE_CALC_MODULE_DIR");
        tool.setProcessEnvironment(environment);
        tool.start(installed("bin/drimvale-calc"),
                   {"--frequency", "14.2", "--cylinder-diameter", "40", "--length-ratio", "2.5",
                    "--wire-diameter", "1.5", "--winding-pitch", "2", "--turn-diameter", "40",
                    "--capacitive-factor", "2", "--pdf", sheet});
        QVERIFY(tool.waitForFinished(60000));
        QVERIFY2(tool.exitCode() == 0, tool.readAllStandardError().constData());
        QVERIFY(FileContents(sheet).startsWith("%PDF"));
    }

    // The programs and the module find nothing private through a run-time search path: the
    // installed ones carry none, and those in the build tree none with an empty entry, which
    // the loader would read as the current folder.
    void noSearchPathLooksInTheCurrentFolder_data() {
        QTest::addColumn<QString>("file");
        QTest::addColumn<bool>("isInstalled");
        for (const char* path :
             {"bin/drimvale", "bin/drimvale-calc", "lib/drimvale/libdrimvale_painting.so"})
            QTest::addRow("installed %s", path) << installed(path) << true;
        for (const char* path :
             {DRIMVALE_BUILT_PROGRAM, DRIMVALE_BUILT_TOOL, DRIMVALE_BUILT_MODULE})
            QTest::addRow("built %s", path) << QString(path) << false;
    }

    void noSearchPathLooksInTheCurrentFolder() {
        QFETCH(QString, file);
        QFETCH(bool, isInstalled);
        const QStringList paths = searchPathsOf(file);
        if (isInstalled)
            QCOMPARE(paths, QStringList());
        for (const QString& path : paths)
            QVERIFY2(!path.split(':').contains(QString()), qPrintable(path));
    }

    void desktopAndShellFilesAreInstalled_data() {
        QTest::addColumn<QString>("path");
        for (const char* path :
             {"bin/drimvale", "bin/drimvale-calc",
              "share/applications/io.github.drimvale.Drimvale.desktop",
              "share/metainfo/io.github.drimvale.Drimvale.metainfo.xml",
              "share/mime/packages/io.github.drimvale.Drimvale.xml",
              "share/icons/hicolor/scalable/apps/drimvale.svg", "share/man/man1/drimvale.1.gz",
              "share/man/man1/drimvale-calc.1.gz",
              "share/bash-completion/completions/drimvale-calc",
              "lib/drimvale/libdrimvale_painting.so"})
            QTest::newRow(path) << QString(path);
    }

    void desktopAndShellFilesAreInstalled() {
        QFETCH(QString, path);
        QVERIFY2(QFileInfo(installed(path)).isFile(), qPrintable(installed(path)));
    }
};

DRIMVALE_GUI_TEST_MAIN(TestRelocatedInstall)
#include "test_relocated_install.moc"
