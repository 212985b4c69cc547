#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace platform
{

struct StartFailure
{
    std::u16string program;  // empty when the command line names none
    std::u16string reason;
};

// text as one argument of a command line that StartCommand reads, quoted only where it must be:
// where it holds blanks (or, on Linux, double quotes), so that a file name with blanks in it
// stays one argument. Windows file names hold no double quote.
std::u16string AsCommandArgument(std::u16string_view text);

// The program commandLine names, read as StartCommand reads it; empty when it names none, as
// a line of blanks or of an empty pair of quotes names none.
std::u16string ProgramOf(std::u16string_view commandLine);

// Starts commandLine as a new process, maximized where the desktop allows it, and does not wait
// for it. No shell is involved: the first word names the program, looked for in workingFolder
// first and then on the search path; the process starts in workingFolder.
std::optional<StartFailure> StartCommand(std::u16string_view commandLine,
                                         std::u16string_view workingFolder);

}  // namespace platform
