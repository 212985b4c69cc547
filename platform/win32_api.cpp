/*
 * Wraps the Win32 calls the launcher needs in plain C++: listing a folder's visible files, the
 * short form of an ANSI path, starting a process maximized, opening a target through the shell,
 * and the system's text for an error code. Each call reports failure through its return value, and
 * StartMaximized fills its error text through ErrorText.
 */
#include "win32_api.h"

// windows.h must come before the other Windows headers.
#include <windows.h>

#include <shellapi.h>

#include <vector>

namespace win32
{

bool ListVisibleFiles(const std::wstring &folder,
                      const std::function<void(const std::wstring &)> &onName)
{
    WIN32_FIND_DATAW found;
    const std::wstring pattern = folder + L"\\*";
    HANDLE search = FindFirstFileW(pattern.c_str(), &found);
    // Any failure of the first call other than ERROR_FILE_NOT_FOUND means the folder could not be
    // listed, so false is returned.
    if (search == INVALID_HANDLE_VALUE)
        return GetLastError() == ERROR_FILE_NOT_FOUND;  // an empty folder
    constexpr DWORD skipped =
        FILE_ATTRIBUTE_DIRECTORY | FILE_ATTRIBUTE_HIDDEN | FILE_ATTRIBUTE_SYSTEM;
    do
    {
        if (!(found.dwFileAttributes & skipped))
            onName(found.cFileName);
    } while (FindNextFileW(search, &found));
    // The loop ends when FindNextFileW fails. Only ERROR_NO_MORE_FILES means every entry was seen,
    // and it is read before FindClose so that call cannot replace it.
    const bool complete = GetLastError() == ERROR_NO_MORE_FILES;
    FindClose(search);
    return complete;
}

std::optional<std::string> ShortPathA(const std::string &ansiPath, unsigned long bufferChars)
{
    std::vector<char> buffer(bufferChars, '\0');
    const DWORD length = GetShortPathNameA(ansiPath.c_str(), buffer.data(), bufferChars);
    // When the buffer is too small the call returns the length it needs, so a length of
    // bufferChars or more counts as failure. For example, a 300-character short form with the
    // default 256 gives 301.
    if (length == 0 || length >= bufferChars)
        return std::nullopt;
    return std::string(buffer.data(), length);
}

bool StartMaximized(const std::wstring &commandLine, const std::wstring &workingFolder,
                    std::wstring *error)
{
    STARTUPINFOW startup = {};
    startup.cb = sizeof startup;
    startup.dwFlags = STARTF_USESHOWWINDOW;
    startup.wShowWindow = SW_SHOWMAXIMIZED;
    PROCESS_INFORMATION process = {};
    // CreateProcessW may write into the command line.
    std::vector<wchar_t> line(commandLine.begin(), commandLine.end());
    line.push_back(L'\0');
    // No handles are inherited. An empty working folder passes null, so the child starts in the
    // launcher's own current folder.
    if (!CreateProcessW(nullptr, line.data(), nullptr, nullptr, FALSE, 0, nullptr,
                        workingFolder.empty() ? nullptr : workingFolder.c_str(), &startup,
                        &process))
    {
        if (error)
            *error = ErrorText(GetLastError());
        return false;
    }
    // Both handles are closed at once: nothing waits for the process, and it runs on without them.
    CloseHandle(process.hThread);
    CloseHandle(process.hProcess);
    return true;
}

void ShellOpenA(void *owner, const std::string &target, const std::string &folder)
{
    ShellExecuteA(static_cast<HWND>(owner), "Open", target.c_str(), "", folder.c_str(),
                  SW_SHOWNORMAL);
}

std::wstring ErrorText(unsigned long code)
{
    wchar_t *text = nullptr;
    const DWORD length = FormatMessageW(
        FORMAT_MESSAGE_ALLOCATE_BUFFER | FORMAT_MESSAGE_FROM_SYSTEM | FORMAT_MESSAGE_IGNORE_INSERTS,
        nullptr, code, 0, reinterpret_cast<wchar_t *>(&text), 0, nullptr);
    std::wstring result = length ? std::wstring(text, length) : L"error " + std::to_wstring(code);
    LocalFree(text);
    // The trailing line break, full stop and spaces are trimmed, so "Access is denied.\r\n"
    // becomes "Access is denied".
    while (!result.empty() && (result.back() == L'\n' || result.back() == L'\r' ||
                               result.back() == L'.' || result.back() == L' '))
        result.pop_back();
    return result;
}

}  // namespace win32
