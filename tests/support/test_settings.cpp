/*
 * Saves and reads the launcher options through the real platform store of a TestSettings. save
 * lets the core's WriteLauncherSettings write into a FakeSystem, then writes what it stored to the
 * store in one call; load reads them back through a PlatformSystem on the same store; value and
 * setValue reach single keys of SettingsSection directly.
 */
#include "support/test_folder.h"

#include <array>
#include <vector>

#include "support/fake_system.h"
#include "system/platform_system.h"

std::optional<SettingsFailure> TestSettings::save(const LauncherSettings &set) const
{
    // The values as the core makes them, taken from what it asks of a fake, then written here.
    Journal journal;
    FakeSystem asked(journal);
    WriteLauncherSettings(asked, set);
    std::vector<SettingValue> values;
    for (const auto &[key, value] : asked.stored)
        values.push_back({key, value});
    return store().write(SettingsSection, values);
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
    // True when the store reports no failure.
    return !store().write(SettingsSection, values);
}
