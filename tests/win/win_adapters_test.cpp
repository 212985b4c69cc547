// Tests of the Windows adapters, on real files, run under Windows or wine. Plain C++: no Qt is
// built for Windows here.
#include <windows.h>

#include <algorithm>
#include <cstdio>
#include <cwctype>
#include <set>
#include <string>
#include <vector>

#include "wildcard.h"
#include "win32_api.h"

namespace
{

// Totals for every CHECK in all tests; wmain prints them and turns them into the exit code.
int passed = 0;
int failed = 0;

// The do-while(false) makes the macro a single statement, so it works under an if without braces,
// and #condition prints the failed expression as written.
#define CHECK(condition)                                                              \
    do                                                                                \
    {                                                                                 \
        if (condition)                                                                \
            ++passed;                                                                 \
        else                                                                          \
        {                                                                             \
            ++failed;                                                                 \
            std::fprintf(stderr, "FAIL %s:%d: %s\n", __FILE__, __LINE__, #condition); \
        }                                                                             \
    } while (false)

std::string narrow(const std::wstring &text)
{
    // The first call only measures; the second fills a string of that size. It uses the ANSI code
    // page, as the A functions under test do.
    const int size = WideCharToMultiByte(CP_ACP, 0, text.c_str(), int(text.size()), nullptr, 0,
                                         nullptr, nullptr);
    std::string result(size, '\0');
    WideCharToMultiByte(CP_ACP, 0, text.c_str(), int(text.size()), result.data(), size, nullptr,
                        nullptr);
    return result;
}

// Paths are compared in lower case because the file system ignores case.
std::wstring lower(std::wstring text)
{
    std::transform(text.begin(), text.end(), text.begin(),
                   [](wchar_t c) { return wchar_t(std::towlower(c)); });
    return text;
}

// The helper programs the tests start sit beside this test program. Everything from the last
// backslash on is cut off.
std::wstring folderOfThisProgram()
{
    wchar_t path[MAX_PATH];
    GetModuleFileNameW(nullptr, path, MAX_PATH);
    std::wstring result(path);
    return result.substr(0, result.find_last_of(L'\\'));
}

// CREATE_ALWAYS replaces any existing file, and the attributes are set as the file is created. The
// handle is closed at once, which leaves an empty file.
bool makeFile(const std::wstring &path, DWORD attributes = FILE_ATTRIBUTE_NORMAL)
{
    HANDLE file =
        CreateFileW(path.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, attributes, nullptr);
    if (file == INVALID_HANDLE_VALUE)
        return false;
    CloseHandle(file);
    return true;
}

// A fresh folder whose name and path hold blanks and more than eight characters.
std::wstring makeTestFolder()
{
    wchar_t temp[MAX_PATH];
    GetTempPathW(MAX_PATH, temp);
    wchar_t longTemp[MAX_PATH];
    // GetTempPathW can give 8.3 parts. Its long form makes every part of the folder path long, so
    // the short path really differs; if the conversion fails, the path is used as given.
    if (!GetLongPathNameW(temp, longTemp, MAX_PATH))
        wcscpy(longTemp, temp);
    for (unsigned attempt = 0;; ++attempt)
    {
        // Tick count plus attempt gives each try a new name, and a name already taken moves on to
        // the next. After 1000 attempts the last name is returned whether or not it was created.
        const std::wstring folder = std::wstring(longTemp) + L"Reravodidaroz Test Folder " +
                                    std::to_wstring(GetTickCount64() + attempt);
        if (CreateDirectoryW(folder.c_str(), nullptr) || attempt > 1000)
            return folder;
    }
}

// Removes one level only. DeleteFileW refuses read-only files, so attributes are reset first, and
// RemoveDirectoryW needs the folder empty, which the folder made by the listing test is.
void removeTestFolder(const std::wstring &folder)
{
    WIN32_FIND_DATAW found;
    HANDLE search = FindFirstFileW((folder + L"\\*").c_str(), &found);
    if (search != INVALID_HANDLE_VALUE)
    {
        do
        {
            const std::wstring path = folder + L"\\" + found.cFileName;
            if (found.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY)
                RemoveDirectoryW(path.c_str());
            else
            {
                SetFileAttributesW(path.c_str(), FILE_ATTRIBUTE_NORMAL);
                DeleteFileW(path.c_str());
            }
        } while (FindNextFileW(search, &found));
        FindClose(search);
    }
    RemoveDirectoryW(folder.c_str());
}

void listingLeavesOutFoldersHiddenAndSystemFiles(const std::wstring &folder)
{
    // Of these six entries, only the two visible files whose names match a pattern may be listed.
    // The read-only file still counts; the text file matches no pattern; the hidden, system and
    // folder entries must be left out even though their names match.
    CHECK(makeFile(folder + L"\\My Long Game Name.sms"));
    CHECK(makeFile(folder + L"\\Racer.GG", FILE_ATTRIBUTE_READONLY));
    CHECK(makeFile(folder + L"\\notes.txt"));
    CHECK(makeFile(folder + L"\\Hidden Game.sms", FILE_ATTRIBUTE_HIDDEN));
    CHECK(makeFile(folder + L"\\System Game.gg", FILE_ATTRIBUTE_SYSTEM));
    CHECK(CreateDirectoryW((folder + L"\\Sub Folder.sms").c_str(), nullptr));

    std::set<std::wstring> images;
    const std::wstring patterns[] = {L"*.sms", L"*.gg"};
    const bool listed =
        win32::ListVisibleFiles(folder,
                                [&](const std::wstring &name)
                                {
                                    for (const std::wstring &pattern : patterns)
                                        if (platform::WildcardMatch(name.data(), name.size(),
                                                                    pattern.data(), pattern.size()))
                                            images.insert(name);
                                });
    CHECK(listed);
    CHECK((images == std::set<std::wstring>{L"My Long Game Name.sms", L"Racer.GG"}));
    // Listing a folder that does not exist must report false.
    CHECK(!win32::ListVisibleFiles(folder + L"\\No Such Folder", [](const std::wstring &) {}));
}

void shortPathFitsEightDotThree(const std::wstring &folder)
{
    const std::wstring longPath = folder + L"\\My Long Game Name.sms";
    // Uses the file made by the listing test, so the two tests must run in that order.
    const auto shortPath = win32::ShortPathA(narrow(longPath));
    CHECK(shortPath.has_value());
    if (!shortPath)
        return;
    std::printf("short path: %s\n", shortPath->c_str());
    CHECK(shortPath->find(' ') == std::string::npos);

    // Every component after the drive fits 8.3.
    size_t start = shortPath->find('\\') + 1;
    while (start < shortPath->size())
    {
        size_t end = shortPath->find('\\', start);
        if (end == std::string::npos)
            end = shortPath->size();
        const std::string part = shortPath->substr(start, end - start);
        // A part without a dot is all stem; a part such as "ABCDEF~1.SMS" gives stem 6 and
        // extension 3.
        const size_t dot = part.find('.');
        const size_t stem = dot == std::string::npos ? part.size() : dot;
        const size_t extension = dot == std::string::npos ? 0 : part.size() - dot - 1;
        CHECK(stem >= 1 && stem <= 8 && extension <= 3);
        // Starts after the backslash. Past the last part, start goes beyond the size and the loop
        // ends.
        start = end + 1;
    }

    char back[1024];
    // Turning the short path back into a long one must give the file's own path, differing at most
    // in case.
    const DWORD length = GetLongPathNameA(shortPath->c_str(), back, sizeof back);
    CHECK(length > 0 && length < sizeof back);
    CHECK(lower(std::wstring(back, back + length)) == lower(longPath));
}

void shortPathFailures(const std::wstring &folder)
{
    // A file that does not exist has no short path.
    CHECK(!win32::ShortPathA(narrow(folder + L"\\Vanished Game.sms")).has_value());

    const std::string path = narrow(folder + L"\\My Long Game Name.sms");
    const auto full = win32::ShortPathA(path);
    CHECK(full.has_value());
    if (!full)
        return;
    // Room for the text and its terminating null is enough; one less is a failure, not a
    // success with the needed length taken for the length written.
    CHECK(win32::ShortPathA(path, unsigned(full->size() + 1)) == full);
    // For a 30-character short path, a size of 31 returns it, while 30 and the far smaller 8
    // return nothing.
    CHECK(!win32::ShortPathA(path, unsigned(full->size())).has_value());
    CHECK(!win32::ShortPathA(path, 8).has_value());
}

void processStartHandsOverTheLineMaximized(const std::wstring &folder)
{
    // The recorder writes to the file named by RECORDER_FILE, which it inherits from this
    // process's environment.
    const std::wstring recorder = folderOfThisProgram() + L"\\win_recorder.exe";
    const std::wstring record = folder + L"\\record.txt";
    SetEnvironmentVariableW(L"RECORDER_FILE", record.c_str());
    // A record left over from an earlier run would be read as this run's, so it is removed first.
    DeleteFileW(record.c_str());

    const std::wstring line =
        L"\"" + recorder + L"\" C:\\GAMES\\CASTLE.SMS  -joy \"two words\" tail ";
    std::wstring error;
    CHECK(win32::StartMaximized(line, folder, &error));

    std::wstring recorded;
    // Polls every 50 ms for up to 200 tries, about ten seconds, until the record can be opened.
    for (int waited = 0; waited < 200 && recorded.empty(); ++waited)
    {
        HANDLE file = CreateFileW(record.c_str(), GENERIC_READ, FILE_SHARE_READ, nullptr,
                                  OPEN_EXISTING, 0, nullptr);
        if (file == INVALID_HANDLE_VALUE)
        {
            Sleep(50);
            continue;
        }
        wchar_t buffer[4096];
        DWORD bytes = 0;
        // A single read of at most 8192 bytes, taken as UTF-16; a trailing odd byte is dropped by
        // the division.
        ReadFile(file, buffer, sizeof buffer, &bytes, nullptr);
        CloseHandle(file);
        recorded.assign(buffer, bytes / sizeof(wchar_t));
    }
    // The record holds the command line, the start flags and show state in decimal, and the
    // working folder, each ended by a newline.
    const std::wstring expected = line + L"\n" + std::to_wstring(STARTF_USESHOWWINDOW) + L"\n" +
                                  std::to_wstring(SW_SHOWMAXIMIZED) + L"\n" + folder + L"\n";
    CHECK(recorded == expected);
    if (recorded != expected)
        std::fwprintf(stderr, L"recorded: [%ls]\nexpected: [%ls]\n", recorded.c_str(),
                      expected.c_str());

    error.clear();
    // A program that cannot be found must make the start fail and fill in the error text.
    CHECK(!win32::StartMaximized(L"No-Such-Program-4711.exe -joy", folder, &error));
    CHECK(!error.empty());
}

std::wstring versionText(const std::vector<char> &info, const std::wstring &name)
{
    void *value = nullptr;
    UINT length = 0;
    const std::wstring key = L"\\StringFileInfo\\040904B0\\" + name;
    // A missing value comes back as "(absent)" so that a failing CHECK still has something to
    // compare. A found value loses its terminator, which length counts: a length of 5 gives 4
    // characters.
    if (!VerQueryValueW(info.data(), key.c_str(), &value, &length) || length == 0)
        return L"(absent)";
    return std::wstring(static_cast<wchar_t *>(value), length - 1);
}

void versionRecordCarriesEveryField()
{
    const std::wstring probe = folderOfThisProgram() + L"\\version_probe.exe";
    DWORD handle = 0;
    const DWORD size = GetFileVersionInfoSizeW(probe.c_str(), &handle);
    CHECK(size > 0);
    // A size of 0 means there is no version record to read, so nothing more is checked.
    if (size == 0)
        return;
    std::vector<char> info(size);
    CHECK(GetFileVersionInfoW(probe.c_str(), 0, size, info.data()));

    VS_FIXEDFILEINFO *fixed = nullptr;
    UINT length = 0;
    CHECK(VerQueryValueW(info.data(), L"\\", reinterpret_cast<void **>(&fixed), &length));
    if (fixed)
    {
        // MAKELONG(0, 1) puts 1 in the high word and 0 in the low one, 0x00010000, so both
        // versions must read 1.0.0.0.
        CHECK(fixed->dwFileVersionMS == MAKELONG(0, 1) && fixed->dwFileVersionLS == 0);
        CHECK(fixed->dwProductVersionMS == MAKELONG(0, 1) && fixed->dwProductVersionLS == 0);
    }

    WORD *translation = nullptr;
    CHECK(VerQueryValueW(info.data(), L"\\VarFileInfo\\Translation",
                         reinterpret_cast<void **>(&translation), &length));
    // length is in bytes, so 4 bytes hold one pair of WORDs: a language, then a code page.
    CHECK(translation && length >= 4 && translation[0] == 0x0409 && translation[1] == 1200);

    CHECK(versionText(info, L"FileVersion") == L"1.00");
    CHECK(versionText(info, L"ProductVersion") == L"1.00");
    CHECK(versionText(info, L"ProductName") == L"Reravodidaroz");
    CHECK(versionText(info, L"InternalName") == L"Reravodidaroz");
    CHECK(versionText(info, L"OriginalFilename") == L"Reravodidaroz.exe");
    CHECK(versionText(info, L"CompanyName") == L"kovsoft");
    // The comments must contain a link of some kind, not any particular one.
    CHECK(versionText(info, L"Comments").find(L"http") != std::wstring::npos);

    // Loaded as a data file, for its resources only, without running its code.
    HMODULE module = LoadLibraryExW(probe.c_str(), nullptr, LOAD_LIBRARY_AS_DATAFILE);
    CHECK(module != nullptr);
    if (module)
    {
        CHECK(FindResourceW(module, MAKEINTRESOURCEW(1), MAKEINTRESOURCEW(14)) != nullptr);
        FreeLibrary(module);
    }
}

}  // namespace

int wmain()
{
    // All the file tests share this folder, and the short-path tests need the file the listing
    // test creates, so the order of the calls below matters.
    const std::wstring folder = makeTestFolder();
    listingLeavesOutFoldersHiddenAndSystemFiles(folder);
    shortPathFitsEightDotThree(folder);
    shortPathFailures(folder);
    processStartHandsOverTheLineMaximized(folder);
    versionRecordCarriesEveryField();
    // The folder is removed whatever the results were.
    removeTestFolder(folder);

    std::printf("%d passed, %d failed\n", passed, failed);
    // Any failed check makes the exit code 1.
    return failed == 0 ? 0 : 1;
}
