#include "platform/program_start/process_start.h"

#include <vector>

#include "platform/program_start/command_line.h"
#include "platform/program_start/process_start_win.h"
#include "platform/win_path.h"
#include "platform/win_text.h"

namespace platform
{
namespace
{

DWORD createProcess(const ProcessCreation &creation)
{
    STARTUPINFOW startup = {};
    startup.cb = sizeof startup;
    startup.dwFlags = STARTF_USESHOWWINDOW;
    startup.wShowWindow = SW_SHOWMAXIMIZED;
    PROCESS_INFORMATION process = {};
    // CreateProcessW may write into the line.
    std::vector<wchar_t> line(creation.commandLine.begin(), creation.commandLine.end());
    line.push_back(L'\0');
    if (!CreateProcessW(creation.application.empty() ? nullptr : creation.application.c_str(),
                        line.data(), nullptr, nullptr, FALSE, 0, nullptr,
                        creation.folder.empty() ? nullptr : creation.folder.c_str(), &startup,
                        &process))
        return GetLastError();
    CloseHandle(process.hThread);
    CloseHandle(process.hProcess);
    return 0;
}

// The program as Windows finds it in folder: the name as it stands where it has an extension,
// else with ".exe". Empty when it is not there, or names a path of its own.
std::wstring programIn(const std::wstring &folder, const std::wstring &program)
{
    if (folder.empty() || program.find_first_of(L"\\/:") != std::wstring::npos)
        return {};
    std::wstring candidate = folder + L"\\" + program;
    if (program.find(L'.') == std::wstring::npos)
        candidate += L".exe";
    const DWORD attributes = GetFileAttributesW(ExtendedPath(candidate).c_str());
    if (attributes == INVALID_FILE_ATTRIBUTES || (attributes & FILE_ATTRIBUTE_DIRECTORY))
        return {};
    return candidate;
}

// path as CreateProcessW takes it: as it stands, or its short form where it is too long; empty
// when even that is too long.
std::wstring plainPath(const std::wstring &path)
{
    if (path.size() <= LongestPlainPath)
        return path;
    const std::wstring shortPath = ShortWindowsPath(path);
    return shortPath.size() <= LongestPlainPath ? shortPath : std::wstring();
}

// The longest command line CreateProcessW takes: 32,767 characters with its terminating null.
constexpr std::size_t LongestCommandLine = 32767 - 1;

std::u16string tooLong(std::u16string_view folder)
{
    return u"the path of its folder is too long for Windows (" +
           Utf16Of(std::to_wstring(folder.size())) + u" characters): " + std::u16string(folder);
}

}  // namespace

std::optional<StartFailure> StartCommand(std::u16string_view commandLine,
                                         std::u16string_view workingFolder,
                                         std::span<const std::string>)
{
    return StartCommandThrough(&createProcess, commandLine, workingFolder);
}

std::optional<StartFailure> StartCommandThrough(CreateProcessFn create,
                                                std::u16string_view commandLine,
                                                std::u16string_view workingFolder)
{
    const std::u16string program = WindowsProgramOf(commandLine);
    // Said here, before Windows is asked: wine takes far longer lines, Windows refuses them.
    if (commandLine.size() > LongestCommandLine)
        return StartFailure{program, u"the command line is too long for Windows (" +
                                         Utf16Of(std::to_wstring(commandLine.size())) +
                                         u" characters, where Windows takes " +
                                         Utf16Of(std::to_wstring(LongestCommandLine)) +
                                         u" at most)"};

    // The line goes over as it stands, the process maximized and in the working folder.
    ProcessCreation creation;
    creation.commandLine = Wide(commandLine);
    const std::wstring folder = Wide(workingFolder);
    if (!folder.empty())
    {
        creation.folder = plainPath(folder);
        if (creation.folder.empty())
            return StartFailure{program, tooLong(workingFolder)};
    }
    // Windows looks for the program beside the launcher first, its working folder; looked for
    // there by the launcher itself, it is started by a path of its own, which a folder too deep
    // for Windows' own search cannot stop. Elsewhere the system's search finds it.
    const std::wstring beside = programIn(folder, Wide(program));
    if (!beside.empty())
    {
        creation.application = plainPath(beside);
        if (creation.application.empty())
            return StartFailure{program, tooLong(workingFolder)};
    }
    const DWORD error = create(creation);
    if (error == 0)
        return std::nullopt;
    if (folder.size() > LongestPlainPath && !beside.empty())
        return StartFailure{program, tooLong(workingFolder)};
    return StartFailure{program, WindowsErrorText(error, program)};
}

}  // namespace platform
