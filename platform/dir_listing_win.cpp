#include "platform/dir_listing.h"

#include "platform/win_text.h"

namespace platform
{

bool ListFiles(std::u16string_view folder, bool (*wanted)(std::u16string_view name),
               std::vector<std::u16string> &names)
{
    // Every entry is fetched and the caller matches the long name: Windows' own wildcard match
    // also looks at the 8.3 alias, so "notes.smsx" (alias NOTES~1.SMS) would pass for a game.
    const std::wstring pattern = Wide(folder) + L"\\*";
    WIN32_FIND_DATAW found;
    HANDLE search = FindFirstFileExW(pattern.c_str(), FindExInfoBasic, &found,
                                     FindExSearchNameMatch, nullptr, FIND_FIRST_EX_LARGE_FETCH);
    if (search == INVALID_HANDLE_VALUE)
        return GetLastError() == ERROR_FILE_NOT_FOUND;  // an empty drive's root
    constexpr DWORD skipped =
        FILE_ATTRIBUTE_DIRECTORY | FILE_ATTRIBUTE_HIDDEN | FILE_ATTRIBUTE_SYSTEM;
    do
    {
        if (found.dwFileAttributes & skipped)
            continue;
        const std::u16string_view name(reinterpret_cast<const char16_t *>(found.cFileName));
        if (wanted(name))
            names.emplace_back(name);
    } while (FindNextFileW(search, &found));
    const bool complete = GetLastError() == ERROR_NO_MORE_FILES;
    FindClose(search);
    return complete;
}

}  // namespace platform
