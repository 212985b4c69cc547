#pragma once

#include <windows.h>

#include <optional>
#include <string>
#include <string_view>

#include "catalogue/rom_scan.h"
#include "form/show_message.h"
#include "win32/window.h"

struct LauncherSettings;

// The launcher's one window, from native controls: the games of the program's folder, the
// emulator options, Play and the About button, and a status bar naming the selected game.
class MainWindow final : public Window
{
public:
    // appFolder: the folder that holds the program and its images, without a trailing separator.
    // The window is made and loaded, not yet shown.
    explicit MainWindow(std::u16string appFolder);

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

    void load();
    void refreshGameList();
    void onSelectionChanged();
    void onPlayPressed(MouseButton button);
    void onAboutClicked();

    void fillList(GameLines lines);
    // The selected line as the core made it, or none.
    std::optional<std::u16string_view> selectedLine() const;
    ShowMessageFn showMessage();
    void loadSettings();
    LauncherSettings currentSettings() const;
    void setStatusPanel(int part, std::u16string_view text);

    std::u16string appFolder_;
    // The lines of the list, exactly as the core made them.
    GameLines lines_;
    bool quitWhenClosed_ = false;
};
