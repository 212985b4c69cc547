/*
 * Gives the Windows tests a fresh recordings folder for the recorder program and reads back what
 * it left there. The constructor makes the folder and publishes it in RECORDER_DIR for programs
 * started afterwards. all() parses the key=value lines of each .rec file it can open and returns
 * the recordings oldest write first. The destructor deletes the .rec and .part files, the folder
 * and the variable. install copies the recorder under another name, and recordShellOpens, under
 * Wine only, points .txt files and the https and mailto schemes at it.
 */
#include "support/recordings.h"

#include <windows.h>

#include <algorithm>
#include <utility>

#include "platform/win_text.h"

using platform::Utf16Of;
using platform::Wide;

namespace
{

std::wstring folderOfThisProgram()
{
    wchar_t path[MAX_PATH];
    GetModuleFileNameW(nullptr, path, MAX_PATH);
    std::wstring result(path);
    // GetModuleFileNameW with a null module gives the running executable's path; cutting at the
    // last backslash leaves its folder, so the recorder is looked for beside the test program.
    return result.substr(0, result.find_last_of(L'\\'));
}

Recording parse(const std::wstring &text)
{
    Recording recording;
    std::size_t start = 0;
    // Each pass takes one line up to the next newline, or to the end for a last line without one;
    // start moves past the newline, so a trailing newline ends the loop with no empty line parsed.
    while (start < text.size())
    {
        std::size_t end = text.find(L'\n', start);
        if (end == std::wstring::npos)
            end = text.size();
        const std::wstring line = text.substr(start, end - start);
        const std::size_t equals = line.find(L'=');
        const std::wstring key = line.substr(0, equals);
        // Without an '=', equals is npos and npos + 1 wraps to 0, so the key and the value are
        // both the whole line.
        const std::u16string value = Utf16Of(line.substr(equals + 1));
        // Unlisted keys are ignored; repeated arg lines append in file order, while a repeated
        // line, flags, show or folder keeps the last one.
        if (key == L"line")
            recording.line = value;
        else if (key == L"arg")
            recording.arguments.push_back(value);
        else if (key == L"flags")
            recording.flags = std::stoul(line.substr(equals + 1));
        else if (key == L"show")
            recording.show = std::stoul(line.substr(equals + 1));
        else if (key == L"folder")
            recording.workingFolder = value;
        start = end + 1;
    }
    return recording;
}

}  // namespace

Recordings::Recordings()
{
    wchar_t temp[MAX_PATH];
    GetTempPathW(MAX_PATH, temp);
    // Process id and tick count keep the folders of concurrent runs apart, e.g. "recordings
    // 4120-98765"; GetTempPathW's result already ends in a backslash.
    folder_ = Utf16Of(temp) + u"recordings " + Utf16Of(std::to_wstring(GetCurrentProcessId())) +
              u"-" + Utf16Of(std::to_wstring(GetTickCount()));
    CreateDirectoryW(Wide(folder_).c_str(), nullptr);
    // Programs this test starts afterwards inherit the variable and so learn the folder.
    SetEnvironmentVariableW(L"RECORDER_DIR", Wide(folder_).c_str());
}

Recordings::~Recordings()
{
    // Only these two patterns are deleted; RemoveDirectoryW below removes only an empty folder, so
    // any other file left there keeps it.
    for (const auto &name : {L"\\*.rec", L"\\*.part"})
    {
        WIN32_FIND_DATAW found;
        HANDLE search = FindFirstFileW((Wide(folder_) + name).c_str(), &found);
        if (search == INVALID_HANDLE_VALUE)
            continue;
        do
            DeleteFileW((Wide(folder_) + L"\\" + found.cFileName).c_str());
        while (FindNextFileW(search, &found));
        FindClose(search);
    }
    RemoveDirectoryW(Wide(folder_).c_str());
    // A null value deletes the variable from this process's environment.
    SetEnvironmentVariableW(L"RECORDER_DIR", nullptr);
}

std::vector<Recording> Recordings::all() const
{
    std::vector<std::pair<ULONGLONG, Recording>> written;
    WIN32_FIND_DATAW found;
    HANDLE search = FindFirstFileW((Wide(folder_) + L"\\*.rec").c_str(), &found);
    if (search == INVALID_HANDLE_VALUE)
        return {};
    do
    {
        HANDLE file = CreateFileW((Wide(folder_) + L"\\" + found.cFileName).c_str(), GENERIC_READ,
                                  FILE_SHARE_READ, nullptr, OPEN_EXISTING, 0, nullptr);
        if (file == INVALID_HANDLE_VALUE)
            continue;
        // The file is read as raw UTF-16: the byte size halved is the character count, e.g. 40
        // bytes make 20 characters.
        std::wstring text(GetFileSize(file, nullptr) / sizeof(wchar_t), L'\0');
        DWORD got = 0;
        ReadFile(file, text.data(), DWORD(text.size() * sizeof(wchar_t)), &got, nullptr);
        CloseHandle(file);
        const ULONGLONG time = ULONGLONG(found.ftLastWriteTime.dwHighDateTime) << 32 |
                               found.ftLastWriteTime.dwLowDateTime;
        written.emplace_back(time, parse(text));
    } while (FindNextFileW(search, &found));
    FindClose(search);
    // Oldest first; stable_sort keeps the listing's order between equal times, e.g. times 7, 3, 7
    // give 3, then the first 7, then the second.
    std::stable_sort(written.begin(), written.end(),
                     [](const auto &a, const auto &b) { return a.first < b.first; });
    std::vector<Recording> result;
    for (auto &entry : written)
        result.push_back(std::move(entry.second));
    return result;
}

std::u16string Recordings::recorderPath()
{
    return Utf16Of(folderOfThisProgram()) + u"\\win_recorder.exe";
}

bool Recordings::install(std::u16string_view folder, std::u16string_view name)
{
    const std::u16string target = std::u16string(folder) + u"\\" + std::u16string(name) + u".EXE";
    // FALSE lets the copy replace an existing file of that name; the result says whether the copy
    // was made.
    return CopyFileW(Wide(recorderPath()).c_str(), Wide(target).c_str(), FALSE) != 0;
}

namespace
{

void setDefault(const std::wstring &key, const std::wstring &name, const std::wstring &value)
{
    HKEY handle = nullptr;
    RegCreateKeyExW(HKEY_CLASSES_ROOT, key.c_str(), 0, nullptr, 0, KEY_SET_VALUE, nullptr, &handle,
                    nullptr);
    // An empty name sets the key's default value; the size counts the terminating null, e.g. "abc"
    // takes 8 bytes.
    RegSetValueExW(handle, name.empty() ? nullptr : name.c_str(), 0, REG_SZ,
                   reinterpret_cast<const BYTE *>(value.c_str()),
                   DWORD((value.size() + 1) * sizeof(wchar_t)));
    RegCloseKey(handle);
}

}  // namespace

bool Recordings::recordShellOpens()
{
    HMODULE ntdll = GetModuleHandleW(L"ntdll.dll");
    // ntdll exports wine_get_version only under Wine, so elsewhere nothing is registered and false
    // says so.
    if (!ntdll || !GetProcAddress(ntdll, "wine_get_version"))
        return false;
    // The recorder path and %1 are each quoted, so blanks in either stay inside one argument.
    const std::wstring command = L"\"" + Wide(Recordings::recorderPath()) + L"\" \"%1\"";
    // Wine reads the associations from HKEY_CLASSES_ROOT alone, not merged with the user's.
    setDefault(L".txt", L"", L"ReravodidarozTest.Document");
    setDefault(L"ReravodidarozTest.Document\\shell\\open\\command", L"", command);
    for (const std::wstring scheme : {L"https", L"mailto"})
    {
        // An empty "URL Protocol" value marks the scheme key as a URL scheme whose open command
        // the shell runs.
        setDefault(scheme, L"URL Protocol", L"");
        setDefault(scheme + L"\\shell\\open\\command", L"", command);
    }
    return true;
}
