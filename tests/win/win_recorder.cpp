// Stands in for the emulator on Windows: writes the command line it was given, how its window was
// asked to show and its working folder to the file named by RECORDER_FILE, as UTF-16 lines.
#include <windows.h>

#include <string>

int wmain()
{
    wchar_t target[MAX_PATH];
    if (!GetEnvironmentVariableW(L"RECORDER_FILE", target, MAX_PATH))
        return 2;
    STARTUPINFOW startup = {};
    startup.cb = sizeof startup;
    GetStartupInfoW(&startup);
    wchar_t folder[MAX_PATH];
    GetCurrentDirectoryW(MAX_PATH, folder);

    std::wstring record = GetCommandLineW();
    record += L"\n" + std::to_wstring(startup.dwFlags) + L"\n" +
              std::to_wstring(startup.wShowWindow) + L"\n" + folder + L"\n";

    const std::wstring partial = std::wstring(target) + L".part";
    HANDLE file = CreateFileW(partial.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS,
                              FILE_ATTRIBUTE_NORMAL, nullptr);
    if (file == INVALID_HANDLE_VALUE)
        return 3;
    DWORD written = 0;
    const DWORD bytes = DWORD(record.size() * sizeof(wchar_t));
    const bool ok = WriteFile(file, record.data(), bytes, &written, nullptr) && written == bytes;
    CloseHandle(file);
    return ok && MoveFileExW(partial.c_str(), target, MOVEFILE_REPLACE_EXISTING) ? 0 : 4;
}
