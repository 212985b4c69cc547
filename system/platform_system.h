#pragma once

#include "platform/options_store/settings_store.h"
#include "platform/program_start/launch_notice.h"
#include "system/system.h"

// The system itself, through the adapters of platform/: the one the program runs on.
class PlatformSystem final : public System
{
public:
    // store: where the options are kept, the user's own unless told; notice: what tells the
    // desktop of the programs started for the user, where it takes such notice.
    explicit PlatformSystem(platform::SettingsStore store = {},
                            platform::LaunchNotice *notice = nullptr)
        : store_(std::move(store)), notice_(notice)
    {
    }

    std::optional<std::u16string> listFiles(std::u16string_view folder,
                                            std::span<const std::u16string_view> extensions,
                                            std::vector<std::u16string> &names) override;
    std::vector<std::optional<std::u16string>> readSettings(
        std::u16string_view section, std::span<const std::u16string_view> keys) override;
    std::optional<SettingsFailure> writeSettings(std::u16string_view section,
                                                 std::span<const SettingValue> values) override;
    std::optional<std::u16string> shortPath(std::u16string_view path) override;
    std::optional<StartFailure> startCommand(std::u16string_view commandLine,
                                             std::u16string_view workingFolder) override;
    std::optional<std::u16string> shellOpen(std::uintptr_t owner, std::u16string_view target,
                                            std::u16string_view workingFolder) override;
    ReadableFile checkReadable(std::u16string_view path) override;

private:
    const platform::SettingsStore store_;  // the user's own
    platform::LaunchNotice *const notice_;
};
