#include "platform/app_folder.h"

#include "platform/win_text.h"

namespace platform
{

std::u16string AppFolder()
{
    std::wstring path(MAX_PATH, L'\0');
    for (;;)
    {
        const DWORD length = GetModuleFileNameW(nullptr, path.data(), DWORD(path.size()));
        if (length == 0)
            return u".";
        if (length < path.size())
            break;
        path.resize(path.size() * 2);
    }
    // Cut at the last backslash, which takes the program's name and the room after it away.
    path.resize(path.find_last_of(L'\\') == std::wstring::npos ? 0 : path.find_last_of(L'\\'));
    return Utf16Of(path);
}

}  // namespace platform
