#include "platform/short_path.h"

#include "platform/command_line.h"
#include "platform/win_text.h"

namespace platform
{

std::optional<std::u16string> ShortPath(std::u16string_view path)
{
    // The wide call: the ANSI one turns a letter outside the system's code page into "?", a
    // file that is never found. The buffer grows until the result fits, since a result that
    // does not fit is the length needed, not a length written.
    const std::wstring longPath = Wide(path);
    std::wstring buffer(MAX_PATH, L'\0');
    for (;;)
    {
        const DWORD length =
            GetShortPathNameW(longPath.c_str(), buffer.data(), DWORD(buffer.size()));
        if (length == 0)
            return std::nullopt;
        if (length < buffer.size())
        {
            buffer.resize(length);
            break;
        }
        buffer.resize(length);
    }
    // Where the volume keeps no 8.3 names the long path comes back, blanks and all.
    return QuoteWindowsArgument(Utf16Of(buffer));
}

}  // namespace platform
