// Stands in for the emulator on an X11 desktop: maps a window whose last user input is older
// than any click (_NET_WM_USER_TIME 1), so that a window manager that guards the focus gives
// it the focus only for a startup sequence of the user's click. It names the startup ID it was
// given on its window, as toolkits do, and never ends the sequence itself, as many programs
// don't. Writes "<window> <startup ID>" to $PROBE_REPORT once it has asked for its window to
// be shown; where $PROBE_HOLD names a pipe, only once a byte comes through it. Ends with its
// window.
#include <xcb/xcb.h>

#include <fcntl.h>
#include <unistd.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

namespace
{

xcb_atom_t atom(xcb_connection_t *connection, const char *name)
{
    xcb_intern_atom_reply_t *reply = xcb_intern_atom_reply(
        connection, xcb_intern_atom(connection, 0, std::uint16_t(std::strlen(name)), name),
        nullptr);
    const xcb_atom_t found = reply ? reply->atom : xcb_atom_t(XCB_ATOM_NONE);
    std::free(reply);
    return found;
}

}  // namespace

int main()
{
    const char *report = std::getenv("PROBE_REPORT");
    if (!report)
        return 2;
    const char *id = std::getenv("DESKTOP_STARTUP_ID");
    const std::string startupId = id ? id : "";

    int screenNumber = 0;
    xcb_connection_t *connection = xcb_connect(nullptr, &screenNumber);
    if (xcb_connection_has_error(connection))
        return 3;
    xcb_screen_iterator_t screens = xcb_setup_roots_iterator(xcb_get_setup(connection));
    for (int k = 0; k < screenNumber; ++k)
        xcb_screen_next(&screens);
    const xcb_screen_t *screen = screens.data;

    const xcb_window_t window = xcb_generate_id(connection);
    const std::uint32_t values[] = {screen->white_pixel, XCB_EVENT_MASK_STRUCTURE_NOTIFY};
    xcb_create_window(connection, XCB_COPY_FROM_PARENT, window, screen->root, 0, 0, 200, 150, 0,
                      XCB_WINDOW_CLASS_INPUT_OUTPUT, screen->root_visual,
                      XCB_CW_BACK_PIXEL | XCB_CW_EVENT_MASK, values);
    static constexpr char title[] = "probe";
    xcb_change_property(connection, XCB_PROP_MODE_REPLACE, window, XCB_ATOM_WM_NAME,
                        XCB_ATOM_STRING, 8, sizeof title - 1, title);
    const std::uint32_t oldInput = 1;
    xcb_change_property(connection, XCB_PROP_MODE_REPLACE, window,
                        atom(connection, "_NET_WM_USER_TIME"), XCB_ATOM_CARDINAL, 32, 1, &oldInput);
    if (!startupId.empty())
        xcb_change_property(connection, XCB_PROP_MODE_REPLACE, window,
                            atom(connection, "_NET_STARTUP_ID"), atom(connection, "UTF8_STRING"), 8,
                            std::uint32_t(startupId.size()), startupId.data());

    if (const char *hold = std::getenv("PROBE_HOLD"))
    {
        // Started, not yet shown: the test changes the desktop meanwhile.
        const std::string started = std::string(report) + ".started";
        if (FILE *file = std::fopen(started.c_str(), "w"))
            std::fclose(file);
        // A pipe the test writes one byte into when it is ready: read until then.
        const int go = open(hold, O_RDONLY | O_CLOEXEC);
        char byte;
        if (go < 0 || read(go, &byte, 1) != 1)
            return 6;
        close(go);
    }
    xcb_map_window(connection, window);
    xcb_flush(connection);
    // Asked for, not shown: a window manager shows a window on another workspace only there.
    const std::string partial = std::string(report) + ".part";
    FILE *file = std::fopen(partial.c_str(), "w");
    if (!file)
        return 4;
    std::fprintf(file, "%u %s\n", unsigned(window), startupId.c_str());
    if (std::fclose(file) != 0 || std::rename(partial.c_str(), report) != 0)
        return 5;

    while (xcb_generic_event_t *event = xcb_wait_for_event(connection))
    {
        const bool destroyed = (event->response_type & 0x7f) == XCB_DESTROY_NOTIFY;
        std::free(event);
        if (destroyed)
            break;
    }
    // The test took the window away, or the display server has gone.
    return 0;
}
