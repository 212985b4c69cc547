#include "platform/dir_listing.h"

#include <algorithm>

#include "platform/win_path.h"
#include "platform/win_text.h"
#include "text/ascii.h"

namespace platform
{
namespace
{

// Windows 7's additions to FindFirstFileExW, by value: the headers of the oldest Windows the
// program supports do not name them.
const FINDEX_INFO_LEVELS FindExInfoBasicValue = FINDEX_INFO_LEVELS(1);
const DWORD LargeFetch = 2;

}  // namespace

std::optional<std::u16string> ListFiles(std::u16string_view folder,
                                        std::span<const std::u16string_view> extensions,
                                        std::vector<std::u16string> &names)
{
    // Every entry is fetched and the caller matches the long name: Windows' own wildcard match
    // also looks at the 8.3 alias, so "notes.smsx" (alias NOTES~1.SMS) would pass for a game.
    const std::wstring pattern = ExtendedPath(Wide(folder) + L"\\*");
    WIN32_FIND_DATAW found;
    // Without the 8.3 names and in larger batches where Windows knows how (7 and later); the
    // plain search elsewhere.
    HANDLE search = FindFirstFileExW(pattern.c_str(), FindExInfoBasicValue, &found,
                                     FindExSearchNameMatch, nullptr, LargeFetch);
    if (search == INVALID_HANDLE_VALUE && GetLastError() == ERROR_INVALID_PARAMETER)
        search = FindFirstFileExW(pattern.c_str(), FindExInfoStandard, &found,
                                  FindExSearchNameMatch, nullptr, 0);
    if (search == INVALID_HANDLE_VALUE)
    {
        const DWORD error = GetLastError();
        if (error == ERROR_FILE_NOT_FOUND)  // an empty drive's root
            return std::nullopt;
        return WindowsErrorText(error);
    }
    const std::size_t before = names.size();
    constexpr DWORD skipped =
        FILE_ATTRIBUTE_DIRECTORY | FILE_ATTRIBUTE_HIDDEN | FILE_ATTRIBUTE_SYSTEM;
    do
    {
        if (found.dwFileAttributes & skipped)
            continue;
        const std::u16string_view name(reinterpret_cast<const char16_t *>(found.cFileName));
        if (std::any_of(extensions.begin(), extensions.end(),
                        [name](std::u16string_view extension)
                        { return EndsWithIgnoringAsciiCase(name, extension); }))
            names.emplace_back(name);
    } while (FindNextFileW(search, &found));
    const DWORD error = GetLastError();
    FindClose(search);
    if (error != ERROR_NO_MORE_FILES)
    {
        // A search that fails midway (a network share that went away): no test's does that.
        names.resize(before);
        return WindowsErrorText(error);
    }
    return std::nullopt;
}

}  // namespace platform
