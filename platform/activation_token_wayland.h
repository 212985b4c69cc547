#pragma once

#include <chrono>
#include <cstdint>
#include <optional>
#include <string>

struct wl_display;
struct wl_seat;
struct wl_surface;

namespace platform
{

// Asks a Wayland compositor for an activation token (xdg-activation-v1) for the user's input
// with serial on seat, in the launcher's surface. A program started with the token in
// XDG_ACTIVATION_TOKEN hands it back with its first window, and the compositor then gives that
// window the focus the user's click would have. display is the toolkit's connection; the
// question and its answer go through a queue of their own, so nothing of the toolkit's is
// dispatched here. None where the compositor has no such protocol, refuses, or has not answered
// within timeout.
std::optional<std::string> RequestActivationToken(wl_display *display, wl_surface *surface,
                                                  wl_seat *seat, std::uint32_t serial,
                                                  std::chrono::milliseconds timeout);

}  // namespace platform
