#pragma once

// The Windows calls the launcher needs, in plain C++ over Win32 so that they build and are tested
// without Qt. Texts for the ANSI calls are in the system's ANSI code page; the caller converts.

#include <functional>
#include <optional>
#include <string>

namespace win32
{

// Calls onName with the name of every file in folder that is not a folder, hidden or a system
// file. Returns false when the folder cannot be listed.
bool ListVisibleFiles(const std::wstring &folder,
                      const std::function<void(const std::wstring &)> &onName);

// The short (8.3) form of an existing path, through GetShortPathNameA with a buffer of
// bufferChars characters. None when the path does not exist, or when its short form does not
// fit the buffer (the call then gives the length it would need, which is no success).
std::optional<std::string> ShortPathA(const std::string &ansiPath, unsigned long bufferChars = 256);

// Starts commandLine exactly as given, its main window maximized, in workingFolder, and does not
// wait for it. On failure returns false and sets error to the system's reason.
bool StartMaximized(const std::wstring &commandLine, const std::wstring &workingFolder,
                    std::wstring *error);

// ShellExecuteA(owner, "Open", target, "", folder, SW_SHOWNORMAL); the shell reports its own
// failures.
void ShellOpenA(void *owner, const std::string &target, const std::string &folder);

// The system's text for an error code from GetLastError.
std::wstring ErrorText(unsigned long code);

}  // namespace win32
