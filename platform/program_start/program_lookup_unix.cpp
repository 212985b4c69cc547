#include "platform/program_start/program_lookup_unix.h"

#include <sys/stat.h>
#include <sys/statvfs.h>
#include <unistd.h>

#include <cerrno>
#include <climits>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <vector>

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

// The first name on the way to path that is there but no folder, or empty.
std::string fileOnTheWayTo(const std::string &path)
{
    struct stat st;
    for (std::size_t slash = path.find('/', 1); slash != std::string::npos;
         slash = path.find('/', slash + 1))
    {
        const std::string folder = path.substr(0, slash);
        if (stat(folder.c_str(), &st) == 0 && !S_ISDIR(st.st_mode))
            return folder;
    }
    return {};
}

// The symbolic links path leads through, one to the next: each link's own text, and the path
// the last one names.
struct LinkWalk
{
    std::vector<std::string> targets;
    std::string end;
};

LinkWalk walkLinks(const std::string &path)
{
    LinkWalk walk;
    walk.end = path;
    // As many links as the system itself follows (40), and a look at where the last one leads.
    for (int step = 0; step <= 40; ++step)
    {
        struct stat st;
        if (lstat(walk.end.c_str(), &st) != 0 || !S_ISLNK(st.st_mode))
            return walk;
        std::string target(PATH_MAX, '\0');
        const ssize_t length = readlink(walk.end.c_str(), target.data(), target.size());
        if (length <= 0)
            return walk;
        target.resize(std::size_t(length));
        walk.targets.push_back(target);
        if (target.front() != '/')
            target = walk.end.substr(0, walk.end.find_last_of('/')) + '/' + target;
        walk.end = target;
    }
    return walk;
}

// Why path cannot be looked at, stat() having failed with error; empty when there is simply
// nothing of that name. linked: path itself is a symbolic link, a name that is there. A link is
// followed to the end, and the message names what is wrong there: the last target that is missing,
// the file that stands where a folder should, the folder that may not be entered.
std::u16string whyNotThere(const std::string &path, int error, bool &linked)
{
    const std::u16string name = DecodeFileName(path);
    const LinkWalk walk = walkLinks(path);
    linked = !walk.targets.empty();
    // The system said so itself, having followed no more links than the walk does.
    if (error == ELOOP)
        return name + u" is a link that leads round in a circle (" + ErrorText(ELOOP) + u")";

    std::u16string said = name;
    for (std::size_t k = 0; k < walk.targets.size(); ++k)
        said += (k == 0 ? u" is a link to " : u", which is a link to ") +
                DecodeFileName(walk.targets[k]);
    // After a link the cause is said of its target; without one, of the name itself.
    const std::u16string but = linked ? u", but " : u" cannot be reached: ";

    struct stat st;
    const int endError = lstat(walk.end.c_str(), &st) == 0 ? error : errno;
    // (A file on the way would have been ENOTDIR.)
    if (endError == ENOENT)
        return linked ? said + u", which does not exist" : std::u16string();
    if (endError == ENOTDIR)
    {
        const std::string file = fileOnTheWayTo(walk.end);
        return said + but + DecodeFileName(file.empty() ? walk.end : file) +
               u" is a file, not a folder";
    }
    if (endError == EACCES)
    {
        const std::string closed = closedFolderOn(walk.end);
        if (!closed.empty())
            return said + but + u"the folder " + DecodeFileName(closed) + u" may not be entered (" +
                   ErrorText(endError) + u")";
    }
    return said + (linked ? u", which cannot be looked at (" : u" cannot be looked at (") +
           ErrorText(endError) + u")";
}

// The folder a mount puts its file system at, that path lies on: the longest mount point that
// holds it, as the system's own table of this process's mounts lists them.
std::string mountPointOf(const std::string &path)
{
    char *real = realpath(path.c_str(), nullptr);
    if (!real)
        return {};
    const std::string resolved = real;
    std::free(real);
    FILE *table = std::fopen("/proc/self/mountinfo", "re");
    if (!table)
        return {};
    std::string best;
    char *line = nullptr;
    std::size_t room = 0;
    while (getline(&line, &room, table) > 0)
    {
        // ID, parent ID, device, root, then the mount point, blanks in it written as \040.
        const char *field = line;
        for (int skip = 0; skip < 4 && field; ++skip)
            if ((field = std::strchr(field, ' ')))
                ++field;
        if (!field)
            continue;
        std::string point;
        for (const char *at = field; *at && *at != ' ' && *at != '\n'; ++at)
        {
            if (at[0] == '\\' && at[1] >= '0' && at[1] <= '3' && at[2] && at[3])
            {
                point.push_back(char((at[1] - '0') * 64 + (at[2] - '0') * 8 + (at[3] - '0')));
                at += 3;
            }
            else
                point.push_back(*at);
        }
        const bool holds = point == "/" || resolved == point ||
                           (resolved.starts_with(point) && resolved[point.size()] == '/');
        if (holds && point.size() >= best.size())
            best = point;
    }
    std::free(line);
    std::fclose(table);
    return best;
}

// Why the file at path, which may be looked at, may not be run: where it lies on a file system
// mounted so that nothing on it runs, that mount, said of the file that lies there.
std::u16string whyNotExecutable(const std::string &path)
{
    struct statvfs system;
    if (statvfs(path.c_str(), &system) != 0 || !(system.f_flag & ST_NOEXEC))
        return DecodeFileName(path) + u" is not executable";
    const LinkWalk walk = walkLinks(path);
    std::u16string said = DecodeFileName(path);
    for (std::size_t k = 0; k < walk.targets.size(); ++k)
        said += (k == 0 ? u" is a link to " : u", which is a link to ") +
                DecodeFileName(walk.targets[k]);
    said += walk.targets.empty() ? u" lies on " : u", which lies on ";
    const std::string mount = mountPointOf(path);
    return said + (mount.empty() ? std::u16string(u"a file system") : DecodeFileName(mount)) +
           u", mounted so that no program may be run from it (noexec)";
}

}  // namespace

FoundProgram CheckProgram(const std::string &path)
{
    FoundProgram checked;
    struct stat st;
    if (stat(path.c_str(), &st) != 0)
    {
        const int error = errno;
        // A name that is there, a broken link, is something; a folder on the way that may not
        // be entered hides whether there is.
        bool named = false;
        checked.reason = whyNotThere(path, error, named);
        checked.unreachable = error == EACCES && !checked.reason.empty();
        // Nothing of that name, as far as can be seen: the search goes on without a word of it.
        checked.missing = (!named && (error == ENOENT || error == ENOTDIR)) || checked.unreachable;
        if (checked.reason.empty())
            checked.reason = DecodeFileName(path) + u" does not exist";
    }
    else if (S_ISDIR(st.st_mode))
        checked.reason = DecodeFileName(path) + u" is a folder, not a program";
    else if (!S_ISREG(st.st_mode))
        checked.reason = DecodeFileName(path) + u" is not a program";
    else if (access(path.c_str(), X_OK) != 0)
        checked.reason = whyNotExecutable(path);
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
