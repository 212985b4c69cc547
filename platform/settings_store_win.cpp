/*
 * Keeps settings in the registry under the current user, one subkey per section below
 * Software\<AppTitle> or below the key SetSettingsLocation gave. Reading opens the key for queries
 * only and gives each requested name its text, or none; writing creates the key when needed and
 * stores every value as a string, stopping at the first failure.
 */
#include "platform/settings_store.h"

#include "app_info.h"
#include "platform/win_text.h"

namespace platform
{
namespace
{

// A non-empty value, set by SetSettingsLocation, replaces the whole Software\<AppTitle> prefix
// below HKEY_CURRENT_USER.
std::u16string location;  // empty: Software\<AppTitle>

std::wstring keyPath(std::u16string_view section)
{
    std::u16string path = location.empty() ? u"Software\\" + std::u16string(AppTitle) : location;
    return Wide(path + u'\\' + std::u16string(section));
}

// A stored value as text: strings as they are, a number someone entered by hand in decimal.
std::optional<std::u16string> readValue(HKEY key, std::u16string_view name)
{
    const std::wstring valueName = Wide(name);
    DWORD type = 0;
    DWORD bytes = 0;
    // The first call asks only for the type and the size in bytes.
    if (RegQueryValueExW(key, valueName.c_str(), nullptr, &type, nullptr, &bytes) != ERROR_SUCCESS)
        return std::nullopt;
    // One character more than reported, so a string stored without its null still ends in one: 10
    // bytes give 5 + 1 = 6 wide characters.
    std::wstring data(bytes / sizeof(wchar_t) + 1, L'\0');
    DWORD got = DWORD(data.size() * sizeof(wchar_t));
    if (RegQueryValueExW(key, valueName.c_str(), nullptr, &type,
                         reinterpret_cast<BYTE *>(data.data()), &got) != ERROR_SUCCESS)
        return std::nullopt;
    // A number becomes its decimal text: 1 reads as "1".
    if (type == REG_DWORD && got >= sizeof(DWORD))
    {
        DWORD number = 0;
        memcpy(&number, data.data(), sizeof number);
        return Utf16Of(std::to_wstring(number));
    }
    // Any other type reads as an empty string, not as absent.
    if (type != REG_SZ && type != REG_EXPAND_SZ)
        return std::u16string();
    // got is what the second call filled; stored nulls are then trimmed.
    data.resize(got / sizeof(wchar_t));
    while (!data.empty() && data.back() == L'\0')
        data.pop_back();
    return Utf16Of(data);
}

}  // namespace

std::vector<std::optional<std::u16string>> ReadSettings(std::u16string_view section,
                                                        std::span<const std::u16string_view> keys)
{
    std::vector<std::optional<std::u16string>> values(keys.size());
    HKEY key = nullptr;
    // A missing section leaves every key as none.
    if (RegOpenKeyExW(HKEY_CURRENT_USER, keyPath(section).c_str(), 0, KEY_QUERY_VALUE, &key) !=
        ERROR_SUCCESS)
        return values;
    for (std::size_t k = 0; k < keys.size(); ++k)
        values[k] = readValue(key, keys[k]);
    RegCloseKey(key);
    return values;
}

std::optional<SettingsFailure> WriteSettings(std::u16string_view section,
                                             std::span<const SettingValue> values)
{
    const std::wstring path = keyPath(section);
    auto failure = [&path](LSTATUS status)
    {
        return SettingsFailure{u"HKEY_CURRENT_USER\\" + Utf16Of(path),
                               WindowsErrorText(DWORD(status))};
    };
    HKEY key = nullptr;
    LSTATUS status = RegCreateKeyExW(HKEY_CURRENT_USER, path.c_str(), 0, nullptr, 0, KEY_SET_VALUE,
                                     nullptr, &key, nullptr);
    if (status != ERROR_SUCCESS)
        return failure(status);
    // A failure stops the loop; values set before it stay written.
    for (const SettingValue &value : values)
    {
        const std::wstring data = Wide(value.value);
        // The size counts the terminating null, as REG_SZ expects.
        status = RegSetValueExW(key, Wide(value.key).c_str(), 0, REG_SZ,
                                reinterpret_cast<const BYTE *>(data.c_str()),
                                DWORD((data.size() + 1) * sizeof(wchar_t)));
        if (status != ERROR_SUCCESS)
            break;
    }
    RegCloseKey(key);
    if (status != ERROR_SUCCESS)
        return failure(status);
    return std::nullopt;
}

void SetSettingsLocation(std::u16string key)
{
    location = std::move(key);
}

}  // namespace platform
