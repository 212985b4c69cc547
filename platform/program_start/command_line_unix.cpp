/*
 * On Linux, arguments are quoted by SplitCommandLine's word rules, and the program is the line's
 * first word, empty when there is none.
 */
#include "platform/program_start/command_line.h"

namespace platform
{

std::u16string AsCommandArgument(std::u16string_view text)
{
    return QuoteCommandWord(text);
}

std::u16string ProgramOf(std::u16string_view commandLine)
{
    std::vector<std::u16string> words = SplitCommandLine(commandLine);
    return words.empty() ? std::u16string() : std::move(words.front());
}

}  // namespace platform
