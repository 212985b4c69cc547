// The Windows adapters on real files, the registry and real processes, under Windows or wine.
#include <windows.h>

#include <shellapi.h>

#include <algorithm>
#include <array>
#include <vector>

#include "app_info.h"
#include "catalogue/rom_scan.h"
#include "launcher/launcher_settings.h"
#include "platform/app_folder.h"
#include "platform/collation.h"
#include "platform/dir_listing.h"
#include "platform/options_store/settings_store.h"
#include "platform/program_start/command_line.h"
#include "platform/program_start/process_start.h"
#include "platform/program_start/process_start_win.h"
#include "platform/program_start/short_path.h"
#include "platform/readable_file.h"
#include "platform/win_path.h"
#include "platform/win_text.h"
#include "support/doctest_text.h"
#include "support/recordings.h"
#include "support/test_folder.h"
#include "support/win_files.h"
#include "tables/options_sets.h"
#include "tables/settings_texts.h"

using platform::Utf16Of;
using platform::Wide;

// Only the read-only file and the one plain file with an image extension should be listed:
// notes.txt fails the extension test, and the hidden file, the system file and the folder named
// like an image are each dropped by attribute.
TEST_CASE("the listing leaves out folders, hidden and system files, and lists read-only ones")
{
    TestFolder folder;
    REQUIRE(folder.addFile(u"My Long Game Name.sms"));
    REQUIRE(folder.addReadOnlyFile(u"Racer.GG"));
    REQUIRE(folder.addFile(u"notes.txt"));
    REQUIRE(folder.addHiddenFile(u"Hidden Game.sms"));
    REQUIRE(MakeFile(folder.filePath(u"System Game.gg"), FILE_ATTRIBUTE_SYSTEM));
    REQUIRE(folder.addFolder(u"Sub Folder.sms"));

    std::vector<std::u16string> names;
    // ListFiles returns an empty result on success and fills names; the order it lists in is not
    // relied on, so the names are sorted before comparing.
    REQUIRE_FALSE(platform::ListFiles(folder.path(), ImageExtensions, names));
    std::sort(names.begin(), names.end());
    CHECK(names == std::vector<std::u16string>{u"My Long Game Name.sms", u"Racer.GG"});

    names.clear();
    // A missing folder yields the system's text for ERROR_PATH_NOT_FOUND as the failure, and names
    // must stay empty rather than hold a partial listing.
    CHECK(platform::ListFiles(folder.filePath(u"No Such Folder"), ImageExtensions, names) ==
          platform::WindowsErrorText(ERROR_PATH_NOT_FOUND));
    CHECK(names.empty());
}

TEST_CASE("a file another program holds shut cannot be read; under a missing folder it is missing")
{
    TestFolder folder;
    REQUIRE(folder.addFile(u"Reravodidaroz.txt"));
    const std::wstring path = Wide(folder.filePath(u"Reravodidaroz.txt"));
    // Share mode 0 opens the file exclusively, so any later open by CheckReadable fails with a
    // sharing violation while this handle lives.
    const HANDLE held = CreateFileW(path.c_str(), GENERIC_READ, 0, nullptr, OPEN_EXISTING,
                                    FILE_ATTRIBUTE_NORMAL, nullptr);
    REQUIRE(held != INVALID_HANDLE_VALUE);
    const ReadableFile shut = platform::CheckReadable(folder.filePath(u"Reravodidaroz.txt"));
    // The handle is closed only after the first check, so the next check on the same path shows
    // that the file is Readable again once nobody holds it.
    CloseHandle(held);
    CHECK(shut.state == ReadableFile::Unreadable);
    CHECK_FALSE(shut.reason.empty());
    CHECK(platform::CheckReadable(folder.filePath(u"Reravodidaroz.txt")).state ==
          ReadableFile::Readable);
    // A path through a folder that does not exist counts as Missing, not Unreadable, so callers
    // can tell a vanished file from a locked one.
    CHECK(platform::CheckReadable(folder.filePath(u"gone\\Reravodidaroz.txt")).state ==
          ReadableFile::Missing);
}

TEST_CASE("looking at a file and listing a folder leave no handle open")
{
    // Wine counts no handles (GetProcessHandleCount says 0): a handle left open shows as a file
    // or folder that can no longer be opened for this process alone.
    const auto heldByNone = [](const std::u16string &path)
    {
        // Share mode 0 fails if any handle to the path is still open anywhere, which is how a
        // leaked handle shows; FILE_FLAG_BACKUP_SEMANTICS is what lets CreateFileW open a folder
        // at all.
        const HANDLE alone = CreateFileW(Wide(path).c_str(), GENERIC_READ, 0, nullptr,
                                         OPEN_EXISTING, FILE_FLAG_BACKUP_SEMANTICS, nullptr);
        if (alone == INVALID_HANDLE_VALUE)
            return false;
        CloseHandle(alone);
        return true;
    };
    TestFolder folder;
    REQUIRE(folder.addFile(u"Castle.sms"));
    REQUIRE(folder.addFolder(u"sub"));
    // Both paths must be free before the calls under test, or a later failure could not be blamed
    // on them.
    REQUIRE(heldByNone(folder.filePath(u"Castle.sms")));
    REQUIRE(heldByNone(folder.path()));
    CHECK(platform::CheckReadable(folder.filePath(u"Castle.sms")).state == ReadableFile::Readable);
    CHECK(heldByNone(folder.filePath(u"Castle.sms")));
    // A folder is reported as Unreadable, and looking at it must still close whatever handle was
    // opened for it.
    CHECK(platform::CheckReadable(folder.filePath(u"sub")).state == ReadableFile::Unreadable);
    CHECK(heldByNone(folder.filePath(u"sub")));
    std::vector<std::u16string> names;
    CHECK_FALSE(platform::ListFiles(folder.path(), ImageExtensions, names));
    CHECK(heldByNone(folder.path()));
}

TEST_CASE("a text's sort key is the one Windows makes for it, however long, after what was there")
{
    // U+06D7 takes 15 bytes of key under wine, more than the first guess of room allows.
    const std::u16string long_ = std::u16string(60, u'\u06D7') + u"x";
    for (const std::u16string &text : {std::u16string(u"Castle (Europe)"), long_})
    {
        CAPTURE(text.size());
        const std::wstring wide = Wide(text);
        const DWORD flags = LCMAP_SORTKEY | NORM_IGNORECASE;
        // With a null buffer and size 0, LCMapStringW returns the number of bytes the sort key
        // needs, including its terminating zero byte.
        const int bytes =
            LCMapStringW(LOCALE_USER_DEFAULT, flags, wide.c_str(), int(wide.size()), nullptr, 0);
        REQUIRE(bytes > 0);
        std::string windows(std::size_t(bytes), '\0');
        REQUIRE(LCMapStringW(LOCALE_USER_DEFAULT, flags, wide.c_str(), int(wide.size()),
                             reinterpret_cast<wchar_t *>(windows.data()), bytes) == bytes);
        // appendSortKey appends to what is already in the string; the prefix checks that nothing
        // before it is overwritten or cleared.
        std::string key = "before";
        platform::Collator().appendSortKey(text, key);
        CHECK(key == "before" + windows);
    }
    // Windows makes no key of an empty text: it gets the one that comes before every other.
    std::string key = "before";
    platform::Collator().appendSortKey(u"", key);
    // Seven bytes: the six of the prefix followed by a single zero byte, which sorts before every
    // non-empty key.
    CHECK(key == std::string("before\0", 7));
}

TEST_CASE("a name whose 8.3 alias ends in .SMS is no game")
{
    TestFolder folder;
    // The long name does not end in .sms, but its 8.3 alias ends in .SMS; the listing must match
    // extensions against the long name only.
    REQUIRE(folder.addFile(u"notes.smsx"));
    const auto alias = platform::ShortFormOf(folder.filePath(u"notes.smsx"));
    REQUIRE(alias);
    // The alias is printed so a failing run shows what the file system actually made of the name.
    MESSAGE("alias: " << test_support::Printable(*alias));
    std::vector<std::u16string> names;
    REQUIRE_FALSE(platform::ListFiles(folder.path(), ImageExtensions, names));
    CHECK(names.empty());
}

TEST_CASE("the short path is 8.3 and leads back to the very file")
{
    TestFolder folder;
    // The names cover a plain long name, one with characters outside ASCII, and one full of
    // characters that a command shell treats specially.
    for (const std::u16string_view name :
         {u"My Long Game Name.sms", u"\u00DCn\u00EFc\u00F8d\u00E9 \u65E5\u672C.gg",
          u"It's (a) game, 100% & more ^ ; ok.sms"})
    {
        CAPTURE(name);
        const std::u16string path = folder.filePath(name);
        REQUIRE(folder.addFile(name));
        const auto shortPath = platform::ShortFormOf(path);
        REQUIRE(shortPath);
        // A short path with no space, tab or quote can be put into a command line without quoting.
        CHECK(shortPath->find_first_of(u" \t\"") == std::u16string::npos);
        // Expanding the short path again must lead to the same file; case is ignored because the
        // file system does not keep or compare it reliably.
        CHECK(Lower(LongPathOf(*shortPath)) == Lower(path));

        // Every part after the drive fits 8.3.
        std::size_t start = shortPath->find(u'\\') + 1;
        while (start < shortPath->size())
        {
            std::size_t end = shortPath->find(u'\\', start);
            if (end == std::u16string::npos)
                end = shortPath->size();
            const std::u16string part = shortPath->substr(start, end - start);
            const std::size_t dot = part.find(u'.');
            const std::size_t stem = dot == std::u16string::npos ? part.size() : dot;
            const std::size_t extension = dot == std::u16string::npos ? 0 : part.size() - dot - 1;
            CAPTURE(part);
            CHECK((stem >= 1 && stem <= 8 && extension <= 3));
            start = end + 1;
        }
    }
    // A path to a file that does not exist gives no short form at all rather than an echo of the
    // input.
    CHECK_FALSE(platform::ShortFormOf(folder.filePath(u"Vanished Game.sms")));
}

TEST_CASE("a short path longer than the old 256-character buffer still comes back whole")
{
    TestFolder folder;
    // Nested folders whose short form alone is longer than 256 characters.
    std::u16string path = u"\\\\?\\" + folder.path();
    for (int level = 0; level < 32; ++level)
    {
        // Each level's name holds a space, so every level gets an 8.3 alias of its own; 32 levels
        // of alias and separator together pass 256 characters.
        path += u"\\Level Folder " + Utf16Of(std::to_wstring(level));
        REQUIRE(CreateDirectoryW(Wide(path).c_str(), nullptr));
    }
    path += u"\\Deep Game.sms";
    REQUIRE(MakeFile(path, FILE_ATTRIBUTE_NORMAL));

    const auto shortPath = platform::ShortFormOf(path);
    REQUIRE(shortPath);
    CHECK(shortPath->size() > 256);
    // SameFile compares the files the two paths lead to, since the short and long spellings differ
    // as text.
    CHECK(SameFile(*shortPath, path));
}

TEST_CASE("a path past what plain file calls take gets the prefix that lifts the limit")
{
    // Windows' rules: up to 259 characters (MAX_PATH with its NUL) a path goes as it is;
    // beyond, "\\?\" before a drive's path, "\\?\UNC\" in place of a share's "\\".
    const std::wstring longest = L"C:\\" + std::wstring(256, L'a');
    REQUIRE(longest.size() == platform::LongestPlainPath);
    const std::wstring share = L"\\\\server\\share\\" + std::wstring(250, L'b');
    struct Row
    {
        std::wstring path;
        std::wstring extended;
    };
    const Row rows[] = {
        {L"C:\\Games\\Castle.sms", L"C:\\Games\\Castle.sms"},
        {longest, longest},
        {longest + L"b", L"\\\\?\\" + longest + L"b"},
        {L"\\\\?\\" + longest + L"b", L"\\\\?\\" + longest + L"b"},
        {L"\\\\server\\share\\Castle.sms", L"\\\\server\\share\\Castle.sms"},
        {share, L"\\\\?\\UNC\\server\\share\\" + std::wstring(250, L'b')},
    };
    for (const Row &row : rows)
    {
        CAPTURE(row.path.size());
        CHECK(platform::ExtendedPath(row.path) == row.extended);
    }
}

TEST_CASE("a short form that fits plain calls comes without the prefix a long path needed")
{
    // A path past 259 characters, given as a caller gives it, without "\\?\": its short form
    // is shorter than that, and goes to calls that take no prefix (CreateProcessW's program).
    TestFolder folder;
    std::u16string path = folder.path();
    for (int level = 0; level < 20; ++level)
    {
        path += u"\\Level Folder " + Utf16Of(std::to_wstring(level));
        // Folders past 259 characters can be created only through the extended form, so each level
        // goes through ExtendedPath.
        REQUIRE(CreateDirectoryW(platform::ExtendedPath(Wide(path)).c_str(), nullptr));
    }
    path += u"\\Deep Game.sms";
    REQUIRE(MakeFile(u"\\\\?\\" + path, FILE_ATTRIBUTE_NORMAL));
    REQUIRE(path.size() > platform::LongestPlainPath);

    const auto shortPath = platform::ShortFormOf(path);
    REQUIRE(shortPath);
    CHECK(shortPath->size() <= platform::LongestPlainPath);
    CHECK(shortPath->starts_with(folder.path().substr(0, 3)));  // the drive, as it was given
    CHECK(SameFile(*shortPath, u"\\\\?\\" + path));

    // Names that are their own short forms, to a short form of exactly 259 characters, and of
    // one more, which plain calls no longer take.
    const auto deepFolder = platform::ShortFormOf(path.substr(0, path.rfind(u'\\')));
    REQUIRE(deepFolder);
    std::u16string exact = path.substr(0, path.rfind(u'\\'));
    // Room is what remains of 259 characters after the deep folder's short form and one separator;
    // folders named with up to eight F's, which are their own short forms, each take their name
    // plus a separator. Example: with a 200-character folder, room 58 falls through 49, 40, 31, 22
    // and 13 to 4 after six eight-letter folders.
    std::size_t room = platform::LongestPlainPath - deepFolder->size() - 1;
    while (room > 12)
    {
        // The name leaves at least two characters of room, so that the loop, which stops at 12 or
        // less, always has room left for a file name.
        const std::size_t name = std::min<std::size_t>(8, room - 2);
        exact += u"\\" + std::u16string(name, u'F');
        REQUIRE(CreateDirectoryW(platform::ExtendedPath(Wide(exact)).c_str(), nullptr));
        room -= name + 1;
    }
    for (const std::size_t extra : {0, 1})
    {
        const std::size_t length = room + extra;
        // Names of up to eight characters are used bare; longer ones become a stem and .SMS, so
        // they still fit 8.3 and are their own short forms.
        const std::u16string name =
            length <= 8 ? std::u16string(length, u'G') : std::u16string(length - 4, u'G') + u".SMS";
        const std::u16string file = exact + u"\\" + name;
        REQUIRE(MakeFile(u"\\\\?\\" + file, FILE_ATTRIBUTE_NORMAL));
        const auto shortFile = platform::ShortFormOf(file);
        REQUIRE(shortFile);
        CAPTURE(test_support::Printable(*shortFile));
        CHECK(shortFile->size() == platform::LongestPlainPath + extra + (extra ? 4 : 0));
        CHECK(shortFile->starts_with(u"\\\\?\\") == (extra == 1));
    }
}

TEST_CASE("quoted arguments come back whole through CommandLineToArgvW")
{
    // The texts include a trailing backslash and runs of backslashes; CommandLineToArgvW reads
    // backslashes before a quote specially, so these are where quoting can go wrong.
    for (const std::u16string_view text :
         {u"C:\\GAMES\\CASTLE.SMS", u"C:\\My Games\\Castle.sms", u"C:\\My Games\\",
          u"C:\\a\\\\b c\\\\", u"\\\\server\\share\\My Game.gg"})
    {
        CAPTURE(text);
        const std::wstring line = L"ZELVO " + Wide(platform::QuoteWindowsArgument(text)) + L" -joy";
        int count = 0;
        wchar_t **arguments = CommandLineToArgvW(line.c_str(), &count);
        REQUIRE(arguments);
        // Exactly three arguments prove the quoted text stayed a single argument and did not merge
        // with or split into its neighbours.
        REQUIRE(count == 3);
        CHECK(Utf16Of(arguments[1]) == text);
        CHECK(Utf16Of(arguments[2]) == u"-joy");
        LocalFree(arguments);
    }
}

TEST_CASE("a command line reaches the program verbatim, maximized, in the working folder")
{
    TestFolder folder;
    Recordings recordings;
    // The doubled space, the quoted pair of words and the trailing space show that the line is
    // passed unchanged, not rebuilt from its parsed words.
    const std::u16string line =
        u"\"" + Recordings::recorderPath() + u"\" C:\\GAMES\\CASTLE.SMS  -joy \"two words\" tail ";
    REQUIRE_FALSE(platform::StartCommand(line, folder.path()));
    REQUIRE(recordings.waitFor(1));
    const Recording started = recordings.all().front();
    CHECK(started.line == line);
    CHECK(started.arguments == std::vector<std::u16string>{Recordings::recorderPath(),
                                                           u"C:\\GAMES\\CASTLE.SMS", u"-joy",
                                                           u"two words", u"tail"});
    // The recorder reports the startup flags and show state it was given: the window is asked to
    // open maximized, with no other startup flags.
    CHECK(started.flags == STARTF_USESHOWWINDOW);
    CHECK(started.show == SW_SHOWMAXIMIZED);
    // Folder names are compared without case, since the path the child sees may differ in case
    // from the one passed.
    CHECK(Lower(started.workingFolder) == Lower(folder.path()));
}

TEST_CASE("a start that fails names the program and the system's reason")
{
    TestFolder folder;
    const auto failure = platform::StartCommand(u"No-Such-Program-4711.exe -joy", folder.path());
    REQUIRE(failure);
    // The program named in the failure is the first word of the line as written, not a path
    // Windows searched for.
    CHECK(failure->program == u"No-Such-Program-4711.exe");
    CHECK_FALSE(failure->reason.empty());
}

TEST_CASE("the options are text values under the user's key, every text exactly")
{
    // Reading a name that was never written must give no value; this shows that a save writes only
    // its own names.
    const std::array<std::u16string_view, 1> absent = {u"Absent"};
    for (const SettingsTextRow &row : SettingsTexts)
    {
        INFO(row.what);
        TestSettings settings;
        LauncherSettings written;
        // Greyed is the third state of the box; it is stored as the text 2, as the loop below
        // checks.
        written.useOther = CheckState::Greyed;
        written.otherCommand = row.command;
        written.emulatorArguments = row.emulatorArguments;
        REQUIRE_FALSE(settings.save(written));
        CHECK_FALSE(settings.store().read(u"Options", absent).front());

        // As another program reading the registry finds them: text values in the section's key.
        const std::wstring key = Wide(settings.location()) + L"\\Options";
        for (const auto &[name, expected] :
             {std::pair{L"AltCmdCheck", std::wstring(L"2")},
              std::pair{L"AltCmdText", Wide(row.command)},
              std::pair{L"OptionsText", Wide(row.emulatorArguments)}})
        {
            // 256 characters bound the texts this test can read back; a longer value would make
            // RegGetValueW fail with ERROR_MORE_DATA, so every row's texts must fit.
            wchar_t data[256] = {};
            DWORD type = 0, bytes = sizeof data;
            // RRF_RT_ANY accepts any kind of value, so the kind is checked on its own: every
            // option, the box state included, must be stored as REG_SZ.
            CHECK(RegGetValueW(HKEY_CURRENT_USER, key.c_str(), name, RRF_RT_ANY, &type, data,
                               &bytes) == ERROR_SUCCESS);
            CHECK(type == REG_SZ);
            CHECK(Utf16Of(data) == Utf16Of(expected));
        }
        const LauncherSettings read = settings.load();
        CHECK(read.otherCommand == row.command);
        CHECK(read.emulatorArguments == row.emulatorArguments);
    }
}

TEST_CASE("the program's folder is the folder of the running program")
{
    wchar_t path[MAX_PATH];
    GetModuleFileNameW(nullptr, path, MAX_PATH);
    const std::u16string folder = platform::AppFolder();
    // The module path must start with the folder followed by a backslash, which also shows that
    // AppFolder returns no trailing separator.
    CHECK(Utf16Of(path).substr(0, folder.size() + 1) == folder + u"\\");
    CHECK(folder.back() != u'\\');
}

namespace
{

std::u16string versionText(const std::vector<char> &info, const wchar_t *name)
{
    void *value = nullptr;
    UINT length = 0;
    const std::wstring key = std::wstring(L"\\StringFileInfo\\040904B0\\") + name;
    // The code page 040904B0 is the same as the translation checked below: language 0x0409 with
    // code page 1200 (0x04B0). A missing or empty entry gives a marker text rather than failing.
    if (!VerQueryValueW(info.data(), key.c_str(), &value, &length) || length == 0)
        return u"(absent)";
    // The length VerQueryValueW gives for a string counts its terminating null, which is dropped
    // here.
    return Utf16Of(std::wstring(static_cast<wchar_t *>(value), length - 1));
}

}  // namespace

TEST_CASE("the program file carries its version record and icon")
{
    wchar_t self[MAX_PATH];
    GetModuleFileNameW(nullptr, self, MAX_PATH);
    std::wstring probe(self);
    // The built program, copied beside this test.
    probe = probe.substr(0, probe.find_last_of(L'\\')) + L"\\Reravodidaroz.exe";

    DWORD handle = 0;
    // GetFileVersionInfoSizeW returns 0 when the file carries no version resource, so the REQUIRE
    // also proves the record exists.
    const DWORD size = GetFileVersionInfoSizeW(probe.c_str(), &handle);
    REQUIRE(size > 0);
    std::vector<char> info(size);
    REQUIRE(GetFileVersionInfoW(probe.c_str(), 0, size, info.data()));

    VS_FIXEDFILEINFO *fixed = nullptr;
    UINT length = 0;
    REQUIRE(VerQueryValueW(info.data(), L"\\", reinterpret_cast<void **>(&fixed), &length));
    // MAKELONG puts its second argument in the high word: 0x00010000 reads as major 1, minor 0,
    // and the low word of zeros as 0.0, i.e. version 1.0.0.0.
    CHECK(fixed->dwFileVersionMS == MAKELONG(0, 1));
    CHECK(fixed->dwFileVersionLS == 0);
    CHECK(fixed->dwProductVersionMS == MAKELONG(0, 1));
    CHECK(fixed->dwProductVersionLS == 0);

    WORD *translation = nullptr;
    REQUIRE(VerQueryValueW(info.data(), L"\\VarFileInfo\\Translation",
                           reinterpret_cast<void **>(&translation), &length));
    CHECK(length >= 4);
    // The translation array holds pairs of words, language then code page, so at least four bytes
    // are needed to read the first pair.
    CHECK(translation[0] == 0x0409);
    CHECK(translation[1] == 1200);

    CHECK(versionText(info, L"FileVersion") == u"1.00");
    CHECK(versionText(info, L"ProductVersion") == u"1.00");
    CHECK(versionText(info, L"ProductName") == u"Reravodidaroz");
    CHECK(versionText(info, L"InternalName") == u"Reravodidaroz");
    CHECK(versionText(info, L"OriginalFilename") == u"Reravodidaroz.exe");
    CHECK(versionText(info, L"CompanyName") == u"kovsoft");
    // The About box's line that names the maker.
    CHECK(versionText(info, L"LegalCopyright") == MakerLine);
    CHECK(versionText(info, L"Comments").find(MakerHomepage) != std::u16string::npos);

    // Loading as a data file maps the resources without running any of the program's code.
    HMODULE module = LoadLibraryExW(probe.c_str(), nullptr, LOAD_LIBRARY_AS_DATAFILE);
    REQUIRE(module);
    // The program's icon (group 1), the globe (group 2) and the manifest.
    CHECK(FindResourceW(module, MAKEINTRESOURCEW(1), MAKEINTRESOURCEW(14)) != nullptr);
    CHECK(FindResourceW(module, MAKEINTRESOURCEW(2), MAKEINTRESOURCEW(14)) != nullptr);
    HRSRC manifest = FindResourceW(module, MAKEINTRESOURCEW(1), MAKEINTRESOURCEW(24));
    REQUIRE(manifest);
    const std::string text(static_cast<const char *>(LockResource(LoadResource(module, manifest))),
                           SizeofResource(module, manifest));
    // The manifest must ask for the common controls of version 6 and per-monitor DPI awareness;
    // the text is searched rather than parsed.
    CHECK(text.find("Microsoft.Windows.Common-Controls") != std::string::npos);
    CHECK(text.find("PerMonitorV2") != std::string::npos);
    // Vista, 7, 8, 8.1, and 10 with 11.
    for (const char *system :
         {"e2011457-1546-43c5-a5fe-008deee3d3f0", "35138b9a-5d96-4fbd-8e2d-a2440225f93a",
          "4a2f28e3-53b9-4441-ba9c-d69d4a4a6e38", "1f676c76-80e1-4239-95bb-83d0f6d0da78",
          "8e0f7a12-bfb3-4fe8-b9a5-48fd50a15a9a"})
        CHECK(text.find(system) != std::string::npos);
    FreeLibrary(module);
}

namespace
{

// Puts a value of any kind straight into the options' key, as a script or regedit would.
void storeRaw(const TestSettings &settings, const wchar_t *name, DWORD type, const void *data,
              DWORD bytes)
{
    // The key is created if it is not there, since a fresh settings location may not have an
    // Options key yet.
    HKEY key = nullptr;
    REQUIRE(RegCreateKeyExW(HKEY_CURRENT_USER, (Wide(settings.location()) + L"\\Options").c_str(),
                            0, nullptr, 0, KEY_SET_VALUE, nullptr, &key, nullptr) == ERROR_SUCCESS);
    CHECK(RegSetValueExW(key, name, 0, type, static_cast<const BYTE *>(data), bytes) ==
          ERROR_SUCCESS);
    RegCloseKey(key);
}

}  // namespace

TEST_CASE("stored values of every kind: text, a number, and the rest as absent")
{
    const DWORD one = 1;
    const wchar_t expandable[] = L"%WINDIR%\\zelvo.exe /x";
    const wchar_t several[] = L"a\0b\0";
    const BYTE binary[] = {0x31, 0x00};
    struct Row
    {
        const char *what;
        DWORD type;
        const void *data;
        DWORD bytes;
        std::optional<std::u16string> read;
    };
    // A number reads as its decimal text, expandable text is returned without expanding the
    // variables, and multi-string, binary and untyped values read as absent.
    const Row rows[] = {
        {"a number", REG_DWORD, &one, sizeof one, u"1"},
        {"expandable text, unexpanded", REG_EXPAND_SZ, expandable, sizeof expandable,
         u"%WINDIR%\\zelvo.exe /x"},
        {"several texts", REG_MULTI_SZ, several, sizeof several, std::nullopt},
        {"binary", REG_BINARY, binary, sizeof binary, std::nullopt},
        {"no kind", REG_NONE, binary, sizeof binary, std::nullopt},
    };
    for (const Row &row : rows)
    {
        INFO(std::string(row.what));
        TestSettings settings;
        storeRaw(settings, L"OptionsText", row.type, row.data, row.bytes);
        CHECK(settings.value(u"OptionsText") == row.read);
    }

    // An administrator's DWORD 1 checks the box; another kind leaves a text its default.
    TestSettings settings;
    storeRaw(settings, L"AltCmdCheck", REG_DWORD, &one, sizeof one);
    // A binary value is treated as absent, so the command text falls back to its default while the
    // DWORD 1 still checks the box.
    storeRaw(settings, L"AltCmdText", REG_BINARY, binary, sizeof binary);
    const LauncherSettings read = settings.load();
    CHECK(read.useOther == CheckState::Checked);
    CHECK(read.otherCommand == u"Joywedge Zelvo /a");
}

TEST_CASE("a save that fails midway puts back each value as it was, of its own kind")
{
    TestSettings settings;
    const wchar_t expandable[] = L"%WINDIR%\\zelvo.exe";
    const DWORD one = 1;
    storeRaw(settings, L"OptionsText", REG_EXPAND_SZ, expandable, sizeof expandable);
    storeRaw(settings, L"AltCmdCheck", REG_DWORD, &one, sizeof one);
    // A value's name holds 16,383 characters at most: the last value cannot be written.
    const std::u16string tooLong(16384, u'n');
    const std::array<SettingValue, 4> values = {{{u"OptionsText", u"-new"},
                                                 {u"AltCmdCheck", u"0"},
                                                 {u"AltCmdText", u"New"},
                                                 {tooLong, u"x"}}};
    const auto failure = settings.store().write(u"Options", values);
    REQUIRE(failure);
    // The failure names the key as a full registry path starting with HKEY_CURRENT_USER.
    CHECK(failure->where == u"HKEY_CURRENT_USER\\" + settings.location() + u"\\Options");
    CHECK(failure->reason == platform::WindowsErrorText(ERROR_INVALID_PARAMETER));

    HKEY key = nullptr;
    REQUIRE(RegOpenKeyExW(HKEY_CURRENT_USER, (Wide(settings.location()) + L"\\Options").c_str(), 0,
                          KEY_QUERY_VALUE, &key) == ERROR_SUCCESS);
    // kindOf returns the stored value type, or DWORD(-1) when the value does not exist.
    const auto kindOf = [key](const wchar_t *name)
    {
        DWORD type = REG_NONE;
        const LSTATUS status = RegQueryValueExW(key, name, nullptr, &type, nullptr, nullptr);
        return status == ERROR_SUCCESS ? type : DWORD(-1);
    };
    // After undoing, the two old values are back with their original kinds, expandable text and
    // DWORD, and AltCmdText, which was absent before, is absent again.
    CHECK(kindOf(L"OptionsText") == REG_EXPAND_SZ);
    CHECK(kindOf(L"AltCmdCheck") == REG_DWORD);
    CHECK(kindOf(L"AltCmdText") == DWORD(-1));
    RegCloseKey(key);
    CHECK(settings.value(u"OptionsText") == u"%WINDIR%\\zelvo.exe");
    CHECK(settings.value(u"AltCmdCheck") == u"1");
}

TEST_CASE("a stored value over 1 MiB is not read, and a save replaces it")
{
    constexpr DWORD Limit = 1024 * 1024;
    // Limit bytes is the largest value read; Limit + 2 is one wide character more.
    for (const DWORD bytes : {Limit, Limit + 2})
    {
        CAPTURE(bytes);
        TestSettings settings;
        // A text of that many bytes, its ending zero among them.
        std::wstring text(bytes / sizeof(wchar_t) - 1, L'x');
        storeRaw(settings, L"OptionsText", REG_SZ, text.c_str(), bytes);
        const auto read = settings.value(u"OptionsText");
        CHECK(read.has_value() == (bytes == Limit));
        // When the value is too big to read, loading falls back to the default arguments -joy.
        CHECK(settings.load().emulatorArguments == (bytes == Limit ? Utf16Of(text) : u"-joy"));
        // Even over a value too big to read, saving must succeed and replace it with the whole new
        // set.
        REQUIRE_FALSE(settings.save(OptionsSet(u'A')));
        CHECK(WholeSetOf(settings.load()) == u'A');
    }
}

TEST_CASE("the values read at start are bounded as a whole: the one past the limit is absent")
{
    constexpr DWORD Limit = 1024 * 1024;
    // Two values that fill the limit between them, then one character more.
    for (const DWORD more : {DWORD(0), DWORD(sizeof(wchar_t))})
    {
        CAPTURE(more);
        TestSettings settings;
        // Each stored value is its characters plus a terminating zero: the first takes 524,288
        // bytes, the second 524,288 or 524,290, so together they total exactly Limit or Limit + 2.
        const std::wstring first(Limit / 2 / sizeof(wchar_t) - 1, L'a');
        const std::wstring second((Limit / 2 + more) / sizeof(wchar_t) - 1, L'b');
        storeRaw(settings, L"AltCmdText", REG_SZ, first.c_str(), Limit / 2);
        storeRaw(settings, L"OptionsText", REG_SZ, second.c_str(), Limit / 2 + more);
        const std::array<std::u16string_view, 2> keys = {u"AltCmdText", u"OptionsText"};
        const auto read = settings.store().read(u"Options", keys);
        // Values are read in order against one shared budget, so the first always fits and only
        // the second can go past the limit.
        CHECK(read[0] == Utf16Of(first));
        CHECK(read[1].has_value() == (more == 0));
    }
}

TEST_CASE("a save the next start would not read whole is refused, and the old values stay")
{
    constexpr std::size_t Limit = 1024 * 1024;
    // Two values that fill the limit between them with their ending zeros, then one character
    // more.
    for (const std::size_t more : {std::size_t(0), std::size_t(1)})
    {
        CAPTURE(more);
        TestSettings settings;
        REQUIRE_FALSE(settings.save(OptionsSet(u'A')));
        // Each text plus its zero is Limit / 4 characters, which is Limit / 2 bytes; with more = 1
        // the second text gains one character, so the two total 1,048,578 bytes, the number the
        // reason states.
        const std::u16string first(Limit / 4 - 1, u'a');
        const std::u16string second(Limit / 4 - 1 + more, u'b');
        const std::array<SettingValue, 2> values = {
            {{u"AltCmdText", first}, {u"OptionsText", second}}};
        const auto failure = settings.store().write(u"Options", values);
        const std::array<std::u16string_view, 2> keys = {u"AltCmdText", u"OptionsText"};
        const auto read = settings.store().read(u"Options", keys);
        if (more == 0)
        {
            CHECK_FALSE(failure);
            CHECK(read[0] == first);
            CHECK(read[1] == second);
            continue;
        }
        REQUIRE(failure);
        CHECK(failure->reason ==
              u"with the new options they would hold 1048578 bytes, more than "
              u"the options may (1 MiB), so they were left as they are");
        // A refused save changes nothing: the earlier set A is still what loads.
        CHECK(WholeSetOf(settings.load()) == u'A');
    }
}

TEST_CASE("the name of the options' lock taken by something else is said, no holder blamed")
{
    TestSettings settings;
    REQUIRE_FALSE(settings.save(OptionsSet(u'A')));
    // The lock's name is built here as the saver builds it, from the settings location and the
    // section.
    std::wstring name =
        L"Local\\Reravodidaroz settings " + Wide(settings.location()) + L"\\Options";
    // Starting at index 6 keeps the backslash after Local, which marks the namespace, and turns
    // every later backslash into a slash, since kernel object names may hold no other backslash.
    std::replace(name.begin() + 6, name.end(), L'\\', L'/');
    // An event under the mutex's name makes creating the mutex fail, because the name already
    // belongs to an object of another type.
    const HANDLE squatter = CreateEventW(nullptr, TRUE, FALSE, name.c_str());
    REQUIRE(squatter);
    const auto failure = settings.save(OptionsSet(u'B'));
    CloseHandle(squatter);
    REQUIRE(failure);
    CHECK(failure->reason == u"another program has taken the name of their lock (" + Utf16Of(name) +
                                 u") for something else");
    // The failed save leaves set A in place.
    CHECK(WholeSetOf(settings.load()) == u'A');
    // Once the name is free again, saves go through.
    CHECK_FALSE(settings.save(OptionsSet(u'B')));
}

TEST_CASE("two launchers saving at once never leave a mixed set")
{
    TestSettings settings;
    REQUIRE_FALSE(settings.save(OptionsSet(u'A')));
    wchar_t self[MAX_PATH];
    GetModuleFileNameW(nullptr, self, MAX_PATH);
    std::wstring saver(self);
    saver = saver.substr(0, saver.find_last_of(L'\\')) + L"\\settings_saver.exe";

    std::vector<PROCESS_INFORMATION> savers;
    for (const wchar_t *tag : {L"A", L"B"})
    {
        // Each saver gets the settings location and the tag of the set it writes, so two processes
        // write different whole sets to the same key at the same time.
        std::wstring line =
            L"\"" + saver + L"\" \"" + Wide(settings.location()) + L"\" " + tag + L" 150";
        STARTUPINFOW startup = {};
        startup.cb = sizeof startup;
        PROCESS_INFORMATION process = {};
        REQUIRE(CreateProcessW(nullptr, line.data(), nullptr, nullptr, FALSE, 0, nullptr, nullptr,
                               &startup, &process));
        CloseHandle(process.hThread);
        savers.push_back(process);
    }
    // Reads run in a loop for as long as either saver is alive; WholeSetOf returns 0 for a load
    // that is not one whole set, and each such read counts as mixed.
    int looks = 0;
    int mixed = 0;
    auto running = [&savers]
    {
        return std::any_of(savers.begin(), savers.end(),
                           [](const PROCESS_INFORMATION &process)
                           { return WaitForSingleObject(process.hProcess, 0) == WAIT_TIMEOUT; });
    };
    while (running())
    {
        ++looks;
        mixed += WholeSetOf(settings.load()) == 0;
    }
    for (const PROCESS_INFORMATION &process : savers)
    {
        DWORD code = 99;
        // 99 stays if GetExitCodeProcess fails, so the check cannot pass by accident; each saver
        // must have ended with 0.
        GetExitCodeProcess(process.hProcess, &code);
        CHECK(code == 0);
        CloseHandle(process.hProcess);
    }
    MESSAGE(looks << " reads while both saved");
    CHECK(mixed == 0);
    // After both saves, what loads must be one whole set, A or B, whichever finished last.
    CHECK(WholeSetOf(settings.load()) != 0);
}

namespace
{

// Holds the options' lock from a thread of its own, as another program may: the named mutex of
// the options' key, which any program can open.
class LockHolder
{
public:
    // keepHolding: until the holder is destroyed; otherwise the thread ends holding it, and
    // Windows gives the lock up as abandoned.
    LockHolder(const std::u16string &location, bool keepHolding)
        : keepHolding_(keepHolding),
          held_(CreateEventW(nullptr, TRUE, FALSE, nullptr)),
          release_(CreateEventW(nullptr, TRUE, FALSE, nullptr))
    {
        // The same name as the saver's lock, built the same way, so this holder blocks the saver's
        // own mutex.
        name_ = L"Local\\Reravodidaroz settings " + Wide(location) + L"\\Options";
        std::replace(name_.begin() + 6, name_.end(), L'\\', L'/');
        thread_ = CreateThread(nullptr, 0, &LockHolder::hold, this, 0, nullptr);
        // The constructor waits until the thread owns the mutex, so the test never races its own
        // holder.
        WaitForSingleObject(held_, INFINITE);
    }
    ~LockHolder()
    {
        // Releasing and joining the thread before closing handles makes sure the mutex is given up
        // while its handle is still open.
        SetEvent(release_);
        WaitForSingleObject(thread_, INFINITE);
        for (HANDLE handle : {thread_, held_, release_, mutex_})
            if (handle)
                CloseHandle(handle);
    }
    LockHolder(const LockHolder &) = delete;
    LockHolder &operator=(const LockHolder &) = delete;

private:
    static DWORD WINAPI hold(void *self)
    {
        auto *holder = static_cast<LockHolder *>(self);
        // Creating with initial ownership makes this thread the holder; the mutex belongs to the
        // thread, so only this thread can release it.
        holder->mutex_ = CreateMutexW(nullptr, TRUE, holder->name_.c_str());
        SetEvent(holder->held_);
        // When not keeping, the thread returns still owning the mutex; the open handle keeps the
        // object alive, and the next waiter gets it as abandoned.
        if (holder->keepHolding_)
        {
            WaitForSingleObject(holder->release_, INFINITE);
            ReleaseMutex(holder->mutex_);
        }
        return 0;
    }

    bool keepHolding_;
    std::wstring name_;
    HANDLE held_;
    HANDLE release_;
    HANDLE thread_ = nullptr;
    HANDLE mutex_ = nullptr;
};

}  // namespace

TEST_CASE("a lock another program keeps costs a second at most: read anyway, not saved")
{
    TestSettings settings;
    REQUIRE_FALSE(settings.save(OptionsSet(u'A')));
    LockHolder holder(settings.location(), true);

    // GetTickCount measures milliseconds; both the read and the save are timed separately while
    // the lock stays held.
    DWORD start = GetTickCount();
    // Loading waits a bounded time for the lock, then reads without it.
    CHECK(WholeSetOf(settings.load()) == u'A');
    const DWORD reading = GetTickCount() - start;
    start = GetTickCount();
    const auto failure = settings.save(OptionsSet(u'B'));
    const DWORD saving = GetTickCount() - start;
    MESSAGE("read in " << reading << " ms, save given up after " << saving << " ms");
    // About a second: never the ten the window once froze for.
    CHECK(reading < 3000);
    CHECK(saving < 3000);
    REQUIRE(failure);
    CHECK(failure->where == u"HKEY_CURRENT_USER\\" + settings.location() + u"\\Options");
    // The failure reason says only that the lock is held, naming no program, since which one holds
    // it is not known.
    CHECK(failure->reason == u"another program holds their lock");
    CHECK(WholeSetOf(settings.load()) == u'A');
}

TEST_CASE("a lock whose holder ended without giving it up is taken over")
{
    TestSettings settings;
    REQUIRE_FALSE(settings.save(OptionsSet(u'A')));
    LockHolder holder(settings.location(), false);
    // The save succeeds by taking over the abandoned lock, and set B is then what loads.
    CHECK_FALSE(settings.save(OptionsSet(u'B')));
    CHECK(WholeSetOf(settings.load()) == u'B');
}

TEST_CASE("a file that is no program is reported by its name, never by a placeholder")
{
    TestFolder folder;
    REQUIRE(MakeFile(folder.filePath(u"ZELVO.EXE"), FILE_ATTRIBUTE_NORMAL));
    const auto failure = platform::StartCommand(u"ZELVO C:\\GAMES\\CASTLE.SMS -joy", folder.path());
    REQUIRE(failure);
    CHECK(failure->program == u"ZELVO");
    // Windows' message for a file that is not a valid program holds a %1 insert; the reason must
    // have it filled with the program's name.
    CHECK(failure->reason.find(u"%1") == std::u16string::npos);
    CHECK(failure->reason.find(u"ZELVO") != std::u16string::npos);
    MESSAGE("reason: " << test_support::Printable(failure->reason));
}

namespace
{

// State shared by every test that starts through recordCreation: each test must set
// createProcessAnswer before its call and read lastCreation right after, since every call
// overwrites it.
platform::ProcessCreation lastCreation;
DWORD createProcessAnswer = 0;

// The creation function handed to StartCommandThrough: it keeps what it was asked to create and
// answers with createProcessAnswer as an error code, 0 meaning success.
DWORD recordCreation(const platform::ProcessCreation &creation)
{
    lastCreation = creation;
    return createProcessAnswer;
}

}  // namespace

TEST_CASE("a program beside the images is started by its path there, any other by Windows' search")
{
    TestFolder folder;
    REQUIRE(MakeFile(folder.filePath(u"ZELVO.EXE"), FILE_ATTRIBUTE_NORMAL));
    REQUIRE(MakeFile(folder.filePath(u"Tool.com"), FILE_ATTRIBUTE_NORMAL));
    REQUIRE(folder.addFolder(u"Folder.exe"));
    REQUIRE(folder.addFolder(u"sub"));
    REQUIRE(MakeFile(folder.filePath(u"sub\\ZELVO.EXE"), FILE_ATTRIBUTE_NORMAL));
    struct Row
    {
        std::u16string line;
        std::u16string workingFolder;
        std::u16string application;  // empty: none, Windows searches
    };
    // The first row expects the folder's path with .exe appended to the word as written, and
    // compares it exactly. Tool.com is found by its own extension; cmd is not in the folder;
    // Folder.exe is a folder; a word holding a separator, and any word when no working folder is
    // given, are left to Windows' search.
    const Row rows[] = {
        {u"ZELVO -joy", folder.path(), folder.filePath(u"ZELVO.exe")},
        {u"ZELVO.EXE -joy", folder.path(), folder.filePath(u"ZELVO.EXE")},
        {u"Tool.com -joy", folder.path(), folder.filePath(u"Tool.com")},
        {u"cmd /c exit", folder.path(), u""},
        {u"Folder -joy", folder.path(), u""},
        {u"sub\\ZELVO -joy", folder.path(), u""},
        {u"ZELVO -joy", u"", u""},
    };
    createProcessAnswer = 0;
    for (const Row &row : rows)
    {
        CAPTURE(row.line);
        // The line given to the creation function is the line as written: only the application
        // name is added.
        CHECK_FALSE(platform::StartCommandThrough(&recordCreation, row.line, row.workingFolder));
        CHECK(Utf16Of(lastCreation.application) == row.application);
        CHECK(lastCreation.commandLine == Wide(row.line));
    }
}

TEST_CASE("from a folder deeper than MAX_PATH no path over 259 characters reaches CreateProcessW")
{
    TestFolder folder;
    const std::u16string deep = MakeDeepFolder(folder.path(), 300);
    REQUIRE_FALSE(deep.empty());
    // The folder lists too, however deep it is.
    REQUIRE(MakeFile(u"\\\\?\\" + deep + u"\\Racer.gg", FILE_ATTRIBUTE_NORMAL));
    std::vector<std::u16string> names;
    CHECK_FALSE(platform::ListFiles(deep, ImageExtensions, names));
    CHECK(names == std::vector<std::u16string>{u"Racer.gg"});

    REQUIRE(CopyFileW(Wide(Recordings::recorderPath()).c_str(),
                      (L"\\\\?\\" + Wide(deep) + L"\\ZELVO.EXE").c_str(), FALSE));
    REQUIRE(MakeFile(u"\\\\?\\" + deep + u"\\Castle Game.sms", FILE_ATTRIBUTE_NORMAL));

    const auto image = platform::ShortFormOf(deep + u"\\Castle Game.sms");
    REQUIRE(image);
    // The short form of the image path goes into the line so the emulator gets a path it can open.
    const std::u16string line = u"ZELVO " + platform::AsCommandArgument(*image) + u" -joy";
    createProcessAnswer = 0;
    // Both calls ask for the same creation, so lastCreation after the second also shows what the
    // first, successful one asked for.
    const auto started = platform::StartCommandThrough(&recordCreation, line, deep);
    createProcessAnswer = ERROR_FILE_NOT_FOUND;
    const auto failed = platform::StartCommandThrough(&recordCreation, line, deep);

    CHECK_FALSE(started);
    CHECK(lastCreation.commandLine == Wide(line));
    // Both the working folder and the application must be short forms within 259 characters, yet
    // still lead to the deep files.
    CHECK(lastCreation.folder.size() <= 259);
    CHECK(lastCreation.application.size() <= 259);
    CHECK(SameFile(Utf16Of(lastCreation.folder) + u"\\ZELVO.EXE",
                   u"\\\\?\\" + deep + u"\\ZELVO.EXE"));
    CHECK(SameFile(Utf16Of(lastCreation.application), u"\\\\?\\" + deep + u"\\ZELVO.EXE"));
    int count = 0;
    wchar_t **arguments = CommandLineToArgvW(lastCreation.commandLine.c_str(), &count);
    REQUIRE(count == 3);
    CHECK(wcslen(arguments[1]) <= 259);
    CHECK(SameFile(Utf16Of(arguments[1]), u"\\\\?\\" + deep + u"\\Castle Game.sms"));
    LocalFree(arguments);

    REQUIRE(failed);
    // When Windows fails from a deep folder, the reason names the long folder and its length
    // rather than Windows' own error.
    CHECK(failed->reason == u"the path of its folder is too long for Windows (" +
                                Utf16Of(std::to_wstring(deep.size())) + u" characters): " + deep);

    // So deep that even the short form is too long: Windows is not asked at all.
    const std::u16string deeper = MakeDeepFolder(deep, 900);
    REQUIRE_FALSE(deeper.empty());
    const auto shortForm = platform::ShortFormOf(deeper);
    REQUIRE(shortForm);
    REQUIRE(shortForm->size() > 259);
    // Clearing lastCreation lets the empty command line below prove that the creation function was
    // never called.
    lastCreation = {};
    const auto refused = platform::StartCommandThrough(&recordCreation, u"cmd /c exit", deeper);
    REQUIRE(refused);
    CHECK(refused->program == u"cmd");
    CHECK(refused->reason == u"the path of its folder is too long for Windows (" +
                                 Utf16Of(std::to_wstring(deeper.size())) + u" characters): " +
                                 deeper);
    CHECK(lastCreation.commandLine.empty());
}

TEST_CASE("a command line longer than Windows takes is refused before Windows is asked")
{
    // 32,767 characters with the terminating null: the longest line CreateProcessW takes.
    TestFolder folder;
    Recordings recordings;
    REQUIRE(Recordings::install(folder.path(), u"ZELVO"));
    const std::u16string head = u"ZELVO ";
    // Six characters of head plus 32,760 x's make a line of 32,766 characters, the most Windows
    // takes before its terminating null.
    const std::u16string atLimit = head + std::u16string(32766 - head.size(), u'x');
    CHECK_FALSE(platform::StartCommand(atLimit, folder.path()));
    REQUIRE(recordings.waitFor(1));
    // The recorded line must hold at least the 32,760 x's, so the whole line reached the program.
    CHECK(recordings.all().front().line.size() >= 32766 - head.size());

    lastCreation = {};
    createProcessAnswer = 0;
    const auto refused =
        platform::StartCommandThrough(&recordCreation, atLimit + u"x", folder.path());
    REQUIRE(refused);
    CHECK(refused->program == u"ZELVO");
    CHECK(refused->reason ==
          u"the command line is too long for Windows (32767 characters, "
          u"where Windows takes 32766 at most)");
    CHECK(lastCreation.commandLine.empty());
}
