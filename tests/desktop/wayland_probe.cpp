// Stands in for the emulator on a Wayland desktop: shows a window (app_id "probe") that the
// compositor is told not to focus when it appears, and hands the activation token it was given
// in XDG_ACTIVATION_TOKEN back with it, as toolkits do; only that token can bring it to the
// front. Writes the token ("" for none) to $PROBE_REPORT once it has done so. Ends when its
// window is closed or the compositor goes.
#include <sys/mman.h>
#include <unistd.h>

#include <wayland-client.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include "xdg-activation-v1-client-protocol.h"
#include "xdg-shell-client-protocol.h"

namespace
{

struct Globals
{
    wl_compositor *compositor = nullptr;
    wl_shm *shm = nullptr;
    xdg_wm_base *shell = nullptr;
    xdg_activation_v1 *activation = nullptr;
    bool configured = false;
    bool closed = false;
};

void onGlobal(void *data, wl_registry *registry, std::uint32_t name, const char *interface,
              std::uint32_t)
{
    auto *globals = static_cast<Globals *>(data);
    if (std::strcmp(interface, wl_compositor_interface.name) == 0)
        globals->compositor = static_cast<wl_compositor *>(
            wl_registry_bind(registry, name, &wl_compositor_interface, 1));
    else if (std::strcmp(interface, wl_shm_interface.name) == 0)
        globals->shm =
            static_cast<wl_shm *>(wl_registry_bind(registry, name, &wl_shm_interface, 1));
    else if (std::strcmp(interface, xdg_wm_base_interface.name) == 0)
        globals->shell =
            static_cast<xdg_wm_base *>(wl_registry_bind(registry, name, &xdg_wm_base_interface, 1));
    else if (std::strcmp(interface, xdg_activation_v1_interface.name) == 0)
        globals->activation = static_cast<xdg_activation_v1 *>(
            wl_registry_bind(registry, name, &xdg_activation_v1_interface, 1));
}

void onGlobalRemoved(void *, wl_registry *, std::uint32_t) {}

void onPing(void *, xdg_wm_base *shell, std::uint32_t serial)
{
    xdg_wm_base_pong(shell, serial);
}

void onSurfaceConfigure(void *data, xdg_surface *surface, std::uint32_t serial)
{
    xdg_surface_ack_configure(surface, serial);
    static_cast<Globals *>(data)->configured = true;
}

void onToplevelConfigure(void *, xdg_toplevel *, std::int32_t, std::int32_t, wl_array *) {}

void onClose(void *data, xdg_toplevel *)
{
    static_cast<Globals *>(data)->closed = true;
}

void onFrameDone(void *data, wl_callback *, std::uint32_t)
{
    *static_cast<bool *>(data) = true;
}

const wl_callback_listener FrameListener = {onFrameDone};
const wl_registry_listener RegistryListener = {onGlobal, onGlobalRemoved};
const xdg_wm_base_listener ShellListener = {onPing};
const xdg_surface_listener SurfaceListener = {onSurfaceConfigure};
const xdg_toplevel_listener ToplevelListener = {onToplevelConfigure, onClose};

// A white picture of width x height, in memory shared with the compositor.
wl_buffer *whiteBuffer(wl_shm *shm, int width, int height)
{
    const int stride = width * 4;
    const int size = stride * height;
    const int fd = memfd_create("probe", MFD_CLOEXEC);
    if (fd < 0 || ftruncate(fd, size) != 0)
        return nullptr;
    void *pixels = mmap(nullptr, std::size_t(size), PROT_READ | PROT_WRITE, MAP_SHARED, fd, 0);
    if (pixels == MAP_FAILED)
        return nullptr;
    std::memset(pixels, 0xff, std::size_t(size));
    munmap(pixels, std::size_t(size));
    wl_shm_pool *pool = wl_shm_create_pool(shm, fd, size);
    wl_buffer *buffer =
        wl_shm_pool_create_buffer(pool, 0, width, height, stride, WL_SHM_FORMAT_XRGB8888);
    wl_shm_pool_destroy(pool);
    close(fd);
    return buffer;
}

}  // namespace

int main()
{
    const char *report = std::getenv("PROBE_REPORT");
    if (!report)
        return 2;
    const char *given = std::getenv("XDG_ACTIVATION_TOKEN");
    const std::string token = given ? given : "";

    wl_display *display = wl_display_connect(nullptr);
    if (!display)
        return 3;
    Globals globals;
    wl_registry *registry = wl_display_get_registry(display);
    wl_registry_add_listener(registry, &RegistryListener, &globals);
    wl_display_roundtrip(display);
    if (!globals.compositor || !globals.shm || !globals.shell || !globals.activation)
        return 4;
    xdg_wm_base_add_listener(globals.shell, &ShellListener, nullptr);

    wl_surface *surface = wl_compositor_create_surface(globals.compositor);
    xdg_surface *shellSurface = xdg_wm_base_get_xdg_surface(globals.shell, surface);
    xdg_surface_add_listener(shellSurface, &SurfaceListener, &globals);
    xdg_toplevel *toplevel = xdg_surface_get_toplevel(shellSurface);
    xdg_toplevel_add_listener(toplevel, &ToplevelListener, &globals);
    xdg_toplevel_set_app_id(toplevel, "probe");
    xdg_toplevel_set_title(toplevel, "probe");
    wl_surface_commit(surface);
    while (!globals.configured && wl_display_dispatch(display) >= 0)
    {
    }
    wl_buffer *buffer = whiteBuffer(globals.shm, 200, 150);
    if (!buffer)
        return 5;
    // The window is asked to the front once it is shown, as a toolkit does it: after its
    // first frame, when the compositor has put it on screen.
    bool shown = false;
    wl_callback *frame = wl_surface_frame(surface);
    wl_callback_add_listener(frame, &FrameListener, &shown);
    wl_surface_attach(surface, buffer, 0, 0);
    wl_surface_commit(surface);
    while (!shown && wl_display_dispatch(display) >= 0)
    {
    }
    wl_callback_destroy(frame);
    if (!token.empty())
        xdg_activation_v1_activate(globals.activation, token.c_str(), surface);
    wl_display_roundtrip(display);

    const std::string partial = std::string(report) + ".part";
    FILE *file = std::fopen(partial.c_str(), "w");
    if (!file)
        return 6;
    std::fprintf(file, "%s\n", token.c_str());
    if (std::fclose(file) != 0 || std::rename(partial.c_str(), report) != 0)
        return 7;

    while (!globals.closed && wl_display_dispatch(display) >= 0)
    {
    }
    wl_display_disconnect(display);
    return 0;
}
