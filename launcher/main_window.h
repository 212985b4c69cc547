#pragma once

#include <cstddef>
#include <string>
#include <string_view>

#include "catalogue/rom_scan.h"
#include "form/window_table.h"
#include "launcher/mouse_button.h"

// What the launcher's main window shows and how it behaves, for both front ends.

namespace main_window
{

// The controls, by what they are; each is its row of the table below.
enum Control : int
{
    GamesFrame,
    GameList,
    OptionsBox,
    UseOtherBox,
    OtherCommandBox,
    AboutButton,
    PlayButton,
    StatusBar,
    ControlCount
};

inline constexpr FontSpec WindowFont = Tahoma(7.8);
inline constexpr FontSpec TextBoxFont = Tahoma(7.2);
inline constexpr FontSpec ButtonFont = Tahoma(10.2, true);

inline constexpr int ClientWidth = 4452;
inline constexpr int ClientHeight = 5064;
inline constexpr int StatusBarHeight = 252;

inline constexpr ControlRow Controls[ControlCount] = {
    {.role = GamesFrame,
     .name = "Frame1",
     .kind = ControlKind::Frame,
     .place = {120, 120, 4212, 4092},
     .font = WindowFont,
     .text = u"Games"},
    {.role = GameList,
     .name = "List1",
     .kind = ControlKind::List,
     .parent = GamesFrame,
     .place = {120, 240, 3972, 3312},
     .font = Courier(9.6),
     .tabIndex = 0,
     // Heard with the frame's caption, the count of games included.
     .accessibleNameFrom = GamesFrame},
    {.role = OptionsBox,
     .name = "OptionsText",
     .kind = ControlKind::TextBox,
     .parent = GamesFrame,
     .place = {120, 3720, 3972, 252},
     .font = TextBoxFont,
     .tabIndex = 5,
     .accessibleName = u"Emulator options"},
    {.role = UseOtherBox,
     .name = "AltCmdCheck",
     .kind = ControlKind::CheckBox,
     .place = {120, 4200, 1212, 252},
     .font = WindowFont,
     .tabIndex = 2,
     .text = u"Use other:"},
    {.role = OtherCommandBox,
     .name = "AltCmdText",
     .kind = ControlKind::TextBox,
     .place = {120, 4440, 2412, 252},
     .font = TextBoxFont,
     .tabIndex = 3,
     .accessibleName = u"Other command"},
    {.role = AboutButton,
     .name = "Command1",
     .kind = ControlKind::Button,
     .place = {2640, 4320, 372, 372},
     .font = ButtonFont,
     .tabIndex = 4,
     .text = u"?",
     .accessibleName = u"About"},
    {.role = PlayButton,
     .name = "Command2",
     .kind = ControlKind::PressButton,
     .place = {3120, 4320, 1212, 372},
     .font = ButtonFont,
     .tabIndex = 1,
     .text = u"Play"},
    {.role = StatusBar,
     .name = "StatusBar1",
     .kind = ControlKind::StatusBar,
     .place = {0, ClientHeight - StatusBarHeight, ClientWidth, StatusBarHeight},
     .font = WindowFont},
};

inline constexpr WindowTable Table = {
    .name = "MainForm",
    .caption = u"dudavav's Reravodidaroz",
    .clientWidth = ClientWidth,
    .clientHeight = ClientHeight,
    .font = WindowFont,
    .controls = Controls,
};

// The status bar's two panels by key: the file name from the left end to SystemPanelWidth short
// of the right end, then the system.
inline constexpr int SystemPanelWidth = 502;
inline constexpr std::u16string_view FileNamePanel = u"Filename";
inline constexpr std::u16string_view SystemPanel = u"CGB";
inline constexpr std::u16string_view FileNamePanelAtStart = u"Filename...";
inline constexpr std::u16string_view SystemPanelAtStart = u"CGB";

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
StartList LoadStartList(std::u16string_view appFolder, const ShowMessageFn &showMessage);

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
