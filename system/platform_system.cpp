/*
 * Forwards each of System's calls to its adapter in platform/, holding only the settings store and
 * an optional launch notice. The two calls that start something, startCommand and shellOpen, go
 * through noticed. noticed asks the notice for entries before the start and tells it of a failure
 * afterwards, so fail only ever follows a begin. Without a notice the adapters get an empty list
 * of entries.
 */
#include "system/platform_system.h"

#include "platform/dir_listing.h"
#include "platform/program_start/command_line.h"
#include "platform/program_start/process_start.h"
#include "platform/program_start/short_path.h"
#include "platform/readable_file.h"
#include "platform/shell_open.h"

namespace
{

// Runs start with what the desktop's notice gives for what, where there is a notice, and tells
// the notice when it failed.
template <typename Start>
auto noticed(platform::LaunchNotice *notice, std::u16string_view what, Start start)
{
    const std::vector<std::string> entries =
        notice ? notice->begin(what) : std::vector<std::string>();
    // The entries go to the start whether or not a notice gave them; an empty list is what a start
    // without a notice receives.
    auto failure = start(entries);
    // fail is sent only for a failed start and only where begin was asked, so the notice never
    // hears of a failure it was not told had begun.
    if (failure && notice)
        notice->fail();
    return failure;
}

}  // namespace

std::optional<std::u16string> PlatformSystem::listFiles(
    std::u16string_view folder, std::span<const std::u16string_view> extensions,
    std::vector<std::u16string> &names)
{
    return platform::ListFiles(folder, extensions, names);
}

std::vector<std::optional<std::u16string>> PlatformSystem::readSettings(
    std::u16string_view section, std::span<const std::u16string_view> keys)
{
    return store_.read(section, keys);
}

std::optional<SettingsFailure> PlatformSystem::writeSettings(std::u16string_view section,
                                                             std::span<const SettingValue> values)
{
    return store_.write(section, values);
}

std::optional<std::u16string> PlatformSystem::shortPath(std::u16string_view path)
{
    return platform::ShortFormOf(path);
}

std::optional<StartFailure> PlatformSystem::startCommand(std::u16string_view commandLine,
                                                         std::u16string_view workingFolder)
{
    const std::u16string program = platform::ProgramOf(commandLine);
    // A line naming no program is refused before noticed runs, so the notice never begins for it,
    // and the failure's program field stays empty.
    if (program.empty())
        return StartFailure{{}, u"the command line names no program"};
    // The notice hears of the program the line names, not the whole command line with its
    // arguments.
    return noticed(notice_, program,
                   [&](std::span<const std::string> entries)
                   { return platform::StartCommand(commandLine, workingFolder, entries); });
}

std::optional<std::u16string> PlatformSystem::shellOpen(std::uintptr_t owner,
                                                        std::u16string_view target,
                                                        std::u16string_view workingFolder)
{
    // For shellOpen the notice is told of the target itself, be it a file, a web address or a mail
    // link.
    return noticed(notice_, target,
                   [&](std::span<const std::string> entries)
                   { return platform::ShellOpen(owner, target, workingFolder, entries); });
}

ReadableFile PlatformSystem::checkReadable(std::u16string_view path)
{
    return platform::CheckReadable(path);
}
