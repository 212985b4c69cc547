#include "platform/readable_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>

#include "platform/error_text.h"
#include "text/file_name_text.h"

namespace platform
{

ReadableFile CheckReadable(std::u16string_view path)
{
    // Opened as the opener would open it; without blocking, as a pipe in its place would.
    const int fd = open(EncodeFileName(path).c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK | O_NOCTTY);
    if (fd < 0)
    {
        if (errno == ENOENT || errno == ENOTDIR)
            return {ReadableFile::Missing, {}};
        return {ReadableFile::Unreadable, ErrorText(errno)};
    }
    struct stat st;
    const bool folder = fstat(fd, &st) == 0 && S_ISDIR(st.st_mode);
    close(fd);
    if (folder)
        return {ReadableFile::Unreadable, u"it is a folder"};
    return {ReadableFile::Readable, {}};
}

}  // namespace platform
