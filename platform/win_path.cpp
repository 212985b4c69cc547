#include "platform/win_path.h"

#include <windows.h>

namespace platform
{
namespace
{

constexpr std::wstring_view ExtendedPrefix = L"\\\\?\\";
constexpr std::wstring_view ExtendedSharePrefix = L"\\\\?\\UNC\\";

}  // namespace

std::wstring ExtendedPath(std::wstring_view path)
{
    if (path.size() <= LongestPlainPath || path.starts_with(ExtendedPrefix))
        return std::wstring(path);
    if (path.starts_with(L"\\\\"))
        return std::wstring(ExtendedSharePrefix) + std::wstring(path.substr(2));
    return std::wstring(ExtendedPrefix) + std::wstring(path);
}

std::wstring ShortWindowsPath(std::wstring_view path)
{
    // The buffer grows until the result fits, since a result that does not fit is the length
    // needed, not a length written. A failure gives 0, which leaves it empty.
    const std::wstring longPath = ExtendedPath(path);
    std::wstring buffer(MAX_PATH, L'\0');
    for (;;)
    {
        const DWORD length =
            GetShortPathNameW(longPath.c_str(), buffer.data(), DWORD(buffer.size()));
        if (length < buffer.size())
        {
            buffer.resize(length);
            break;
        }
        buffer.resize(length);
    }
    // The prefix goes again where the path fits without it, as the caller passed it.
    if (!path.starts_with(ExtendedPrefix))
    {
        if (buffer.starts_with(ExtendedSharePrefix) &&
            buffer.size() - ExtendedSharePrefix.size() + 2 <= LongestPlainPath)
            buffer = L"\\\\" + buffer.substr(ExtendedSharePrefix.size());
        else if (buffer.starts_with(ExtendedPrefix) &&
                 buffer.size() - ExtendedPrefix.size() <= LongestPlainPath)
            buffer.erase(0, ExtendedPrefix.size());
    }
    return buffer;
}

}  // namespace platform
