#include "platform/options_store/bounded_read_unix.h"

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <cerrno>
#include <ctime>

namespace platform
{

bool LockWithin(int fd, int operation)
{
    // Asked again every 10 ms: flock() itself would wait without end.
    for (int attempt = 0;; ++attempt)
    {
        if (flock(fd, operation | LOCK_NB) == 0)
            return true;
        if (errno == EINTR)
            continue;
        if (errno != EWOULDBLOCK || attempt == 100)
            return false;
        const timespec pause = {0, 10'000'000};
        nanosleep(&pause, nullptr);
    }
}

ReadResult ReadWhole(int fd, FileText &text)
{
    char buffer[16384];
    for (off_t at = 0;;)
    {
        const ssize_t got = pread(fd, buffer, sizeof buffer, at);
        if (got == 0)
            return ReadResult::Read;
        if (got < 0)
        {
            if (errno == EINTR)
                continue;
            text.error = errno;
            return ReadResult::Failed;
        }
        text.content.append(buffer, std::size_t(got));
        at += got;
        // Grown past the limit since it was looked at.
        if (text.content.size() > std::size_t(LargestOptionsFile))
        {
            text.status.st_size = off_t(text.content.size());
            return ReadResult::TooLarge;
        }
    }
}

FileText ReadBounded(int folder, const std::string &name)
{
    FileText text;
    OwnedFd fd(openat(folder, name.c_str(),
                      O_RDONLY | O_CLOEXEC | O_NOFOLLOW | O_NONBLOCK | O_NOCTTY));
    if (!fd)
    {
        text.error = errno;
        // A socket, or a device without its driver, is no file.
        text.result = errno == ENOENT  ? ReadResult::Absent
                      : errno == ENXIO ? ReadResult::NotAFile
                                       : ReadResult::Failed;
        return text;
    }
    if (fstat(fd.get(), &text.status) != 0)
    {
        text.error = errno;
        text.result = ReadResult::Failed;
        return text;
    }
    if (!S_ISREG(text.status.st_mode))
    {
        text.result = ReadResult::NotAFile;
        return text;
    }
    if (text.status.st_size > LargestOptionsFile)
    {
        text.result = ReadResult::TooLarge;
        return text;
    }
    // Whether the lock was had or not, the file is read: only a save in place holds it long.
    // It goes with the descriptor.
    LockWithin(fd.get(), LOCK_SH);
    text.result = ReadWhole(fd.get(), text);
    text.fd = std::move(fd);
    return text;
}

}  // namespace platform
