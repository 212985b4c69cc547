#pragma once

#include <optional>
#include <string>
#include <string_view>

// The three options that persist per user: read at start, written at every Play.
struct LauncherSettings
{
    // 0 clear, 1 checked, 2 greyed: use altCmdText instead of the emulator's own command.
    int altCmdCheck = 0;
    std::u16string altCmdText = u"Joywedge Zelvo /a";
    // Passed to the emulator after the image path.
    std::u16string optionsText = u"-joy";
};

// Where they are kept: the section and the keys, which are the names of the controls they fill.
inline constexpr std::u16string_view SettingsSection = u"Options";
inline constexpr std::u16string_view AltCmdCheckKey = u"AltCmdCheck";
inline constexpr std::u16string_view AltCmdTextKey = u"AltCmdText";
inline constexpr std::u16string_view OptionsTextKey = u"OptionsText";

// The check value a stored text stands for: a whole number 0, 1 or 2 ("1", " 1 ", "01", "+1");
// anything else reads as 0.
int CheckValueOf(std::u16string_view stored);

// The stored values, each one that is absent replaced by its default.
LauncherSettings ReadLauncherSettings();

// Writes all three values. Returns the message for the user when that failed; the previous
// values then stay as they were.
std::optional<std::u16string> WriteLauncherSettings(const LauncherSettings &settings);
