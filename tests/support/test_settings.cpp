#include "support/test_folder.h"

#include <array>

#include "system/platform_system.h"

std::optional<std::u16string> TestSettings::save(const LauncherSettings &set) const
{
    PlatformSystem system(store());
    return WriteLauncherSettings(system, set);
}

LauncherSettings TestSettings::load() const
{
    PlatformSystem system(store());
    return ReadLauncherSettings(system);
}

std::optional<std::u16string> TestSettings::value(std::u16string_view key) const
{
    const std::array<std::u16string_view, 1> keys = {key};
    return store().read(SettingsSection, keys).front();
}

bool TestSettings::setValue(std::u16string_view key, std::u16string_view value) const
{
    const std::array<SettingValue, 1> values = {{{key, value}}};
    return !store().write(SettingsSection, values);
}
