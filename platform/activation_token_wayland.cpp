/*
 * Asks the compositor for an xdg-activation token on a private event queue. A proxy wrapper of the
 * display is bound to that queue, so the registry, the sync callback and the token object all
 * deliver their events there, into one Answers record through the three listeners. A first round
 * waits for the sync's done event, by which time every global the registry announced has reached
 * onGlobal. Only then, and only if xdg_activation_v1 was among them, is a token asked for, and a
 * second round waits for it; both rounds share one deadline.
 */
#include "platform/activation_token_wayland.h"

#include <poll.h>

#include <wayland-client.h>

#include <cerrno>
#include <cstring>

#include "xdg-activation-v1-client-protocol.h"

namespace platform
{
namespace
{

using Clock = std::chrono::steady_clock;

// What the compositor has said so far.
struct Answers
{
    xdg_activation_v1 *activation = nullptr;
    bool synced = false;
    std::optional<std::string> token;
};

void onGlobal(void *data, wl_registry *registry, std::uint32_t name, const char *interface,
              std::uint32_t)
{
    auto *answers = static_cast<Answers *>(data);
    // Only the first activation global is bound, at version 1; a second announcement would
    // otherwise overwrite the pointer and lose the first binding.
    if (!answers->activation && std::strcmp(interface, xdg_activation_v1_interface.name) == 0)
        answers->activation = static_cast<xdg_activation_v1 *>(
            wl_registry_bind(registry, name, &xdg_activation_v1_interface, 1));
}

// Removals are ignored: the registry lives only for this one request.
void onGlobalRemoved(void *, wl_registry *, std::uint32_t) {}

const wl_registry_listener RegistryListener = {onGlobal, onGlobalRemoved};

void onSynced(void *data, wl_callback *, std::uint32_t)
{
    static_cast<Answers *>(data)->synced = true;
}

const wl_callback_listener SyncListener = {onSynced};

void onToken(void *data, xdg_activation_token_v1 *, const char *token)
{
    // The compositor's text is copied into the optional, and its presence ends the second wait.
    static_cast<Answers *>(data)->token = token;
}

const xdg_activation_token_v1_listener TokenListener = {onToken};

// Dispatches queue until answered() or the deadline. The toolkit's own thread reads the same
// connection: wl_display_prepare_read_queue and wl_display_read_events share the reading with it.
template <typename Answered>
bool dispatchUntil(wl_display *display, wl_event_queue *queue, Clock::time_point deadline,
                   Answered answered)
{
    while (!answered())
    {
        // This fails while the queue already holds events; those are dispatched first, since
        // reading could block with the answer already queued.
        if (wl_display_prepare_read_queue(display, queue) != 0)
        {
            if (wl_display_dispatch_queue_pending(display, queue) < 0)
                return false;
            continue;
        }
        // Sends the requests made so far (registry, sync, commit) before waiting, or the
        // compositor might never see them.
        wl_display_flush(display);
        // Rounded up, so 0.3 ms left polls for 1 ms rather than 0, which would return at once.
        const auto left =
            std::chrono::ceil<std::chrono::milliseconds>(deadline - Clock::now()).count();
        pollfd ready = {wl_display_get_fd(display), POLLIN, 0};
        const int got = left > 0 ? poll(&ready, 1, int(left)) : 0;
        if (got <= 0)
        {
            // A prepared read must be cancelled or read, or other threads reading this connection
            // stay blocked.
            wl_display_cancel_read(display);
            // Interrupted by a signal: retry, with the time left worked out again.
            if (got < 0 && errno == EINTR)
                continue;
            return false;
        }
        // Reading may queue events for the toolkit's queues too; only ours are dispatched here.
        if (wl_display_read_events(display) < 0 ||
            wl_display_dispatch_queue_pending(display, queue) < 0)
            return false;
    }
    return true;
}

}  // namespace

std::optional<std::string> RequestActivationToken(wl_display *display, wl_surface *surface,
                                                  wl_seat *seat, std::uint32_t serial,
                                                  std::chrono::milliseconds timeout)
{
    // One deadline for both rounds, so timeout bounds the whole call.
    const Clock::time_point deadline = Clock::now() + timeout;
    Answers answers;
    wl_event_queue *queue = wl_display_create_queue(display);
    // Objects made through the wrapper land on our queue without changing the display's default
    // queue, which the toolkit's thread dispatches.
    auto *ours = static_cast<wl_display *>(wl_proxy_create_wrapper(display));
    wl_proxy_set_queue(reinterpret_cast<wl_proxy *>(ours), queue);

    wl_registry *registry = wl_display_get_registry(ours);
    wl_registry_add_listener(registry, &RegistryListener, &answers);
    wl_callback *sync = wl_display_sync(ours);
    wl_callback_add_listener(sync, &SyncListener, &answers);
    if (dispatchUntil(display, queue, deadline, [&] { return answers.synced; }) &&
        answers.activation)
    {
        xdg_activation_token_v1 *token = xdg_activation_v1_get_activation_token(answers.activation);
        xdg_activation_token_v1_add_listener(token, &TokenListener, &answers);
        if (seat)
            xdg_activation_token_v1_set_serial(token, serial, seat);
        if (surface)
            xdg_activation_token_v1_set_surface(token, surface);
        xdg_activation_token_v1_commit(token);
        // The result is not checked: on a timeout or failure answers.token simply stays empty.
        dispatchUntil(display, queue, deadline, [&] { return answers.token.has_value(); });
        xdg_activation_token_v1_destroy(token);
    }
    if (answers.activation)
        xdg_activation_v1_destroy(answers.activation);
    wl_callback_destroy(sync);
    wl_registry_destroy(registry);
    wl_proxy_wrapper_destroy(ours);
    wl_display_flush(display);
    // The queue goes last, after every proxy on it is destroyed and their destroy requests are
    // flushed.
    wl_event_queue_destroy(queue);
    return answers.token;
}

}  // namespace platform
