/*
 * Finds the running program's folder from the /proc/self/exe link and decodes it as a file name.
 */
#include "platform/app_folder.h"

#include <unistd.h>

#include <string>

#include "text/file_name_text.h"

namespace platform
{

std::u16string AppFolder()
{
    std::string path(4096, '\0');
    for (;;)
    {
        // readlink neither ends the text with a zero nor reports truncation, so a length equal to
        // the buffer's size may be cut; the buffer doubles, 4096 to 8192, and the call is made
        // again.
        const ssize_t length = readlink("/proc/self/exe", path.data(), path.size());
        if (length < 0)
            return u".";
        if (std::size_t(length) < path.size())
        {
            path.resize(std::size_t(length));
            break;
        }
        path.resize(path.size() * 2);
    }
    const std::size_t slash = path.find_last_of('/');
    path.resize(slash == std::string::npos ? 0 : slash);
    // A program in the root, "/prog", is cut to empty and gives "/".
    return path.empty() ? std::u16string(u"/") : DecodeFileName(path);
}

}  // namespace platform
