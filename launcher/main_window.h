#pragma once

#include <cstddef>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "catalogue/rom_scan.h"
#include "form/message_view.h"
#include "form/window_table.h"
#include "launcher/launcher_settings.h"
#include "launcher/mouse_button.h"

// What the launcher's main window shows and how it behaves, for both front ends.

class System;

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
     .text = u"Play",
     // Enter and Space do nothing on it: a screen reader's own click does what a mouse does.
     .accessibleDescription = u"Acts on a mouse button press, not on Enter or Space"},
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

// The status bar's two panels, from the left: the selected game's file name, from the left end
// to SystemPanelWidth short of the right end, then its system.
enum StatusPanel : int
{
    FileNamePanel,
    SystemPanel,
    StatusPanelCount
};
inline constexpr int SystemPanelWidth = 502;
// Each panel's key, as the outside world knows it, and its text at start.
inline constexpr std::u16string_view StatusPanelKeys[StatusPanelCount] = {u"Filename", u"CGB"};
inline constexpr std::u16string_view StatusPanelsAtStart[StatusPanelCount] = {u"Filename...",
                                                                              u"CGB"};

// What the core asks of the window that shows it, beyond a message box. Each front end
// implements it over its toolkit's controls, made from the table above, as the window's own
// private base.
class View : public MessageView
{
public:
    // The list shows lines, which stay the core's and unchanged until the next call; no line is
    // selected then. It draws each line as ListTextOf gives it: the lines themselves stay exact,
    // for Play to have the very file names.
    virtual void showLines(const GameLines &lines) = 0;
    virtual void select(std::size_t line) = 0;
    // The selected line of those shown, if any.
    virtual std::optional<std::size_t> selectedLine() const = 0;
    // The text a control shows: the frame's caption, a text box's text. Status texts come as
    // they are shown.
    virtual void setText(Control control, std::u16string_view text) = 0;
    virtual void setStatusText(StatusPanel panel, std::u16string_view text) = 0;
    virtual void setCheckState(Control control, CheckState state) = 0;
    // The three saved values as the controls hold them now.
    virtual LauncherSettings launcherSettings() const = 0;
    // The About box for the program's folder, its behaviour asking system for what it needs,
    // modal and owned by the window; returns once it is closed.
    virtual void showAboutBox(System &system, std::u16string_view appFolder) = 0;
};

// The main window's behaviour: what it shows at start, and what each of the user's actions does.
// The front end turns its toolkit's events into these calls and decides nothing itself.
class Controller
{
public:
    // appFolder: the folder that holds the program and its images, without a trailing separator.
    // system: what the window's behaviour asks of the system it runs on.
    Controller(View &view, System &system, std::u16string appFolder);

    // Lists the folder's games and selects the first one, or shows the placeholder; then fills
    // the options from the stored ones.
    void start();

    void onSelectionChanged();
    void onGameListMouseDown(MouseButton button);
    // A double-click on a line, after its first click has selected it.
    void onLineDoubleClicked();
    // A mouse button went down on Play.
    void onPlayPressed(MouseButton button);
    void onAboutClicked();

private:
    void showLines(GameLines lines);
    void showSelectedStatus();
    std::optional<std::u16string_view> selectedText() const;

    View &view_;
    System &system_;
    std::u16string appFolder_;
    // The lines the list shows, exactly as made: Play needs the exact file names. Replaced
    // whole, never changed in place, so that the view may hold them until told of new ones.
    std::unique_ptr<const GameLines> lines_;
};

}  // namespace main_window
