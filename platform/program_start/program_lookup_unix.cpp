#include "platform/program_start/program_lookup_unix.h"

#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <climits>
#include <cstdlib>
#include <cstring>

#include "platform/error_text.h"
#include "text/file_name_text.h"

namespace platform
{
namespace
{

std::string workingFolder()
{
    std::string folder(4096, '\0');
    while (!getcwd(folder.data(), folder.size()))
    {
        if (errno != ERANGE)
            return "/";
        folder.resize(folder.size() * 2);
    }
    folder.resize(std::strlen(folder.c_str()));
    return folder;
}

// Checks one candidate: true when it is an executable file. Otherwise, when a file of that name
// exists, says why it cannot be run, unless an earlier candidate already said so.
bool isRunnable(const std::string &path, std::u16string &reason)
{
    const FoundProgram checked = CheckProgram(path);
    if (checked.path.empty() && reason.empty() && !checked.missing)
        reason = checked.reason;
    return !checked.path.empty();
}

void searchPath(const std::string &name, FoundProgram &found)
{
    const char *searchPath = std::getenv("PATH");
    const std::string folders = searchPath ? searchPath : "";
    std::string here;
    std::size_t start = 0;
    while (start <= folders.size())
    {
        std::size_t end = folders.find(':', start);
        if (end == std::string::npos)
            end = folders.size();
        if (end > start)
        {
            std::string folder = folders.substr(start, end - start);
            // Made absolute now: the program starts in another folder.
            if (folder.front() != '/')
            {
                if (here.empty())
                    here = workingFolder();
                folder = here + '/' + folder;
            }
            const std::string candidate = folder + '/' + name;
            if (isRunnable(candidate, found.reason))
            {
                found.path = candidate;
                return;
            }
        }
        start = end + 1;
    }
}

// The first folder on the way to path that the user may not enter, or empty.
std::string closedFolderOn(const std::string &path)
{
    for (std::size_t slash = path.find('/', 1); slash != std::string::npos;
         slash = path.find('/', slash + 1))
    {
        const std::string folder = path.substr(0, slash);
        if (access(folder.c_str(), X_OK) != 0 && errno == EACCES)
            return folder;
    }
    return {};
}

// Why path cannot be looked at, stat() having failed with error; empty when there is simply
// nothing of that name.
std::u16string whyNotThere(const std::string &path, int error)
{
    const std::u16string name = DecodeFileName(path);
    struct stat st;
    if (error == ENOENT)
    {
        // A link to nothing is something: the name is there, broken.
        if (lstat(path.c_str(), &st) != 0 || !S_ISLNK(st.st_mode))
            return {};
        std::string target(PATH_MAX, '\0');
        const ssize_t length = readlink(path.c_str(), target.data(), target.size());
        target.resize(length > 0 ? std::size_t(length) : 0);
        return name + u" is a link to " + DecodeFileName(target) + u", which does not exist";
    }
    if (error == ELOOP)
        return name + u" is a link that leads round in a circle (" + ErrorText(error) + u")";
    if (error == EACCES)
    {
        const std::string closed = closedFolderOn(path);
        if (!closed.empty())
            return name + u" cannot be reached: the folder " + DecodeFileName(closed) +
                   u" may not be entered (" + ErrorText(error) + u")";
    }
    if (error == ENOTDIR)
        return {};
    return name + u" cannot be looked at (" + ErrorText(error) + u")";
}

}  // namespace

FoundProgram CheckProgram(const std::string &path)
{
    FoundProgram checked;
    struct stat st;
    if (stat(path.c_str(), &st) != 0)
    {
        const int error = errno;
        checked.reason = whyNotThere(path, error);
        checked.unreachable = error == EACCES && !checked.reason.empty();
        // Nothing of that name, as far as can be seen: the search goes on without a word of it.
        checked.missing = checked.reason.empty() || checked.unreachable;
        if (checked.reason.empty())
            checked.reason = DecodeFileName(path) + u" does not exist";
    }
    else if (S_ISDIR(st.st_mode))
        checked.reason = DecodeFileName(path) + u" is a folder, not a program";
    else if (!S_ISREG(st.st_mode))
        checked.reason = DecodeFileName(path) + u" is not a program";
    else if (access(path.c_str(), X_OK) != 0)
        checked.reason = DecodeFileName(path) + u" is not executable";
    else
        checked.path = path;
    return checked;
}

FoundProgram FindProgram(const std::string &name, const std::string &folder)
{
    FoundProgram found;
    const std::string besidePath = folder + '/' + name;
    const FoundProgram beside = CheckProgram(besidePath);
    if (!beside.path.empty())
        return beside;
    if (!beside.missing)
        found.reason = beside.reason;
    searchPath(name, found);
    // Found nowhere else: that the program's own folder could not be looked into is the cause.
    if (found.path.empty() && found.reason.empty() && beside.unreachable)
        found.reason = beside.reason;
    return found;
}

FoundProgram FindOnSearchPath(const std::string &name)
{
    FoundProgram found;
    searchPath(name, found);
    return found;
}

}  // namespace platform
