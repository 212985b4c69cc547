#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "system/system_types.h"

// What the launcher's core asks of the system it runs on, all of it: the behaviour of both
// windows meets the folder, the options store, programs and the desktop only through this. The
// program passes PlatformSystem, which forwards to platform/; the tests pass a recording fake.
// Both keep the promises written here, and one set of tests holds each of them to them
// (tests/support/system_contract.h).
class System
{
public:
    virtual ~System() = default;

    // Appends to names the name (no folder part) of every plain file in folder that is neither
    // hidden nor a system file and whose name ends in one of extensions, without regard to case.
    // Returns the system's reason when the folder cannot be listed; names then stay as they were,
    // whatever the listing had found before it failed.
    virtual std::optional<std::u16string> listFiles(std::u16string_view folder,
                                                    std::span<const std::u16string_view> extensions,
                                                    std::vector<std::u16string> &names) = 0;

    // The stored texts of keys in section of the per-user options, in the same order; none for
    // an absent value (an empty one is present). What was written is read back as it was.
    virtual std::vector<std::optional<std::u16string>> readSettings(
        std::u16string_view section, std::span<const std::u16string_view> keys) = 0;
    // Writes every value into section, all of them or none: a write that fails says where and
    // why, and leaves every stored value as it was.
    virtual std::optional<SettingsFailure> writeSettings(std::u16string_view section,
                                                         std::span<const SettingValue> values) = 0;

    // The short (8.3) form of an existing file's full path, where the system keeps one, else the
    // path itself: either names that file. None when nothing is there.
    virtual std::optional<std::u16string> shortPath(std::u16string_view path) = 0;

    // Starts commandLine in workingFolder: maximized, not waited for. A line that names no
    // program (ProgramOf gives none) is refused with the reason, and nothing starts.
    virtual std::optional<StartFailure> startCommand(std::u16string_view commandLine,
                                                     std::u16string_view workingFolder) = 0;

    // Hands target (a file, a web address or a mail link) to the desktop's associated program,
    // with workingFolder as its working folder; owner is the window asking. Returns the reason
    // when the desktop could not be asked at all.
    virtual std::optional<std::u16string> shellOpen(std::uintptr_t owner,
                                                    std::u16string_view target,
                                                    std::u16string_view workingFolder) = 0;

    // Whether the file at path is there and can be read: Missing where nothing is there, and a
    // folder is not a readable file (Unreadable, the reason saying so).
    virtual ReadableFile checkReadable(std::u16string_view path) = 0;
};
