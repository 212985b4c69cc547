#pragma once

#include <optional>
#include <span>
#include <string>
#include <string_view>

#include "system/system_types.h"

namespace platform
{

// Starts commandLine as a new process, maximized where the desktop allows it, and does not wait
// for it. No shell is involved: the first word names the program, looked for in workingFolder
// first and then on the search path; the process starts in workingFolder. The command line
// names a program (ProgramOf gives one): the caller has seen to that. notice: what a
// LaunchNotice gave for the program's environment (none on Windows).
std::optional<StartFailure> StartCommand(std::u16string_view commandLine,
                                         std::u16string_view workingFolder,
                                         std::span<const std::string> notice = {});

}  // namespace platform
