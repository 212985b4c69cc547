#pragma once

#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace platform
{

// The per-user settings store of the program: text values addressed by section and key. On
// Linux an INI file in the user's configuration folder, on Windows the user's registry.

// The stored texts of keys in section, in the same order; none for an absent value (an empty
// value is present).
std::vector<std::optional<std::u16string>> ReadSettings(std::u16string_view section,
                                                        std::span<const std::u16string_view> keys);

struct SettingValue
{
    std::u16string_view key;
    std::u16string_view value;
};

struct SettingsFailure
{
    std::u16string where;  // the file or registry key
    std::u16string reason;
};

// Writes every value into section. On Linux the file is replaced whole or not at all.
std::optional<SettingsFailure> WriteSettings(std::u16string_view section,
                                             std::span<const SettingValue> values);

// Keeps the store at location from now on instead of the user's own: a folder on Linux, a key
// under HKEY_CURRENT_USER on Windows. For tests, which must never touch the user's settings.
void SetSettingsLocation(std::u16string location);

}  // namespace platform
