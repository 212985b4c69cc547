/*
 * Waits on Linux with an inotify watch on the folder for files created, moved in, closed after
 * writing or changed in attributes, asking done before the first wait and after each wakeup; if
 * inotify cannot be set up, done is asked once.
 */
#include "support/wait.h"

#include <poll.h>
#include <sys/inotify.h>
#include <unistd.h>

#include <chrono>

#include "text/file_name_text.h"

bool WaitUntil(const std::u16string &folder, const std::function<bool()> &done, unsigned timeoutMs)
{
    const int watch = inotify_init1(IN_CLOEXEC | IN_NONBLOCK);
    if (watch < 0)
        return done();
    inotify_add_watch(watch, EncodeFileName(folder).c_str(),
                      IN_CREATE | IN_MOVED_TO | IN_CLOSE_WRITE | IN_ATTRIB);
    using Clock = std::chrono::steady_clock;
    const auto deadline = Clock::now() + std::chrono::milliseconds(timeoutMs);
    bool happened = done();
    while (!happened)
    {
        const auto left =
            std::chrono::duration_cast<std::chrono::milliseconds>(deadline - Clock::now()).count();
        if (left <= 0)
            break;
        pollfd changed = {watch, POLLIN, 0};
        if (poll(&changed, 1, int(left)) > 0)
        {
            char events[4096];
            // The descriptor is non-blocking, so reading stops once all queued events are consumed
            // and the next poll sleeps until a new one.
            while (read(watch, events, sizeof events) > 0)
            {
            }
        }
        happened = done();
    }
    close(watch);
    return happened;
}
