// The test folder and settings location on Windows.
#include "support/test_folder.h"

#include <windows.h>

#include <shlwapi.h>

#include <string>

#include "platform/win_text.h"

using platform::Utf16Of;
using platform::Wide;

namespace
{

bool removeTree(const std::wstring &folder)
{
    WIN32_FIND_DATAW found;
    // Entries are removed before the folder itself, recursing into subfolders first, so
    // RemoveDirectoryW meets an empty folder.
    HANDLE search = FindFirstFileW((folder + L"\\*").c_str(), &found);
    if (search != INVALID_HANDLE_VALUE)
    {
        do
        {
            const std::wstring name = found.cFileName;
            // The entries for the folder itself and its parent must be skipped, or the recursion
            // would climb upward.
            if (name == L"." || name == L"..")
                continue;
            const std::wstring path = folder + L"\\" + name;
            if (found.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY)
                removeTree(path);
            else
            {
                // DeleteFileW refuses read-only files, such as those addReadOnlyFile makes, so the
                // attribute is cleared first.
                SetFileAttributesW(path.c_str(), FILE_ATTRIBUTE_NORMAL);
                DeleteFileW(path.c_str());
            }
        } while (FindNextFileW(search, &found));
        FindClose(search);
    }
    // Only the top folder's removal decides the result; an entry that could not be deleted shows
    // as that folder not being empty.
    return RemoveDirectoryW(folder.c_str()) != 0;
}

bool createFile(const std::u16string &path, DWORD attributes = FILE_ATTRIBUTE_NORMAL)
{
    HANDLE file = CreateFileW(Wide(path).c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS,
                              attributes, nullptr);
    if (file == INVALID_HANDLE_VALUE)
        return false;
    CloseHandle(file);
    return true;
}

unsigned counter = 0;

std::u16string uniqueName()
{
    // Process id, tick count and a running count, e.g. "4120-98765-3"; the count keeps names made
    // by one process in the same tick apart.
    return Utf16Of(std::to_wstring(GetCurrentProcessId()) + L"-" + std::to_wstring(GetTickCount()) +
                   L"-" + std::to_wstring(++counter));
}

const std::u16string TestsKey = u"Software\\Reravodidaroz Tests";
}  // namespace

const int LargeFolderFiles = 3000;

TestFolder::TestFolder()
{
    wchar_t temp[MAX_PATH];
    GetTempPathW(MAX_PATH, temp);
    wchar_t longTemp[MAX_PATH];
    // GetTempPathW may give a short 8.3 form; the long form keeps the blanks and non-ASCII letters
    // in the test path, and the short form stays if expansion fails.
    if (!GetLongPathNameW(temp, longTemp, MAX_PATH))
        wcscpy(longTemp, temp);
    // The loop stops at the first name whose folder is made; each attempt gets a new count in its
    // name.
    for (int attempt = 0; attempt < 100; ++attempt)
    {
        path_ = Utf16Of(longTemp) + u"Reravodidaroz Test \u00D6k\u00F6 " + uniqueName();
        if (CreateDirectoryW(Wide(path_).c_str(), nullptr))
            break;
    }
}

TestFolder::~TestFolder()
{
    removeAll();
}

std::u16string TestFolder::filePath(std::u16string_view name) const
{
    return path_ + u'\\' + std::u16string(name);
}

bool TestFolder::addFile(std::u16string_view name) const
{
    return createFile(filePath(name));
}

bool TestFolder::addHiddenFile(std::u16string_view name) const
{
    return createFile(filePath(name), FILE_ATTRIBUTE_HIDDEN);
}

bool TestFolder::addReadOnlyFile(std::u16string_view name) const
{
    return createFile(filePath(name), FILE_ATTRIBUTE_READONLY);
}

bool TestFolder::addFolder(std::u16string_view name) const
{
    return CreateDirectoryW(Wide(filePath(name)).c_str(), nullptr) != 0;
}

bool TestFolder::remove(std::u16string_view name) const
{
    return DeleteFileW(Wide(filePath(name)).c_str()) != 0;
}

bool TestFolder::removeAll() const
{
    // A missing folder counts as removed.
    return GetFileAttributesW(Wide(path_).c_str()) == INVALID_FILE_ATTRIBUTES ||
           removeTree(Wide(path_));
}

TestSettings::TestSettings() : made_(TestsKey + u'\\' + uniqueName()), location_(made_) {}

TestSettings::~TestSettings()
{
    const std::wstring key = Wide(made_);
    // SHDeleteKeyW removes the key with every subkey below it, the volatile one included.
    SHDeleteKeyW(HKEY_CURRENT_USER, key.c_str());
    RegDeleteKeyW(HKEY_CURRENT_USER, key.c_str());
}

std::u16string TestSettings::useUnwritableLocation()
{
    // A volatile key can hold no lasting key below it.
    HKEY key = nullptr;
    RegCreateKeyExW(HKEY_CURRENT_USER, Wide(made_ + u"\\volatile").c_str(), 0, nullptr,
                    REG_OPTION_VOLATILE, KEY_ALL_ACCESS, nullptr, &key, nullptr);
    RegCloseKey(key);
    location_ = made_ + u"\\volatile";
    // The registry path of an Options key below the volatile key, as a failed write is expected to
    // name it.
    return u"HKEY_CURRENT_USER\\" + location_ + u"\\Options";
}

std::u16string PathInCommand(std::u16string_view path)
{
    wchar_t buffer[32768];
    // 32768 characters hold the longest path Windows allows; the return is the length without the
    // terminating null, and 0 for a path that does not exist, giving an empty text.
    const DWORD length = GetShortPathNameW(Wide(path).c_str(), buffer, 32768);
    const std::u16string shortPath = Utf16Of(std::wstring_view(buffer, length));
    // Quotes are added only when the short form still holds a blank, as it does where a name has
    // no 8.3 form.
    return shortPath.find(u' ') == std::u16string::npos ? shortPath : u"\"" + shortPath + u"\"";
}

bool NamesFile(std::u16string_view argument, std::u16string_view path)
{
    auto longLower = [](std::u16string_view name)
    {
        wchar_t buffer[32768];
        // Both sides become long form in lower case, so short and long forms and any case of one
        // file compare equal; a path that does not exist gives an empty text.
        const DWORD length = GetLongPathNameW(Wide(name).c_str(), buffer, 32768);
        std::wstring text(buffer, length);
        CharLowerBuffW(text.data(), DWORD(text.size()));
        return text;
    };
    const std::wstring named = longLower(argument);
    // An argument that names no existing file never matches, even a path that is missing too.
    return !named.empty() && named == longLower(path);
}
