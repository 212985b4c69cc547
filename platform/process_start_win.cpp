#include "platform/process_start.h"

#include <vector>

#include "platform/command_line.h"
#include "platform/win_text.h"

namespace platform
{

std::optional<StartFailure> StartCommand(std::u16string_view commandLine,
                                         std::u16string_view workingFolder)
{
    const std::u16string program = WindowsProgramOf(commandLine);
    if (program.empty())
        return StartFailure{{}, u"the command is empty"};

    STARTUPINFOW startup = {};
    startup.cb = sizeof startup;
    startup.dwFlags = STARTF_USESHOWWINDOW;
    startup.wShowWindow = SW_SHOWMAXIMIZED;
    PROCESS_INFORMATION process = {};
    // The line goes over as it stands; the system looks for the program beside the launcher
    // first, then along the search path. CreateProcessW may write into the line.
    std::vector<wchar_t> line(commandLine.begin(), commandLine.end());
    line.push_back(L'\0');
    const std::wstring folder = Wide(workingFolder);
    if (!CreateProcessW(nullptr, line.data(), nullptr, nullptr, FALSE, 0, nullptr,
                        folder.empty() ? nullptr : folder.c_str(), &startup, &process))
        return StartFailure{program, WindowsErrorText(GetLastError())};
    CloseHandle(process.hThread);
    CloseHandle(process.hProcess);
    return std::nullopt;
}

}  // namespace platform
