#include "launcher/launcher_settings.h"

#include <array>

#include "catalogue/utf16.h"
#include "platform/settings_store.h"

int CheckValueOf(std::u16string_view stored)
{
    const std::size_t first = stored.find_first_not_of(u" \t");
    if (first == std::u16string_view::npos)
        return 0;
    const std::size_t last = stored.find_last_not_of(u" \t");
    std::u16string_view number = stored.substr(first, last - first + 1);
    if (number.front() == u'+' || number.front() == u'-')
        number.remove_prefix(1);
    if (number.empty())
        return 0;
    int value = 0;
    for (const char16_t c : number)
    {
        if (c < u'0' || c > u'9')
            return 0;
        value = value > 2 ? value : value * 10 + (c - u'0');
    }
    return value <= 2 && (value == 0 || stored[first] != u'-') ? value : 0;
}

LauncherSettings ReadLauncherSettings()
{
    static constexpr std::array<std::u16string_view, 3> keys = {AltCmdCheckKey, AltCmdTextKey,
                                                                OptionsTextKey};
    const auto stored = platform::ReadSettings(SettingsSection, keys);
    LauncherSettings settings;  // starts out holding the defaults
    if (stored[0])
        settings.altCmdCheck = CheckValueOf(*stored[0]);
    if (stored[1])
        settings.altCmdText = *stored[1];
    if (stored[2])
        settings.optionsText = *stored[2];
    return settings;
}

std::optional<std::u16string> WriteLauncherSettings(const LauncherSettings &settings)
{
    const std::u16string check = DecimalText(std::size_t(settings.altCmdCheck));
    const std::array<platform::SettingValue, 3> values = {{
        {AltCmdCheckKey, check},
        {AltCmdTextKey, settings.altCmdText},
        {OptionsTextKey, settings.optionsText},
    }};
    const auto failure = platform::WriteSettings(SettingsSection, values);
    if (!failure)
        return std::nullopt;
    return u"The options could not be saved to " + failure->where + u": " + failure->reason + u".";
}
