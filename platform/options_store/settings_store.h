#pragma once

#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "system/system_types.h"

namespace platform
{

// The per-user settings store of the program: text values addressed by section and key. On
// Linux an INI file in the user's configuration folder, on Windows the user's registry.
class SettingsStore
{
public:
    // The user's own: Reravodidaroz.conf in the configuration folder the XDG rules give
    // ($XDG_CONFIG_HOME, else ~/.config), or HKEY_CURRENT_USER\Software\Reravodidaroz.
    SettingsStore() = default;
    // A store at location instead: a folder on Linux, a key under HKEY_CURRENT_USER on Windows.
    explicit SettingsStore(std::u16string location) : location_(std::move(location)) {}

    // The stored texts of keys in section, in the same order; none for an absent value (an
    // empty value is present).
    std::vector<std::optional<std::u16string>> read(
        std::u16string_view section, std::span<const std::u16string_view> keys) const;

    // Writes every value into section, and says why where it could not: the store then holds
    // what it held. On Linux the file is replaced by a new one whole; a file with several names
    // is written in place.
    std::optional<SettingsFailure> write(std::u16string_view section,
                                         std::span<const SettingValue> values) const;

private:
    std::u16string location_;  // empty: the user's own
};

}  // namespace platform
