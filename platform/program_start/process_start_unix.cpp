#include "platform/program_start/process_start.h"

#include <vector>

#include "platform/program_start/command_line.h"
#include "platform/program_start/program_lookup_unix.h"
#include "platform/program_start/spawn_unix.h"
#include "text/file_name_text.h"

namespace platform
{
namespace
{

// Like the Windows desktop: the program's own folder first, then the search path. A name with
// a slash in it is a path, taken from the working folder as it stands: the system resolves its
// ".." after the links before it, so that "link/../emu" is the emu beside the link's target,
// and the program checked is the one that runs.
FoundProgram locate(const std::string &program, const std::string &folder)
{
    if (program.find('/') == std::string::npos)
        return FindProgram(program, folder);
    return CheckProgram(program.front() == '/' ? program : folder + '/' + program);
}

}  // namespace

std::optional<StartFailure> StartCommand(std::u16string_view commandLine,
                                         std::u16string_view workingFolder,
                                         std::span<const std::string> notice)
{
    const std::vector<std::u16string> words = SplitCommandLine(commandLine);
    const std::u16string &program = words.at(0);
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
    if (const auto failure = SpawnDetached(found.path, arguments, folder, notice))
        return StartFailure{program, SpawnFailureText(*failure, found.path, folder)};
    return std::nullopt;
}

}  // namespace platform
