#include "platform/short_path.h"

#include "platform/command_line.h"
#include "platform/win_path.h"
#include "platform/win_text.h"

namespace platform
{

std::optional<std::u16string> ShortPath(std::u16string_view path)
{
    // The wide call: the ANSI one turns a letter outside the system's code page into "?", a file
    // that is never found.
    const std::wstring shortPath = ShortPathOf(Wide(path));
    if (shortPath.empty())
        return std::nullopt;
    // Where the volume keeps no 8.3 names the long path comes back, blanks and all.
    return QuoteWindowsArgument(Utf16Of(shortPath));
}

}  // namespace platform
