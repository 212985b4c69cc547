#pragma once

#include <windows.h>

#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "form/window_table.h"
#include "launcher/launcher_settings.h"
#include "launcher/mouse_button.h"

// What both windows share: a window class of their own, the C++ object bound to the window when
// it is created; controls made by walking the window's table; places and fonts for the window's
// DPI; the focus kept while the window is inactive; names for screen readers.
class Window
{
public:
    Window(const Window &) = delete;
    Window &operator=(const Window &) = delete;

    HWND window() const { return window_; }
    HWND control(int role) const { return controls_[std::size_t(role)]; }
    // A control by the name the table gives it ("List1"), as the outside world knows it.
    HWND controlNamed(std::string_view name) const;

protected:
    explicit Window(const WindowTable &table);
    virtual ~Window();

    // Makes the window (its client area as the table says, at the DPI it opens on) and its
    // controls. icon: the resource of the window's icon, 0 for none.
    void create(DWORD style, DWORD exStyle, HWND owner, int icon);

    // Every message of the window comes here first; what a window does not handle, it passes on.
    virtual LRESULT handle(UINT message, WPARAM wParam, LPARAM lParam);
    // A control's notification (WM_COMMAND), by its role.
    virtual void onCommand(int role, int code);
    // Enter, which no button takes as the default one's.
    virtual void onEnter();
    // A mouse button went down on a list or a press button, or a line of a list was
    // double-clicked.
    virtual void onMouseDown(int role, MouseButton button);
    virtual void onLineDoubleClicked(int role);
    // Places every control and sizes every font for dpi; windows add what is theirs.
    virtual void layOut(UINT dpi);

    UINT dpi() const { return dpi_; }
    // Sets a control's text, and with it the screen-reader name of every control it names.
    void setText(int role, std::u16string_view text);
    std::u16string text(int role) const;
    CheckState checkState(int role) const;
    void setCheckState(int role, CheckState state);
    // Centres the window on rect, kept within the work area of its monitor.
    void centreOn(const RECT &rect);

private:
    static LRESULT CALLBACK windowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
    static LRESULT CALLBACK controlProc(HWND control, UINT message, WPARAM wParam, LPARAM lParam);
    LRESULT handleControl(int role, UINT message, WPARAM wParam, LPARAM lParam);
    void createControls();
    void rememberFocus();
    void restoreFocus();
    // The line of a list at a point of its client area, or -1 below the last one.
    LRESULT lineAt(HWND list, POINT point) const;

    const WindowTable &table_;
    HWND window_ = nullptr;
    std::vector<HWND> controls_;
    std::vector<WNDPROC> controlDefaults_;
    // One font for each distinct font the table asks for, at the window's DPI.
    std::vector<std::pair<FontSpec, HFONT>> fonts_;
    HWND focus_ = nullptr;
    UINT dpi_ = 96;
};

// The ID of the control of a role, as GetDlgItem finds it: clear of IDOK and IDCANCEL, which the
// dialog manager sends for Enter and Escape.
constexpr int ControlIdOf(int role)
{
    return 100 + role;
}

// The text of any window or control.
std::u16string WindowText(HWND window);
