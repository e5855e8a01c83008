// SPDX-License-Identifier: MIT
// Launches a program under X and reports, from outside it, how long it took from launch to
// the first paint of its first window, and its peak memory until then. Event-driven: it
// watches the new windows' creation, mapping and damage, so the figure is exact to the event,
// not to a polling interval.
//
//   first_paint PROGRAM [ARGUMENTS...]
//
// prints "<milliseconds> <peak resident KiB> <CPU milliseconds>": the wall time to the first
// paint, and the peak memory and the processor time (user and system) of the program until
// then. Processor time suffers less than wall time from other work on the machine.
#include <xcb/damage.h>
#include <xcb/xcb.h>

#include <chrono>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <set>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

namespace {

[[noreturn]] void fail(const char* what) {
    std::fprintf(stderr, "first_paint: %s\n", what);
    std::exit(2);
}

} // namespace

int main(int argc, char** argv) {
    if (argc < 2)
        fail("usage: first_paint PROGRAM [ARGUMENTS...]");
    xcb_connection_t* connection = xcb_connect(nullptr, nullptr);
    if (xcb_connection_has_error(connection))
        fail("cannot connect to the X server");
    const xcb_query_extension_reply_t* damage = xcb_get_extension_data(connection, &xcb_damage_id);
    if (!damage || !damage->present)
        fail("the X server has no DAMAGE extension");
    std::free(xcb_damage_query_version_reply(connection, xcb_damage_query_version(connection, 1, 1),
                                             nullptr));

    const xcb_window_t root = xcb_setup_roots_iterator(xcb_get_setup(connection)).data->root;
    const std::uint32_t watchRoot = XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY;
    xcb_change_window_attributes(connection, root, XCB_CW_EVENT_MASK, &watchRoot);
    xcb_flush(connection);

    const auto start = std::chrono::steady_clock::now();
    const pid_t child = fork();
    if (child == 0) {
        execvp(argv[1], argv + 1);
        _exit(127);
    }

    std::set<xcb_window_t> mapped;
    double milliseconds = -1;
    while (milliseconds < 0) {
        std::unique_ptr<xcb_generic_event_t, decltype(&std::free)> event(
            xcb_wait_for_event(connection), &std::free);
        if (!event)
            fail("the X connection broke");
        const std::uint8_t type = event->response_type & 0x7f;
        if (type == XCB_CREATE_NOTIFY) {
            const auto* created = reinterpret_cast<xcb_create_notify_event_t*>(event.get());
            const std::uint32_t watchWindow = XCB_EVENT_MASK_STRUCTURE_NOTIFY;
            xcb_change_window_attributes(connection, created->window, XCB_CW_EVENT_MASK,
                                         &watchWindow);
            xcb_damage_create(connection, xcb_generate_id(connection), created->window,
                              XCB_DAMAGE_REPORT_LEVEL_NON_EMPTY);
            xcb_flush(connection);
        } else if (type == XCB_MAP_NOTIFY) {
            mapped.insert(reinterpret_cast<xcb_map_notify_event_t*>(event.get())->window);
        } else if (type == damage->first_event + XCB_DAMAGE_NOTIFY) {
            const auto* painted = reinterpret_cast<xcb_damage_notify_event_t*>(event.get());
            if (mapped.count(painted->drawable))
                milliseconds = std::chrono::duration<double, std::milli>(
                                   std::chrono::steady_clock::now() - start)
                                   .count();
        }
    }

    kill(child, SIGKILL);
    int status = 0;
    rusage usage{};
    wait4(child, &status, 0, &usage);
    const auto cpuMilliseconds = [](const timeval& t) { return t.tv_sec * 1e3 + t.tv_usec / 1e3; };
    std::printf("%.2f %ld %.2f\n", milliseconds, usage.ru_maxrss,
                cpuMilliseconds(usage.ru_utime) + cpuMilliseconds(usage.ru_stime));
    xcb_disconnect(connection);
    return 0;
}
