// SPDX-License-Identifier: MIT
// The antenna window's pop-ups on a real X server with no window manager (a private Xvfb),
// started as the program starts: the file dialog of its measurement, the ground list and a
// tooltip are on the screen as each painted itself. The rest of the suite draws offscreen and
// cannot see what reaches an X screen.
//
// The screen is read with GetImage on the root window. `xwd -root` is no witness here: where
// windows have a colormap of their own, as every Qt window on X has, it reads a window lying
// wholly over another as black, though the screen shows it painted.
#include "antenna_window.h"
#include "application.h"
#include "examples.h"
#include "forms.h"
#include "main_window_driver.h"
#include "modal_dialogs.h"
#include "uInterface.h"
#include "until_first_paint.h"

#include <QAbstractItemView>
#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QFileDialog>
#include <QPushButton>
#include <QScreen>
#include <QStandardPaths>
#include <QTest>

#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <optional>
#include <poll.h>
#include <spawn.h>
#include <string>
#include <sys/wait.h>
#include <unistd.h>

using namespace drimvale;
using namespace drimvale::testing;

namespace {

// An Xvfb on a display it finds free, for the life of the object.
class VirtualXServer {
public:
    // The display's number, or nothing if the server did not start.
    std::optional<int> start(const QString& program) {
        int channel[2];
        if (pipe(channel) != 0)
            return std::nullopt;
        const std::string executable = program.toStdString();
        const std::string writeEnd = std::to_string(channel[1]);
        const char* const arguments[] = {executable.c_str(), "-displayfd", writeEnd.c_str(),
                                         "-screen",          "0",          "1280x1024x24",
                                         "-nolisten",        "tcp",        nullptr};
        posix_spawn_file_actions_t actions;
        posix_spawn_file_actions_init(&actions);
        posix_spawn_file_actions_addclose(&actions, channel[0]);
        const bool spawned = posix_spawn(&server_, executable.c_str(), &actions, nullptr,
                                         const_cast<char* const*>(arguments), environ) == 0;
        posix_spawn_file_actions_destroy(&actions);
        close(channel[1]);
        if (!spawned)
            server_ = 0;
        // The server writes the display's number once it accepts connections, then a line
        // end in a write of its own: closed before that, the pipe would end the server.
        std::string number;
        pollfd ready{channel[0], POLLIN, 0};
        char got = 0;
        while (spawned && number.find('\n') == std::string::npos && poll(&ready, 1, 10000) == 1 &&
               read(channel[0], &got, 1) == 1)
            number += got;
        close(channel[0]);
        if (number.find('\n') == std::string::npos)
            return std::nullopt;
        return std::atoi(number.c_str());
    }

    ~VirtualXServer() {
        if (server_ > 0) {
            kill(server_, SIGTERM);
            waitpid(server_, nullptr, 0);
        }
    }

private:
    pid_t server_ = 0;
};

// How many of `window`'s pixels the screen shows as the window paints them, as a share.
double shareShownAsPainted(QWidget* window) {
    const QImage painted = window->grab().toImage().convertToFormat(QImage::Format_RGB32);
    const QRect area = window->geometry();
    const QImage shown = window->screen()
                             ->grabWindow(0, area.x(), area.y(), area.width(), area.height())
                             .toImage()
                             .convertToFormat(QImage::Format_RGB32);
    if (shown.size() != painted.size())
        return 0;
    qsizetype same = 0;
    for (int y = 0; y < shown.height(); ++y)
        for (int x = 0; x < shown.width(); ++x)
            same += shown.pixel(x, y) == painted.pixel(x, y);
    return double(same) / double(shown.width() * shown.height());
}

// A text cursor may blink between the two pictures; an unpainted window matches in nothing.
bool shownAsPainted(QWidget* window) {
    return QTest::qWaitFor([window] { return shareShownAsPainted(window) > 0.95; }, 5000);
}

QWidget* visibleTooltip() {
    for (QWidget* widget : QApplication::topLevelWidgets())
        if (widget->inherits("QTipLabel") && widget->isVisible())
            return widget;
    return nullptr;
}

} // namespace

class TestPopupsOnXServer : public QObject {
    Q_OBJECT

private:
    ProgramFixture program_;

    // Example B calculated, its antenna window open over the main one.
    AntennaWindow* antennaWindow() {
        Fill(examples::B);
        ClickCalculate();
        Form1->findChild<QAction*>("antennaWindowAction")->trigger();
        AntennaWindow* window = FoundAntennaWindow();
        return window && QTest::qWaitForWindowExposed(window) ? window : nullptr;
    }

private slots:
    void initTestCase() {
        QCOMPARE(QGuiApplication::platformName(), QString("xcb"));
        QVERIFY(program_.prepare());
    }
    void init() { QVERIFY(program_.start()); }
    void cleanup() { program_.stop(); }

    void measurementFileDialog() {
        AntennaWindow* window = antennaWindow();
        QVERIFY(window);
        bool painted = false;
        ModalDialogs dialogs;
        dialogs.expect("", [&painted](QWidget* dialog) {
            painted = qobject_cast<QFileDialog*>(dialog) && shownAsPainted(dialog);
            dialog->close();
        });
        QTest::mouseClick(window->findChild<QPushButton*>("loadMeasurement"), Qt::LeftButton);
        DRIMVALE_VERIFY_DIALOGS(dialogs);
        QVERIFY(painted);
    }

    void groundList() {
        AntennaWindow* window = antennaWindow();
        QVERIFY(window);
        auto* ground = window->findChild<QComboBox*>("fullwaveGround");
        QTest::mouseClick(ground, Qt::LeftButton);
        QWidget* list = ground->view()->window();
        QVERIFY(QTest::qWaitForWindowExposed(list));
        QVERIFY(shownAsPainted(list));
        ground->hidePopup();
    }

    void tooltip() {
        AntennaWindow* window = antennaWindow();
        QVERIFY(window);
        QTest::mouseMove(window->findChild<QPushButton*>("loadMeasurement"));
        QTRY_VERIFY(visibleTooltip());
        QVERIFY(QTest::qWaitForWindowExposed(visibleTooltip()));
        QVERIFY(shownAsPainted(visibleTooltip()));
    }
};

int main(int argc, char** argv) {
    const QString xvfb = QStandardPaths::findExecutable(QStringLiteral("Xvfb"));
    if (xvfb.isEmpty()) {
        std::puts("SKIP: Xvfb is not installed (Debian package xvfb): the antenna window's "
                  "pop-ups are not tried on an X server");
        return 77;
    }
    VirtualXServer server;
    const std::optional<int> display = server.start(xvfb);
    if (!display) {
        std::fputs("Xvfb did not start\n", stderr);
        return 1;
    }
    qputenv("DISPLAY", ":" + QByteArray::number(*display));
    // As the program starts: plug-ins out of reach and one painting thread until the first paint.
    Application app(argc, argv);
    UntilFirstPaint untilFirstPaint(app);
    TestPopupsOnXServer test;
    return QTest::qExec(&test, argc, argv);
}

#include "test_popups_on_x_server.moc"
