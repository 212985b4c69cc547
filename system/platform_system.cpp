#include "system/platform_system.h"

#include "platform/dir_listing.h"
#include "platform/program_start/command_line.h"
#include "platform/program_start/process_start.h"
#include "platform/program_start/short_path.h"
#include "platform/readable_file.h"
#include "platform/shell_open.h"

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
    if (platform::ProgramOf(commandLine).empty())
        return StartFailure{{}, u"the command line names no program"};
    if (!notice_)
        return platform::StartCommand(commandLine, workingFolder);
    const std::vector<std::string> notice = notice_->begin(platform::ProgramOf(commandLine));
    auto failure = platform::StartCommand(commandLine, workingFolder, notice);
    if (failure)
        notice_->fail();
    return failure;
}

std::optional<std::u16string> PlatformSystem::shellOpen(std::uintptr_t owner,
                                                        std::u16string_view target,
                                                        std::u16string_view workingFolder)
{
    if (!notice_)
        return platform::ShellOpen(owner, target, workingFolder);
    const std::vector<std::string> notice = notice_->begin(target);
    auto failure = platform::ShellOpen(owner, target, workingFolder, notice);
    if (failure)
        notice_->fail();
    return failure;
}

ReadableFile PlatformSystem::checkReadable(std::u16string_view path)
{
    return platform::CheckReadable(path);
}
