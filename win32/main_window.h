#pragma once

#include <windows.h>

#include <memory>
#include <string>
#include <string_view>

#include "launcher/main_window.h"
#include "win32/window.h"

// The launcher's one window, from native controls: the games of the program's folder, the
// emulator options, Play and the About button, and a status bar naming the selected game. Its
// behaviour is the core's (launcher/main_window.h); this makes the controls and passes the
// events on.
class MainWindow final : public Window
{
public:
    // appFolder: the folder that holds the program and its images, without a trailing separator.
    // The window is made and loaded, not yet shown.
    explicit MainWindow(std::u16string appFolder);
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

    void setStatusText(main_window::StatusPanel panel, std::u16string_view text);

    // This window as the core sees it, through its controls.
    class CoreView;

    std::unique_ptr<CoreView> view_;
    main_window::Controller controller_;
    bool quitWhenClosed_ = false;
};
