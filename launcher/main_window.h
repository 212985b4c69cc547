#pragma once

#include <cstddef>
#include <string>
#include <string_view>

#include "catalogue/rom_scan.h"
#include "launcher/form_layout.h"
#include "launcher/mouse_button.h"

// What the launcher's main window shows and how it behaves, for both front ends.

namespace main_window
{

inline constexpr std::u16string_view Title = u"dudavav's Reravodidaroz";
inline constexpr int ClientWidth = 4452;
inline constexpr int ClientHeight = 5064;
inline constexpr FontSpec WindowFont = Tahoma(7.8);

inline constexpr ControlSpec Frame1{"Frame1", {120, 120, 4212, 4092}, u"Games", WindowFont};
// Within Frame1:
inline constexpr ControlSpec List1{"List1", {120, 240, 3972, 3312}, u"", Courier(9.6)};
inline constexpr ControlSpec OptionsText{"OptionsText", {120, 3720, 3972, 252}, u"", Tahoma(7.2)};
// Within the client area:
inline constexpr ControlSpec AltCmdCheck{
    "AltCmdCheck", {120, 4200, 1212, 252}, u"Use other:", WindowFont};
inline constexpr ControlSpec AltCmdText{"AltCmdText", {120, 4440, 2412, 252}, u"", Tahoma(7.2)};
inline constexpr ControlSpec Command1{"Command1", {2640, 4320, 372, 372}, u"?", Tahoma(10.2, true)};
inline constexpr ControlSpec Command2{
    "Command2", {3120, 4320, 1212, 372}, u"Play", Tahoma(10.2, true)};

// The status bar, docked at the bottom, and its two panels by key: the file name from the left
// end to SystemPanelWidth short of the right end, then the system.
inline constexpr int StatusBarHeight = 252;
inline constexpr int SystemPanelWidth = 502;
inline constexpr std::u16string_view FileNamePanel = u"Filename";
inline constexpr std::u16string_view SystemPanel = u"CGB";
inline constexpr std::u16string_view FileNamePanelAtStart = u"Filename...";
inline constexpr std::u16string_view SystemPanelAtStart = u"CGB";

// The order the Tab key takes; the first holds the focus when the window opens.
inline constexpr const char *TabOrder[] = {"List1",      "Command2", "AltCmdCheck",
                                           "AltCmdText", "Command1", "OptionsText"};

// The games frame's caption once the folder has been read at start: "Games [n]".
std::u16string GamesCaption(std::size_t count);

// The game list as the window opens: the games of the folder with the first one selected, or
// the placeholder line with nothing selected.
struct StartList
{
    GameLines lines;
    bool firstSelected = false;
    std::u16string frameCaption;
};
StartList LoadStartList(std::u16string_view appFolder);
// The same from the lines a scan of the folder gave.
StartList StartListOf(GameLines scanned);

// The status bar panels for the selected line.
struct StatusTexts
{
    std::u16string_view fileName;  // views into the line
    std::u16string_view systemTag;
};
StatusTexts StatusOf(std::u16string_view line);

// A press of this button in the game list reads the folder again.
bool RefreshesGameList(MouseButton button);

}  // namespace main_window
