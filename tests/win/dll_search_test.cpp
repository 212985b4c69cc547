// Where the program's DLLs come from, in a process of its own: the restriction cannot be taken
// back, and no other test may run under it.
#include <windows.h>

#include "app_info.h"
#include "platform/program_start/process_start.h"
#include "platform/shell_open.h"
#include "platform/win_text.h"
#include "support/doctest_text.h"
#include "support/recordings.h"
#include "support/test_folder.h"
#include "win32/dll_search.h"

using platform::Wide;

namespace
{

// Beside this program, as a DLL from an archive lies beside the launcher.
const wchar_t *const Probe = L"planted_probe.dll";

bool loadsByBareName()
{
    HMODULE probe = LoadLibraryW(Probe);
    if (!probe)
        return false;
    FreeLibrary(probe);
    return true;
}

std::wstring dllDirectory()
{
    using GetDllDirectoryFn = DWORD(WINAPI *)(DWORD, LPWSTR);
    const auto getDirectory = reinterpret_cast<GetDllDirectoryFn>(reinterpret_cast<void *>(
        GetProcAddress(GetModuleHandleW(L"kernel32.dll"), "GetDllDirectoryW")));
    REQUIRE(bool(getDirectory));
    wchar_t text[MAX_PATH + 1] = L"unset";
    const DWORD length = getDirectory(MAX_PATH + 1, text);
    return std::wstring(text, length);
}

}  // namespace

TEST_CASE("once the program has started, a DLL beside it is not loaded by its name")
{
    // Without the start-up step the probe loads from the program's folder: the check below can
    // fail.
    REQUIRE(loadsByBareName());
    REQUIRE(GetModuleHandleW(Probe) == nullptr);

    LoadDllsFromSystemFolderOnly();

    CHECK_FALSE(loadsByBareName());
    CHECK(GetModuleHandleW(Probe) == nullptr);
    // The current folder is out of the search too.
    CHECK(dllDirectory().empty());
    // Windows' own DLLs still load.
    HMODULE version = LoadLibraryW(L"version.dll");
    CHECK(version != nullptr);
    if (version)
        FreeLibrary(version);
}

TEST_CASE("under the restriction the emulator is still found beside the launcher, and links open")
{
    LoadDllsFromSystemFolderOnly();
    TestFolder folder;
    Recordings recordings;
    REQUIRE(Recordings::install(folder.path(), u"ZELVO"));
    CHECK_FALSE(platform::StartCommand(u"ZELVO C:\\GAMES\\CASTLE.SMS -joy", folder.path()));
    REQUIRE(recordings.waitFor(1));
    CHECK(recordings.all().front().arguments.back() == u"-joy");

    // Outside wine this would change the user's own file associations.
    if (!recordings.recordShellOpens())
        return;
    const std::u16string mail =
        u"mailto:" + std::u16string(MakerEmail) + u"?Subject=Reravodidaroz program";
    CHECK_FALSE(platform::ShellOpen(0, mail, folder.path()));
    REQUIRE(recordings.waitFor(2));
    CHECK(recordings.all().back().arguments.back() == mail);
}
