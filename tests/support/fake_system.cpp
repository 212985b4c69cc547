/*
 * Answers the launcher's system calls from maps the test fills in. Each call is written to the
 * journal as "verb details" before its answer is decided, so failing calls leave an entry too.
 * Settings reads and writes share the stored map. A readability check looks at unreadable, then
 * folders, then files.
 */
#include "support/fake_system.h"

#include <algorithm>

#include "platform/program_start/command_line.h"
#include "text/ascii.h"
#include "text/utf16.h"

void Journal::add(std::u16string_view verb, std::u16string_view details)
{
    entries_.push_back(std::u16string(verb) + u' ' + std::u16string(details));
}

std::vector<std::u16string> Journal::of(std::u16string_view verb) const
{
    std::vector<std::u16string> details;
    for (const std::u16string &entry : entries_)
        if (entry.size() > verb.size() && entry.starts_with(verb) && entry[verb.size()] == u' ')
            details.push_back(entry.substr(verb.size() + 1));
    return details;
}

std::optional<std::u16string> FakeSystem::listFiles(std::u16string_view folder,
                                                    std::span<const std::u16string_view> extensions,
                                                    std::vector<std::u16string> &names)
{
    std::u16string asked(folder);
    // Detail such as "games *.zip *.7z": the folder, then each extension asked for.
    for (const std::u16string_view extension : extensions)
        asked += u" *" + std::u16string(extension);
    journal_.add(u"list", asked);
    // The hook runs after the journal entry and before the folder is looked up, so it can still
    // change folders.
    if (whileListing)
        whileListing();
    const auto listed = folders.find(folder);
    if (listed == folders.end())
    {
        const auto failure = listFailures.find(folder);
        // An unknown folder fails with the test's reason from listFailures, or else the default
        // message.
        return failure == listFailures.end() ? std::u16string(u"No such file or directory")
                                             : failure->second;
    }
    // The listing keeps its own order, and extensions match regardless of ASCII case ("GAME.ZIP"
    // for ".zip"). Names are appended to what the caller already holds.
    for (const std::u16string &name : listed->second)
        if (std::any_of(extensions.begin(), extensions.end(),
                        [&name](std::u16string_view extension) {
                            return EndsWithIgnoringAsciiCase(std::u16string_view(name), extension);
                        }))
            names.push_back(name);
    return std::nullopt;
}

std::vector<std::optional<std::u16string>> FakeSystem::readSettings(
    std::u16string_view section, std::span<const std::u16string_view> keys)
{
    std::u16string asked(section);
    std::vector<std::optional<std::u16string>> values;
    for (const std::u16string_view key : keys)
    {
        asked += u' ' + std::u16string(key);
        const auto value = stored.find(key);
        // A missing key yields an empty optional at its position. One journal entry names every
        // key asked for.
        values.push_back(value == stored.end() ? std::nullopt
                                               : std::optional<std::u16string>(value->second));
    }
    journal_.add(u"read", asked);
    return values;
}

std::optional<SettingsFailure> FakeSystem::writeSettings(std::u16string_view section,
                                                         std::span<const SettingValue> values)
{
    std::u16string written(section);
    for (const SettingValue &value : values)
        written += u' ' + std::u16string(value.key) + u"=\"" + std::u16string(value.value) + u'"';
    journal_.add(u"write", written);
    // A failing write is still journaled, but stored stays unchanged.
    if (writeFailure)
        return writeFailure;
    for (const SettingValue &value : values)
        stored[std::u16string(value.key)] = value.value;
    return std::nullopt;
}

std::optional<std::u16string> FakeSystem::shortPath(std::u16string_view path)
{
    journal_.add(u"short", path);
    const auto file = files.find(path);
    if (file == files.end())
        return std::nullopt;
    // An empty short path means the path is its own short form.
    return file->second.empty() ? std::u16string(path) : file->second;
}

std::optional<StartFailure> FakeSystem::startCommand(std::u16string_view commandLine,
                                                     std::u16string_view workingFolder)
{
    journal_.add(u"start", std::u16string(commandLine) + u" in " + std::u16string(workingFolder));
    // The no-program check comes before startFailure, so a line naming no program fails whatever
    // the test set.
    if (platform::ProgramOf(commandLine).empty())
        return StartFailure{{}, u"the command line names no program"};
    return startFailure;
}

std::optional<std::u16string> FakeSystem::shellOpen(std::uintptr_t owner,
                                                    std::u16string_view target,
                                                    std::u16string_view workingFolder)
{
    journal_.add(u"open", std::u16string(target) + u" in " + std::u16string(workingFolder) +
                              u" for window " + DecimalText(owner));
    return openFailure;
}

ReadableFile FakeSystem::checkReadable(std::u16string_view path)
{
    journal_.add(u"check", path);
    // Unreadable is checked first, so its reason wins over folders and files. A folder ranks
    // before files.
    if (const auto reason = unreadable.find(path); reason != unreadable.end())
        return {ReadableFile::Unreadable, reason->second};
    if (folders.contains(path))
        return {ReadableFile::Unreadable, u"it is a folder"};
    if (files.contains(path))
        return {ReadableFile::Readable, {}};
    return {ReadableFile::Missing, {}};
}
