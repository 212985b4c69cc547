#include "platform/spawn_unix.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <climits>
#include <cstdlib>
#include <cstring>

#include "text/file_name_text.h"

extern char **environ;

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

// The interpreter a script names on its first line ("#!/bin/sh"), or empty.
std::string interpreterOf(const std::string &path)
{
    const int fd = open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0)
        return {};
    char head[256];
    const ssize_t got = read(fd, head, sizeof head);
    close(fd);
    if (got < 2 || head[0] != '#' || head[1] != '!')
        return {};
    std::string line(head + 2, std::size_t(got - 2));
    line = line.substr(0, line.find('\n'));
    const std::size_t first = line.find_first_not_of(" \t");
    if (first == std::string::npos)
        return {};
    return line.substr(first, line.find_first_of(" \t", first) - first);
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

std::optional<SpawnFailure> SpawnDetached(const std::string &path,
                                          const std::vector<std::string> &arguments,
                                          const std::string &folder)
{
    // Everything the child needs is made before the fork: after it, only calls that are safe
    // in a copy of a threaded process.
    std::vector<char *> argv;
    argv.push_back(const_cast<char *>(path.c_str()));
    for (const std::string &argument : arguments)
        argv.push_back(const_cast<char *>(argument.c_str()));
    argv.push_back(nullptr);

    // The grandchild reports a failed exec through this pipe; a successful one closes it.
    int report[2];
    if (pipe2(report, O_CLOEXEC) != 0)
        return SpawnFailure{SpawnFailure::Start, errno};

    const pid_t child = fork();
    if (child < 0)
    {
        const int error = errno;
        close(report[0]);
        close(report[1]);
        return SpawnFailure{SpawnFailure::Start, error};
    }
    if (child == 0)
    {
        close(report[0]);
        setsid();
        const pid_t grandchild = fork();
        if (grandchild == 0)
        {
            int failed[2] = {SpawnFailure::EnterFolder, 0};
            if (chdir(folder.c_str()) == 0)
            {
                execve(argv[0], argv.data(), environ);
                failed[0] = SpawnFailure::Run;
            }
            failed[1] = errno;
            [[maybe_unused]] const ssize_t written = write(report[1], failed, sizeof failed);
            _exit(127);
        }
        if (grandchild < 0)
        {
            const int failed[2] = {SpawnFailure::Start, errno};
            [[maybe_unused]] const ssize_t written = write(report[1], failed, sizeof failed);
        }
        _exit(0);
    }

    close(report[1]);
    int failed[2] = {};
    ssize_t got;
    do
        got = read(report[0], failed, sizeof failed);
    while (got < 0 && errno == EINTR);
    close(report[0]);
    while (waitpid(child, nullptr, 0) < 0 && errno == EINTR)
    {
    }
    if (got == ssize_t(sizeof failed))
        return SpawnFailure{SpawnFailure::Step(failed[0]), failed[1]};
    return std::nullopt;
}

std::u16string SpawnFailureText(const SpawnFailure &failure, const std::string &program,
                                const std::string &folder)
{
    if (failure.step == SpawnFailure::EnterFolder)
        return u"the folder " + DecodeFileName(folder) + u" cannot be entered (" +
               ErrorText(failure.error) + u")";
    if (failure.step == SpawnFailure::Run)
    {
        // The file was there: a missing file now is one it needs to run.
        if (failure.error == ENOENT)
        {
            const std::string interpreter = interpreterOf(program);
            if (!interpreter.empty() && interpreter.back() == '\r')
                return DecodeFileName(program) +
                       u" is a script whose first line ends in a Windows line break";
            if (!interpreter.empty())
                return DecodeFileName(program) + u" is a script whose interpreter " +
                       DecodeFileName(interpreter) + u" is missing";
            return DecodeFileName(program) + u" needs a program loader or library that is missing";
        }
        if (failure.error == ENOEXEC)
            return DecodeFileName(program) + u" is not a program this computer can run";
    }
    return ErrorText(failure.error);
}

std::u16string ErrorText(int error)
{
    return DecodeFileName(std::strerror(error));
}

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
