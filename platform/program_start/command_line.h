#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace platform
{

// How a command line is cut into a program and its arguments where no shell is involved.

// For the system the launcher runs on: text as one argument of a command line that StartCommand
// reads, quoted only where it must be: where it holds blanks (or, on Linux, double quotes), so
// that a file name with blanks in it stays one argument. Windows file names hold no double
// quote.
std::u16string AsCommandArgument(std::u16string_view text);
// The program commandLine names, read as StartCommand reads it; empty when it names none, as a
// line of blanks or of an empty pair of quotes names none.
std::u16string ProgramOf(std::u16string_view commandLine);

// Linux: words are separated by white space; double quotes group a word that holds white
// space, and three double quotes in a row stand for one double quote character. The same rules
// as QProcess::splitCommand, so command lines users stored before keep their meaning.
std::vector<std::u16string> SplitCommandLine(std::u16string_view commandLine);
// text as one word for SplitCommandLine, quoted only when it needs to be.
std::u16string QuoteCommandWord(std::u16string_view text);

// Windows: text as one argument for CommandLineToArgvW and the C runtime, quoted only when it
// holds blanks or tabs. Backslashes before the closing quote are doubled so they do not escape
// it. (Windows file names hold no double quote.)
std::u16string QuoteWindowsArgument(std::u16string_view text);
// The program a Windows command line names: up to the closing quote, or to the first blank.
std::u16string WindowsProgramOf(std::u16string_view commandLine);

}  // namespace platform
