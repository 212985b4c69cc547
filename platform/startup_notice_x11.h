#pragma once

#include <cstdint>
#include <map>
#include <string>

struct xcb_connection_t;
struct SnDisplay;
struct SnLauncherContext;

namespace platform
{

// The freedesktop startup notification on X11. The window manager learns that a program is
// starting at the user's request, and the time of the input that asked for it; the program
// finds its startup ID in DESKTOP_STARTUP_ID and names it on its first window, and the window
// manager then treats that window as the user's click would have it: in front, with the focus,
// on the workspace it was asked on.
class X11StartupNotice
{
public:
    // connection: an open connection to the X server of $DISPLAY, the toolkit's own. The
    // screen is the one $DISPLAY names, as for the toolkit.
    explicit X11StartupNotice(xcb_connection_t *connection);
    // Ends every sequence still running: a window manager would otherwise wait out its own time.
    ~X11StartupNotice();
    X11StartupNotice(const X11StartupNotice &) = delete;
    X11StartupNotice &operator=(const X11StartupNotice &) = delete;

    // Announces that program (its name, UTF-8) starts for the user's input at time, the X server's
    // time of that input, on the workspace shown now. Returns its startup ID.
    std::string begin(const std::string &program, std::uint32_t time);
    // Ends the sequence of id: its program has started, or never will.
    void end(const std::string &id);

private:
    xcb_connection_t *connection_;
    SnDisplay *display_;
    int screen_ = 0;
    std::map<std::string, SnLauncherContext *> running_;
};

}  // namespace platform
