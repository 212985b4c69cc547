#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>

namespace platform
{

// Hands target (a file, a web address or a mail link) to the desktop's associated program, with
// workingFolder as its working folder; owner is the window asking (a window handle on Windows).
// What the desktop then does, a missing file included, is for the desktop to report. Returns
// the reason when the desktop could not be asked at all. notice: what a LaunchNotice gave for
// the opener's environment (none on Windows).
std::optional<std::u16string> ShellOpen(std::uintptr_t owner, std::u16string_view target,
                                        std::u16string_view workingFolder,
                                        std::span<const std::string> notice = {});

}  // namespace platform
