#include "platform/process_start.h"

#include <sys/stat.h>
#include <unistd.h>

#include <vector>

#include "platform/command_line.h"
#include "platform/spawn_unix.h"
#include "text/file_name_text.h"

namespace platform
{
namespace
{

// folder/path with "." and ".." parts resolved by name, as the user would read it.
std::string cleanPath(const std::string &folder, const std::string &path)
{
    const std::string joined = path.starts_with('/') ? path : folder + '/' + path;
    std::vector<std::string> parts;
    std::size_t start = 0;
    while (start <= joined.size())
    {
        std::size_t end = joined.find('/', start);
        if (end == std::string::npos)
            end = joined.size();
        const std::string part = joined.substr(start, end - start);
        if (part == "..")
        {
            if (!parts.empty())
                parts.pop_back();
        }
        else if (!part.empty() && part != ".")
        {
            parts.push_back(part);
        }
        start = end + 1;
    }
    std::string clean;
    for (const std::string &part : parts)
        clean += '/' + part;
    return clean.empty() ? "/" : clean;
}

// Like the Windows desktop: the program's own folder first, then the search path. A name with
// a slash in it is a path, taken from the working folder.
FoundProgram locate(const std::string &program, const std::string &folder)
{
    if (program.find('/') == std::string::npos)
        return FindProgram(program, folder);
    return CheckProgram(cleanPath(folder, program));
}

}  // namespace

std::u16string ProgramOf(std::u16string_view commandLine)
{
    std::vector<std::u16string> words = SplitCommandLine(commandLine);
    return words.empty() ? std::u16string() : std::move(words.front());
}

std::optional<StartFailure> StartCommand(std::u16string_view commandLine,
                                         std::u16string_view workingFolder)
{
    const std::vector<std::u16string> words = SplitCommandLine(commandLine);
    if (words.empty())
        return StartFailure{{}, u"the command is empty"};

    const std::u16string &program = words.front();
    const std::string folder = EncodeFileName(workingFolder);
    const FoundProgram found = locate(EncodeFileName(program), folder);
    if (found.path.empty() && !found.reason.empty())
        return StartFailure{program, found.reason};
    if (found.path.empty())
        return StartFailure{program, u"it was found neither in " + std::u16string(workingFolder) +
                                         u" nor on the search path"};

    // Each word goes to the program as the very bytes it stands for, file names included.
    std::vector<std::string> arguments;
    for (std::size_t k = 1; k < words.size(); ++k)
        arguments.push_back(EncodeFileName(words[k]));
    if (const auto failure = SpawnDetached(found.path, arguments, folder))
        return StartFailure{program, SpawnFailureText(*failure, found.path, folder)};
    return std::nullopt;
}

}  // namespace platform
