#include "platform/program_start/command_line.h"

namespace platform
{

std::u16string AsCommandArgument(std::u16string_view text)
{
    // Where the volume keeps no 8.3 names a short path is the long one, blanks and all.
    return QuoteWindowsArgument(text);
}

std::u16string ProgramOf(std::u16string_view commandLine)
{
    return WindowsProgramOf(commandLine);
}

}  // namespace platform
