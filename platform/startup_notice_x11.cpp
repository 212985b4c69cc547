#include "platform/startup_notice_x11.h"

#include <xcb/xcb.h>

// The library asks its users to say that they know its interface may change; it has stood for
// years, and the desktops' own launchers use it.
#define SN_API_NOT_YET_FROZEN 1
#include <libsn/sn-launcher.h>

#include <cstdlib>
#include <memory>
#include <optional>

namespace platform
{
namespace
{

// The root window of screen, as the connection's setup lists them.
xcb_window_t rootOf(xcb_connection_t *connection, int screen)
{
    xcb_screen_iterator_t it = xcb_setup_roots_iterator(xcb_get_setup(connection));
    for (int k = 0; it.rem > 0 && k < screen; ++k)
        xcb_screen_next(&it);
    return it.rem > 0 ? it.data->root : xcb_window_t(XCB_WINDOW_NONE);
}

// The workspace the window manager shows now (_NET_CURRENT_DESKTOP), where it says.
std::optional<std::uint32_t> currentWorkspace(xcb_connection_t *connection, int screen)
{
    const xcb_window_t root = rootOf(connection, screen);
    if (root == XCB_WINDOW_NONE)
        return std::nullopt;
    static constexpr char name[] = "_NET_CURRENT_DESKTOP";
    const std::unique_ptr<xcb_intern_atom_reply_t, decltype(&std::free)> atom(
        xcb_intern_atom_reply(connection, xcb_intern_atom(connection, 1, sizeof name - 1, name),
                              nullptr),
        &std::free);
    if (!atom || atom->atom == XCB_ATOM_NONE)
        return std::nullopt;
    const std::unique_ptr<xcb_get_property_reply_t, decltype(&std::free)> property(
        xcb_get_property_reply(
            connection, xcb_get_property(connection, 0, root, atom->atom, XCB_ATOM_CARDINAL, 0, 1),
            nullptr),
        &std::free);
    if (!property || property->format != 32 || xcb_get_property_value_length(property.get()) != 4)
        return std::nullopt;
    return *static_cast<const std::uint32_t *>(xcb_get_property_value(property.get()));
}

// The name a program or a page goes by: the last part of its path or address.
std::string baseName(std::string what)
{
    while (what.size() > 1 && what.back() == '/')
        what.pop_back();
    return what.substr(what.find_last_of('/') + 1);
}

}  // namespace

X11StartupNotice::X11StartupNotice(xcb_connection_t *connection)
    : connection_(connection), display_(sn_xcb_display_new(connection, nullptr, nullptr))
{
    char *host = nullptr;
    int number = 0;
    if (!xcb_parse_display(nullptr, &host, &number, &screen_))
        screen_ = 0;
    std::free(host);
}

X11StartupNotice::~X11StartupNotice()
{
    while (!running_.empty())
        end(running_.begin()->first);
    sn_display_unref(display_);
}

std::string X11StartupNotice::begin(const std::string &program, std::uint32_t time)
{
    SnLauncherContext *context = sn_launcher_context_new(display_, screen_);
    const std::string name = baseName(program);
    sn_launcher_context_set_name(context, name.c_str());
    sn_launcher_context_set_binary_name(context, name.c_str());
    if (const auto workspace = currentWorkspace(connection_, screen_))
        sn_launcher_context_set_workspace(context, int(*workspace));
    sn_launcher_context_initiate(context, "Reravodidaroz", name.c_str(), time);
    xcb_flush(connection_);
    std::string id = sn_launcher_context_get_startup_id(context);
    running_.emplace(id, context);
    return id;
}

void X11StartupNotice::end(const std::string &id)
{
    const auto found = running_.find(id);
    if (found == running_.end())
        return;
    sn_launcher_context_complete(found->second);
    sn_launcher_context_unref(found->second);
    running_.erase(found);
    xcb_flush(connection_);
}

}  // namespace platform
