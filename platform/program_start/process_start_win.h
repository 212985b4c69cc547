#pragma once

// What the Windows process start hands to CreateProcessW, so that tests can see it where a real
// start cannot be made (wine cannot start a program from a folder deeper than MAX_PATH).

#include <windows.h>

#include <optional>
#include <string>
#include <string_view>

#include "platform/program_start/process_start.h"

namespace platform
{

struct ProcessCreation
{
    std::wstring application;  // empty: the system searches for the command line's program
    std::wstring commandLine;
    std::wstring folder;
};

// Makes the process as CreateProcessW would: returns 0 when it started, else the system's error.
using CreateProcessFn = DWORD (*)(const ProcessCreation &creation);

// StartCommand, with create making the process.
std::optional<StartFailure> StartCommandThrough(CreateProcessFn create,
                                                std::u16string_view commandLine,
                                                std::u16string_view workingFolder);

}  // namespace platform
