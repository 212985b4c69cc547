#include "platform/spawn_unix.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>

#include "platform/file_name_text.h"

extern char **environ;

namespace platform
{

std::optional<std::u16string> SpawnDetached(const std::string &path,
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
        return ErrorText(errno);

    const pid_t child = fork();
    if (child < 0)
    {
        const int error = errno;
        close(report[0]);
        close(report[1]);
        return ErrorText(error);
    }
    if (child == 0)
    {
        close(report[0]);
        setsid();
        const pid_t grandchild = fork();
        if (grandchild == 0)
        {
            if (chdir(folder.c_str()) == 0)
                execve(argv[0], argv.data(), environ);
            const int error = errno;
            [[maybe_unused]] const ssize_t written = write(report[1], &error, sizeof error);
            _exit(127);
        }
        if (grandchild < 0)
        {
            const int error = errno;
            [[maybe_unused]] const ssize_t written = write(report[1], &error, sizeof error);
        }
        _exit(0);
    }

    close(report[1]);
    int error = 0;
    ssize_t got;
    do
        got = read(report[0], &error, sizeof error);
    while (got < 0 && errno == EINTR);
    close(report[0]);
    while (waitpid(child, nullptr, 0) < 0 && errno == EINTR)
    {
    }
    if (got == ssize_t(sizeof error))
        return ErrorText(error);
    return std::nullopt;
}

std::u16string ErrorText(int error)
{
    return DecodeFileName(std::strerror(error));
}

bool IsProgramFile(const std::string &path)
{
    struct stat st;
    return stat(path.c_str(), &st) == 0 && S_ISREG(st.st_mode) && access(path.c_str(), X_OK) == 0;
}

std::string FindOnSearchPath(const std::string &name)
{
    const char *searchPath = std::getenv("PATH");
    std::string folders = searchPath ? searchPath : "";
    std::size_t start = 0;
    while (start <= folders.size())
    {
        std::size_t end = folders.find(':', start);
        if (end == std::string::npos)
            end = folders.size();
        if (end > start)
        {
            const std::string candidate = folders.substr(start, end - start) + '/' + name;
            if (IsProgramFile(candidate))
                return candidate;
        }
        start = end + 1;
    }
    return {};
}

}  // namespace platform
