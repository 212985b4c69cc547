#pragma once

#include <optional>
#include <span>
#include <string>
#include <vector>

namespace platform
{

// Why a program could not be started: which step failed, and the system's errno.
struct SpawnFailure
{
    enum Step
    {
        Start,        // the system could not make the process
        EnterFolder,  // the working folder could not be entered
        Run,          // the program itself could not be run
    } step = Start;
    int error = 0;
};

// Starts the program at path (bytes, as the file system has them, and absolute) with arguments
// (argv[1] on) in folder, in a session of its own, and does not wait for it: the launcher leaves
// no zombie behind and the program outlives it. Its environment is the launcher's own with
// notice's entries ("NAME=value") put in; a desktop's launch ID or activation token the
// launcher was itself started with was meant for the launcher, and is not passed on.
std::optional<SpawnFailure> SpawnDetached(const std::string &path,
                                          const std::vector<std::string> &arguments,
                                          const std::string &folder,
                                          std::span<const std::string> notice = {});

// The failure in the user's terms: program is the path that was started.
std::u16string SpawnFailureText(const SpawnFailure &failure, const std::string &program,
                                const std::string &folder);

}  // namespace platform
