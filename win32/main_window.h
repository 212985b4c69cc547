#pragma once

#include <windows.h>

#include <optional>
#include <string>
#include <string_view>

#include "catalogue/rom_scan.h"
#include "launcher/mouse_button.h"

struct LauncherSettings;

// The launcher's one window, from native controls: the games of the program's folder, the
// emulator options, Play and the About button, and a status bar naming the selected game.
class MainForm final
{
public:
    // appFolder: the folder that holds the program and its images, without a trailing separator.
    // The window is made and loaded, not yet shown.
    explicit MainForm(std::u16string appFolder);
    ~MainForm();
    MainForm(const MainForm &) = delete;
    MainForm &operator=(const MainForm &) = delete;

    HWND window() const { return window_; }
    // Shows the window, the game list holding the focus.
    void show(int showCommand);
    // Ends the message loop once the window is closed: for the program, not for tests.
    void quitWhenClosed() { quitWhenClosed_ = true; }

    // A control by the name the launcher's code uses for it ("List1", "Command2", ...).
    HWND control(std::string_view name) const;
    // The text of the status bar panel with the given key ("Filename" or "CGB").
    std::u16string statusPanel(std::u16string_view key) const;

private:
    static LRESULT CALLBACK windowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
    static LRESULT CALLBACK listProc(HWND list, UINT message, WPARAM wParam, LPARAM lParam);
    static LRESULT CALLBACK playProc(HWND button, UINT message, WPARAM wParam, LPARAM lParam);
    LRESULT handle(UINT message, WPARAM wParam, LPARAM lParam);
    void onCommand(int id, int code);

    void createControls();
    // Places every control and sizes every font for the window's DPI.
    void layOut(UINT dpi);
    void centreOnWorkArea();

    void Form_Load();
    void RefreshGameList();
    void List1_Click();
    void List1_MouseDown(MouseButton button);
    void List1_DblClick();
    void Command2_MouseDown(MouseButton button);
    void Command1_Click();

    void fillList(const GameLines &lines);
    std::optional<std::u16string> selectedLine() const;
    void LoadLauncherSettings();
    LauncherSettings currentSettings() const;
    void setStatusPanel(int part, std::u16string_view text);
    // The line at a point of the list's client area, or -1 below the last one.
    LRESULT lineAt(POINT point) const;

    std::u16string appFolder_;
    HWND window_ = nullptr;
    HWND Frame1 = nullptr;
    HWND List1 = nullptr;
    HWND OptionsText = nullptr;
    HWND AltCmdCheck = nullptr;
    HWND AltCmdText = nullptr;
    HWND Command1 = nullptr;
    HWND Command2 = nullptr;
    HWND StatusBar1 = nullptr;
    WNDPROC listDefault_ = nullptr;
    WNDPROC playDefault_ = nullptr;
    // A greyed check box comes only from the stored options; the first click makes it two-state.
    bool greyedCheck_ = false;
    bool quitWhenClosed_ = false;
    UINT dpi_ = 96;
    HFONT windowFont_ = nullptr;
    HFONT listFont_ = nullptr;
    HFONT textFont_ = nullptr;
    HFONT buttonFont_ = nullptr;
};
