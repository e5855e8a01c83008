// SPDX-License-Identifier: MIT
#include "application.h"
#include "main_window_driver.h"
#include "modal_dialogs.h"
#include "plugins_after_first_paint.h"

#include <QFile>
#include <QImageReader>
#include <QTest>

using namespace drimvale;
using testing::ProgramFixture;

namespace {

// Whether an image-format plug-in is mapped into this process.
bool ImagePluginLoaded() {
    // Where this file cannot be opened the answer is false, so the later check that a plug-in is
    // loaded fails instead of the test passing unnoticed.
    QFile maps(QStringLiteral("/proc/self/maps"));
    return maps.open(QIODevice::ReadOnly) && maps.readAll().contains("/imageformats/");
}

} // namespace

class TestPluginsAfterFirstPaint : public QObject {
    Q_OBJECT

private slots:
    void initTestCase() { QVERIFY(program_.prepare()); }

    // First, while this process has loaded no plug-in yet.
    void mainWindowPaintsWithoutImagePlugins() {
        QVERIFY(!ImagePluginLoaded());
        // Read before the next line, because constructing the object empties the list.
        const QStringList paths = QCoreApplication::libraryPaths();
        PluginsAfterFirstPaint plugins(*qApp);
        QVERIFY(plugins.deferred());
        QVERIFY(program_.start());
        // Runs the event loop until the paint has ended the deferral.
        QTRY_VERIFY(!plugins.deferred());
        QCOMPARE(QCoreApplication::libraryPaths(), paths);
        // Has to stand before supportedImageFormats(), which itself loads the plug-ins.
        QVERIFY2(!ImagePluginLoaded(), "an image plug-in was loaded before the first paint");
        // Back in reach for whatever comes next.
        QVERIFY(QImageReader::supportedImageFormats().contains("jpeg"));
        QVERIFY(ImagePluginLoaded());
        program_.stop();
    }

    void pathsComeBackWithoutAPaint() {
        const QStringList paths = QCoreApplication::libraryPaths();
        {
            // No window is started in this block, so the destructor at its end is what restores
            // the paths.
            PluginsAfterFirstPaint plugins(*qApp);
            QVERIFY(QCoreApplication::libraryPaths().isEmpty());
        }
        QCOMPARE(QCoreApplication::libraryPaths(), paths);
    }

private:
    ProgramFixture program_;
};

DRIMVALE_GUI_TEST_MAIN(TestPluginsAfterFirstPaint)
#include "test_plugins_after_first_paint.moc"
