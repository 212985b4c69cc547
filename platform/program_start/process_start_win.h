#pragma once

// What the Windows process start hands to CreateProcessW, so tests can see it where a real start
// cannot be made (wine cannot start a program from a folder deeper than MAX_PATH).

#include <windows.h>

#include <string>

namespace platform
{

struct ProcessCreation
{
    std::wstring application;  // empty: the system searches for the command line's program
    std::wstring commandLine;
    std::wstring folder;
};

// Stands in for CreateProcessW: returns 0 when the process started, else the system's error.
using CreateProcessFn = DWORD (*)(const ProcessCreation &creation);

// From now on processes are created by create instead; nullptr: by CreateProcessW again.
void SetCreateProcessForTests(CreateProcessFn create);

}  // namespace platform
