/*
 * Helpers for the Windows tests: comparing paths by the file they name, and making files and
 * folders, including folders deeper than MAX_PATH.
 */
#include "support/win_files.h"

#include <windows.h>

#include "platform/win_text.h"

using platform::Utf16Of;
using platform::Wide;

std::u16string LongPathOf(const std::u16string &path)
{
    std::wstring buffer(32768, L'\0');
    // GetLongPathNameW returns 0 for a path that does not exist, so the resize leaves an empty
    // string.
    const DWORD length = GetLongPathNameW(Wide(path).c_str(), buffer.data(), DWORD(buffer.size()));
    buffer.resize(length);
    return Utf16Of(buffer);
}

std::u16string Lower(std::u16string text)
{
    CharLowerBuffW(reinterpret_cast<wchar_t *>(text.data()), DWORD(text.size()));
    return text;
}

bool SameFile(const std::u16string &a, const std::u16string &b)
{
    // No access rights plus FILE_FLAG_BACKUP_SEMANTICS let folders open as well as files; volume
    // serial and file index identify the file whatever path form reached it.
    auto identity = [](const std::u16string &path, BY_HANDLE_FILE_INFORMATION *info)
    {
        HANDLE file = CreateFileW(Wide(path).c_str(), 0, FILE_SHARE_READ | FILE_SHARE_WRITE,
                                  nullptr, OPEN_EXISTING, FILE_FLAG_BACKUP_SEMANTICS, nullptr);
        if (file == INVALID_HANDLE_VALUE)
            return false;
        const bool known = GetFileInformationByHandle(file, info);
        CloseHandle(file);
        return known;
    };
    BY_HANDLE_FILE_INFORMATION x = {}, y = {};
    return identity(a, &x) && identity(b, &y) && x.dwVolumeSerialNumber == y.dwVolumeSerialNumber &&
           x.nFileIndexHigh == y.nFileIndexHigh && x.nFileIndexLow == y.nFileIndexLow;
}

bool MakeFile(const std::u16string &path, unsigned long attributes)
{
    HANDLE file = CreateFileW(Wide(path).c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS,
                              attributes, nullptr);
    return file != INVALID_HANDLE_VALUE && CloseHandle(file);
}

std::u16string MakeDeepFolder(const std::u16string &base, std::size_t length)
{
    std::u16string deep = base;
    // Levels are added until the path exceeds length, e.g. a 10-character base with length 20 gets
    // one 15-character level, ending at 25.
    for (int level = 0; deep.size() <= length; ++level)
    {
        deep += u"\\Level Folder " + Utf16Of(std::to_wstring(level));
        if (!CreateDirectoryW((L"\\\\?\\" + Wide(deep)).c_str(), nullptr))
            return {};
    }
    return deep;
}
