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

    CHECK_FALSE(platform::RequestActivationToken(display, nullptr, nullptr, 1,
                                                 std::chrono::milliseconds(100)));
    // What the launcher asked went out: the compositor was asked, then not waited for.
    char asked[64];
    CHECK(recv(ends[1], asked, sizeof asked, MSG_DONTWAIT) > 0);

    wl_display_disconnect(display);
    close(ends[1]);
}
