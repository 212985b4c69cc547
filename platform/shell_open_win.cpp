#include "platform/shell_open.h"

// windows.h must come before the other Windows headers.
#include <windows.h>

#include <shellapi.h>

#include "platform/win_text.h"

namespace platform
{

std::optional<std::u16string> ShellOpen(std::uintptr_t owner, std::u16string_view target,
                                        std::u16string_view workingFolder,
                                        std::span<const std::string>)
{
    // The shell shows its own message for a missing file or association. The wide call keeps
    // names and addresses outside the system's code page intact.
    ShellExecuteW(reinterpret_cast<HWND>(owner), L"Open", Wide(target).c_str(), L"",
                  Wide(workingFolder).c_str(), SW_SHOWNORMAL);
    return std::nullopt;
}

}  // namespace platform
