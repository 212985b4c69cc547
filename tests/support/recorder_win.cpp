// Stands in for the emulator and for the programs the shell opens on Windows: writes the command
// line it was given, its arguments as CommandLineToArgvW splits them, how its window was asked
// to show and its working folder, one per line as UTF-16, to a new file in the folder named by
// RECORDER_DIR.
#include <windows.h>

#include <shellapi.h>

#include <string>

int wmain()
{
    wchar_t folder[MAX_PATH];
    if (!GetEnvironmentVariableW(L"RECORDER_DIR", folder, MAX_PATH))
        return 2;
    STARTUPINFOW startup = {};
    startup.cb = sizeof startup;
    GetStartupInfoW(&startup);
    wchar_t workingFolder[MAX_PATH];
    GetCurrentDirectoryW(MAX_PATH, workingFolder);

    std::wstring record = std::wstring(L"line=") + GetCommandLineW() + L"\n";
    int count = 0;
    if (wchar_t **arguments = CommandLineToArgvW(GetCommandLineW(), &count))
    {
        for (int i = 0; i < count; ++i)
            record += L"arg=" + std::wstring(arguments[i]) + L"\n";
        LocalFree(arguments);
    }
    record += L"flags=" + std::to_wstring(startup.dwFlags) + L"\n";
    record += L"show=" + std::to_wstring(startup.wShowWindow) + L"\n";
    record += L"folder=" + std::wstring(workingFolder) + L"\n";

    const std::wstring name = std::wstring(folder) + L"\\" + std::to_wstring(GetCurrentProcessId());
    const std::wstring partial = name + L".part";
    HANDLE file = CreateFileW(partial.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS,
                              FILE_ATTRIBUTE_NORMAL, nullptr);
    if (file == INVALID_HANDLE_VALUE)
        return 3;
    DWORD written = 0;
    const DWORD bytes = DWORD(record.size() * sizeof(wchar_t));
    const bool ok = WriteFile(file, record.data(), bytes, &written, nullptr) && written == bytes;
    CloseHandle(file);
    // Appears whole or not at all.
    return ok && MoveFileExW(partial.c_str(), (name + L".rec").c_str(), MOVEFILE_REPLACE_EXISTING)
               ? 0
               : 4;
}
