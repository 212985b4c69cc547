// The Wayland activation token where the compositor does not answer: the start goes on without
// one once the short bound has passed, rather than hang.
#include <sys/socket.h>
#include <unistd.h>

#include <wayland-client.h>

#include <chrono>

#include "platform/activation_token_wayland.h"
#include "support/doctest_text.h"

TEST_CASE("a compositor that never answers gives no activation token, and is not waited for")
{
    int ends[2];
    REQUIRE(socketpair(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0, ends) == 0);
    wl_display *display = wl_display_connect_to_fd(ends[0]);
    REQUIRE(display);

    // The launcher's own bound, a tenth of a second: Play goes on once it has passed. Far more
    // than that is allowed for a busy machine, far less than a wait without end would take.
    const auto start = std::chrono::steady_clock::now();
    CHECK_FALSE(platform::RequestActivationToken(display, nullptr, nullptr, 1,
                                                 std::chrono::milliseconds(100)));
    const auto waited = std::chrono::steady_clock::now() - start;
    CHECK(waited >= std::chrono::milliseconds(100));
    CHECK(waited < std::chrono::seconds(5));
    // What the launcher asked went out: the compositor was asked, then not waited for.
    char asked[64];
    CHECK(recv(ends[1], asked, sizeof asked, MSG_DONTWAIT) > 0);

    wl_display_disconnect(display);
    close(ends[1]);
}
