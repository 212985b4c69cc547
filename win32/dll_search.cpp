#include "win32/dll_search.h"

#include <windows.h>

namespace
{

// LOAD_LIBRARY_SEARCH_SYSTEM32, for the headers of Windows XP, which do not name it.
constexpr DWORD SearchSystemFolder = 0x800;

template <typename Function>
Function kernelFunction(const char *name)
{
    return reinterpret_cast<Function>(
        reinterpret_cast<void *>(GetProcAddress(GetModuleHandleW(L"kernel32.dll"), name)));
}

}  // namespace

void LoadDllsFromSystemFolderOnly()
{
    // Windows 8 and later, and 7 with KB2533623: the system folder alone, for every load.
    using SetDefaultDllDirectoriesFn = BOOL(WINAPI *)(DWORD);
    if (const auto setDefault =
            kernelFunction<SetDefaultDllDirectoriesFn>("SetDefaultDllDirectories"))
        setDefault(SearchSystemFolder);
    // XP SP1 and later: the current folder taken out of the search. Looked up too, as the
    // headers of the oldest Windows the program supports do not declare it.
    using SetDllDirectoryFn = BOOL(WINAPI *)(LPCWSTR);
    if (const auto setDirectory = kernelFunction<SetDllDirectoryFn>("SetDllDirectoryW"))
        setDirectory(L"");
}
