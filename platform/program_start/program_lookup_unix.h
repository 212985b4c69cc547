#pragma once

#include <string>

namespace platform
{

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
