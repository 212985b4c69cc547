#include "platform/dir_listing.h"

#include <dirent.h>
#include <sys/stat.h>

#include <algorithm>
#include <cerrno>
#include <cstring>

#include "platform/error_text.h"
#include "text/ascii.h"
#include "text/file_name_text.h"

namespace platform
{
namespace
{

// Symbolic links count when they lead to a plain file, as they do for every other program. The
// entry's type, where the file system gives one, spares a look at the file: fstatat alone would
// answer the same.
bool isPlainFile(int dirFd, const dirent *entry)
{
    if (entry->d_type == DT_REG)
        return true;
    if (entry->d_type != DT_LNK && entry->d_type != DT_UNKNOWN)
        return false;
    struct stat st;
    return fstatat(dirFd, entry->d_name, &st, 0) == 0 && S_ISREG(st.st_mode);
}

}  // namespace

std::optional<std::u16string> ListFiles(std::u16string_view folder,
                                        std::span<const std::u16string_view> extensions,
                                        std::vector<std::u16string> &names)
{
    DIR *dir = opendir(EncodeFileName(folder).c_str());
    if (!dir)
        return ErrorText(errno);
    const std::size_t before = names.size();
    const int fd = dirfd(dir);
    std::u16string text;
    int error = 0;
    for (;;)
    {
        // errno says why readdir failed only where it has just returned none: an entry that
        // could not be looked at (a broken link) sets it too, and is no failure of the listing.
        errno = 0;
        const dirent *entry = readdir(dir);
        if (!entry)
        {
            error = errno;
            break;
        }
        const char *name = entry->d_name;
        if (name[0] == '.')  // hidden, and the "." and ".." entries
            continue;
        // Matched on the bytes: only the names that are kept are decoded.
        const std::string_view bytes(name);
        if (std::none_of(extensions.begin(), extensions.end(),
                         [bytes](std::u16string_view extension)
                         { return EndsWithIgnoringAsciiCase(bytes, extension); }) ||
            !isPlainFile(fd, entry))
            continue;
        DecodeFileName(bytes, text);
        names.push_back(text);
    }
    closedir(dir);
    if (error != 0)
    {
        // A folder that fails midway (an I/O error): no test's file system does that.
        names.resize(before);
        return ErrorText(error);
    }
    return std::nullopt;
}

}  // namespace platform
