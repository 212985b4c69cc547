#pragma once

#include <optional>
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
// no zombie behind and the program outlives it.
std::optional<SpawnFailure> SpawnDetached(const std::string &path,
                                          const std::vector<std::string> &arguments,
                                          const std::string &folder);

// The failure in the user's terms: program is the path that was started.
std::u16string SpawnFailureText(const SpawnFailure &failure, const std::string &program,
                                const std::string &folder);

// The system's text for an errno value.
std::u16string ErrorText(int error);

// Where a program is found: the absolute path of an executable file, or why the files of that
// name that exist cannot be run.
struct FoundProgram
{
    std::string path;       // empty when none was found
    std::u16string reason;  // why not, when one of that name exists but cannot be run
    bool missing = false;   // nothing of that name is there, as far as can be seen
    // Whether one is there cannot be seen: a folder on the way may not be entered. The search
    // goes on past it, as a shell's does; reason says which folder.
    bool unreachable = false;
};

// The file at path as a program: its path when it is an executable file, else why not.
FoundProgram CheckProgram(const std::string &path);

// The program called name in folder first, then on the search path (PATH), as an absolute path
// even where PATH names a folder relative to the launcher's working folder.
FoundProgram FindProgram(const std::string &name, const std::string &folder);
// The same on the search path only.
FoundProgram FindOnSearchPath(const std::string &name);

}  // namespace platform
