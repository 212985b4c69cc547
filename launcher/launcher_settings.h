#pragma once

#include <optional>
#include <string>
#include <string_view>

class System;

// The "Use other:" box's three values, stored as their numbers.
enum class CheckState
{
    Clear = 0,
    Checked = 1,
    Greyed = 2,
};

// The state a click leaves the box in. A greyed box only ever comes from the stored options; the
// first click checks it, and from then on it is a plain two-state box.
constexpr CheckState StateAfterClick(CheckState state)
{
    return state == CheckState::Checked ? CheckState::Clear : CheckState::Checked;
}

// The three options that persist per user: read at start, written at every Play.
struct LauncherSettings
{
    // Use otherCommand instead of the emulator's own command (when checked).
    CheckState useOther = CheckState::Clear;
    std::u16string otherCommand = u"Joywedge Zelvo /a";
    // The emulator's options: passed to it after the image path.
    std::u16string emulatorArguments = u"-joy";
};

// Where they are kept: the section and the keys, which are the names of the controls they fill.
inline constexpr std::u16string_view SettingsSection = u"Options";
inline constexpr std::u16string_view UseOtherKey = u"AltCmdCheck";
inline constexpr std::u16string_view OtherCommandKey = u"AltCmdText";
inline constexpr std::u16string_view OptionsKey = u"OptionsText";

// The stored values, each one that is absent replaced by its default.
LauncherSettings ReadLauncherSettings(System &system);

// Writes all three values. Returns the message for the user when that failed; the previous
// values then stay as they were.
std::optional<std::u16string> WriteLauncherSettings(System &system,
                                                    const LauncherSettings &settings);
