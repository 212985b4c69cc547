#include "platform/program_start/short_path.h"

#include "platform/win_path.h"
#include "platform/win_text.h"

namespace platform
{

std::optional<std::u16string> ShortFormOf(std::u16string_view path)
{
    // The wide call: the ANSI one turns a letter outside the system's code page into "?", a file
    // that is never found.
    const std::wstring shortPath = ShortWindowsPath(Wide(path));
    if (shortPath.empty())
        return std::nullopt;
    return Utf16Of(shortPath);
}

}  // namespace platform
