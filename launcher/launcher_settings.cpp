#include "launcher/launcher_settings.h"

#include <array>

#include "system/system.h"
#include "text/utf16.h"

namespace
{

// The check state a stored text stands for: a whole number 0, 1 or 2 ("1", " 1 ", "01", "+1");
// anything else reads as clear.
CheckState checkStateOf(std::u16string_view stored)
{
    const std::size_t first = stored.find_first_not_of(u" \t");
    if (first == std::u16string_view::npos)
        return CheckState::Clear;
    const std::size_t last = stored.find_last_not_of(u" \t");
    std::u16string_view number = stored.substr(first, last - first + 1);
    if (number.front() == u'+' || number.front() == u'-')
        number.remove_prefix(1);
    // A sign alone is no number: nothing to read, and 0 is clear.
    int value = 0;
    for (const char16_t c : number)
    {
        if (c < u'0' || c > u'9')
            return CheckState::Clear;
        value = value > 2 ? value : value * 10 + (c - u'0');
    }
    return value <= 2 && (value == 0 || stored[first] != u'-') ? CheckState(value)
                                                               : CheckState::Clear;
}

}  // namespace

LauncherSettings ReadLauncherSettings(System &system)
{
    static constexpr std::array<std::u16string_view, 3> keys = {UseOtherKey, OtherCommandKey,
                                                                OptionsKey};
    const auto stored = system.readSettings(SettingsSection, keys);
    LauncherSettings settings;  // starts out holding the defaults
    // An absent value is blank, which reads as clear, the default.
    settings.useOther = checkStateOf(stored[0].value_or(std::u16string()));
    if (stored[1])
        settings.otherCommand = *stored[1];
    if (stored[2])
        settings.emulatorArguments = *stored[2];
    return settings;
}

std::optional<std::u16string> WriteLauncherSettings(System &system,
                                                    const LauncherSettings &settings)
{
    const std::u16string check = DecimalText(std::size_t(settings.useOther));
    const std::array<SettingValue, 3> values = {{
        {UseOtherKey, check},
        {OtherCommandKey, settings.otherCommand},
        {OptionsKey, settings.emulatorArguments},
    }};
    const auto failure = system.writeSettings(SettingsSection, values);
    if (!failure)
        return std::nullopt;
    return u"The options could not be saved to " + failure->where + u": " + failure->reason + u".";
}
