#pragma once

#include <windows.h>

#include <string>
#include <string_view>

#include "launcher/main_window.h"
#include "win32/window.h"

class System;

// The launcher's one window, from native controls: the games of the program's folder, the
// emulator options, Play and the About button, and a status bar naming the selected game. Its
// behaviour is the core's (launcher/main_window.h); this makes the controls, shows what the core
// has it show and passes the events on.
class MainWindow final : public Window, private main_window::View
{
public:
    // appFolder: the folder that holds the program and its images, without a trailing separator;
    // system: what the window's behaviour asks of the system it runs on. The window is made and
    // loaded, not yet shown.
    MainWindow(System &system, std::u16string appFolder);
    ~MainWindow() override;

    // Shows the window, the game list holding the focus.
    void show(int showCommand);
    // Ends the message loop once the window is closed: for the program, not for tests.
    void quitWhenClosed() { quitWhenClosed_ = true; }

    // The text of the status bar panel with the given key ("Filename" or "CGB").
    std::u16string statusPanel(std::u16string_view key) const;

private:
    LRESULT handle(UINT message, WPARAM wParam, LPARAM lParam) override;
    void onCommand(int role, int code) override;
    void onMouseDown(int role, MouseButton button) override;
    void onLineDoubleClicked(int role) override;
    void layOut(UINT dpi) override;

    // main_window::View
    void showLines(const GameLines &lines) override;
    void select(std::size_t line) override;
    std::optional<std::size_t> selectedLine() const override;
    void setText(main_window::Control control, std::u16string_view text) override;
    void setStatusText(main_window::StatusPanel panel, std::u16string_view text) override;
    void setCheckState(main_window::Control control, CheckState state) override;
    LauncherSettings launcherSettings() const override;
    void showAboutBox(System &system, std::u16string_view appFolder) override;
    void showText(std::u16string_view text) override;

    // The line that the letters typed in the list find, as the list's answer to WM_CHARTOITEM.
    LRESULT onTyped(char16_t typed, int caret);

    main_window::Controller controller_;
    bool quitWhenClosed_ = false;
    // The lines shown, the core's; what the user has typed into the list, and when last.
    const GameLines *lines_ = nullptr;
    std::u16string typed_;
    DWORD typedAt_ = 0;
};
