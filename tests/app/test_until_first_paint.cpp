// SPDX-License-Identifier: MIT
#include "application.h"
#include "main_window_driver.h"
#include "modal_dialogs.h"
#include "until_first_paint.h"

#include <QFile>
#include <QImageReader>
#include <QTest>
#include <QThreadPool>

using namespace drimvale;
using testing::ProgramFixture;

namespace {

// Whether an image-format plug-in is mapped into this process.
bool ImagePluginLoaded() {
    QFile maps(QStringLiteral("/proc/self/maps"));
    return maps.open(QIODevice::ReadOnly) && maps.readAll().contains("/imageformats/");
}

} // namespace

class TestUntilFirstPaint : public QObject {
    Q_OBJECT

private slots:
    void initTestCase() { QVERIFY(program_.prepare()); }

    // First, while this process has loaded no plug-in yet.
    void mainWindowPaintsWithoutImagePlugins() {
        QVERIFY(!ImagePluginLoaded());
        const QStringList paths = QCoreApplication::libraryPaths();
        const int poolThreads = QThreadPool::globalInstance()->maxThreadCount();
        UntilFirstPaint untilFirstPaint(*qApp);
        QVERIFY(untilFirstPaint.deferred());
        QCOMPARE(QThreadPool::globalInstance()->maxThreadCount(), 1);
        QVERIFY(program_.start());
        QTRY_VERIFY(!untilFirstPaint.deferred());
        QCOMPARE(QCoreApplication::libraryPaths(), paths);
        QCOMPARE(QThreadPool::globalInstance()->maxThreadCount(), poolThreads);
        QVERIFY2(!ImagePluginLoaded(), "an image plug-in was loaded before the first paint");
        // Back in reach for whatever comes next.
        QVERIFY(QImageReader::supportedImageFormats().contains("jpeg"));
        QVERIFY(ImagePluginLoaded());
        program_.stop();
    }

    void pathsAndThreadsComeBackWithoutAPaint() {
        const QStringList paths = QCoreApplication::libraryPaths();
        const int poolThreads = QThreadPool::globalInstance()->maxThreadCount();
        {
            UntilFirstPaint untilFirstPaint(*qApp);
            QVERIFY(QCoreApplication::libraryPaths().isEmpty());
        }
        QCOMPARE(QCoreApplication::libraryPaths(), paths);
        QCOMPARE(QThreadPool::globalInstance()->maxThreadCount(), poolThreads);
    }

private:
    ProgramFixture program_;
};

DRIMVALE_GUI_TEST_MAIN(TestUntilFirstPaint)
#include "test_until_first_paint.moc"
