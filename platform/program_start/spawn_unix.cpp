#include "platform/program_start/spawn_unix.h"

#include <fcntl.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <string_view>

#include "platform/error_text.h"
#include "platform/program_start/program_lookup_unix.h"
#include "text/file_name_text.h"

extern char **environ;

namespace platform
{
namespace
{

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

// The environment a program is started with: own (environ) without a launch ID or activation
// token, which were the launcher's, then notice's entries; ended by a null pointer.
std::vector<const char *> childEnvironment(char *const *own, std::span<const std::string> notice)
{
    std::vector<const char *> entries;
    for (char *const *entry = own; *entry; ++entry)
    {
        const std::string_view text = *entry;
        if (!text.starts_with("DESKTOP_STARTUP_ID=") && !text.starts_with("XDG_ACTIVATION_TOKEN="))
            entries.push_back(*entry);
    }
    for (const std::string &entry : notice)
        entries.push_back(entry.c_str());
    entries.push_back(nullptr);
    return entries;
}

}  // namespace

std::optional<SpawnFailure> SpawnDetached(const std::string &path,
                                          const std::vector<std::string> &arguments,
                                          const std::string &folder,
                                          std::span<const std::string> notice)
{
    // Everything the child needs is made before the fork.
    std::vector<char *> argv;
    argv.push_back(const_cast<char *>(path.c_str()));
    for (const std::string &argument : arguments)
        argv.push_back(const_cast<char *>(argument.c_str()));
    argv.push_back(nullptr);
    const std::vector<const char *> envp = childEnvironment(environ, notice);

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
        // A copy of a threaded process: from here to the exec only calls that are safe in a
        // signal handler, and so _Fork(), which, unlike fork(), runs no handler of the C
        // library's or anyone's.
        close(report[0]);
        setsid();
        const pid_t grandchild = _Fork();
        if (grandchild == 0)
        {
            // The launcher ignores the file-size signal for its own saves; the program
            // started gets the signal's default, as from any other launcher.
            struct sigaction byDefault = {};
            byDefault.sa_handler = SIG_DFL;
            sigaction(SIGXFSZ, &byDefault, nullptr);
            int failed[2] = {SpawnFailure::EnterFolder, 0};
            if (chdir(folder.c_str()) == 0)
            {
                execve(argv[0], argv.data(), const_cast<char *const *>(envp.data()));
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
        // The file itself was checked and may be run: what may not is its interpreter, said by
        // what is wrong with it as a program, or else the file where it lies.
        if (failure.error == EACCES || failure.error == ENOTDIR || failure.error == ELOOP)
        {
            const std::string interpreter = interpreterOf(program);
            if (!interpreter.empty())
            {
                const FoundProgram checked = CheckProgram(interpreter);
                if (!checked.reason.empty())
                    return DecodeFileName(program) + u" is a script whose interpreter " +
                           checked.reason;
            }
            if (failure.error == EACCES)
                return DecodeFileName(program) + u" may not be run (" + ErrorText(failure.error) +
                       u")";
            // A program whose loader lies beyond a file, or beyond too many links.
            return DecodeFileName(program) + u" needs a program loader that cannot be reached (" +
                   ErrorText(failure.error) + u")";
        }
    }
    return ErrorText(failure.error);
}

}  // namespace platform
