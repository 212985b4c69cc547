#pragma once

#include <windows.h>

#include <commctrl.h>

#include <string>
#include <string_view>

#include "about/about_box.h"
#include "win32/window.h"

class System;

// The About box: title and version, and buttons that open the program's document, the maker's
// web page and a new e-mail to the maker. Every button closes it; so does its close box. Its
// behaviour is the core's (about/about_box.h); this makes the controls, shows what the core has it
// show and passes the clicks on.
class AboutBox final : public Window, private about_box::View
{
public:
    // Shows the box modally, owned by owner and centred on it, its buttons asking system for
    // what they need; returns once it is closed.
    static void showModal(HWND owner, System &system, std::u16string_view appFolder);

    // The class of its window, for tests that look for the open box.
    static const wchar_t *className();

private:
    AboutBox(HWND owner, System &system, std::u16string_view appFolder);
    ~AboutBox() override;

    LRESULT handle(UINT message, WPARAM wParam, LPARAM lParam) override;
    void onCommand(int role, int code) override;
    void onEnter() override;
    void layOut(UINT dpi) override;

    // about_box::View
    void setText(about_box::Control control, std::u16string_view text) override;
    void closeBox() override;
    std::uintptr_t windowHandle() const override;
    void showText(std::u16string_view text) override;

    about_box::Controller controller_;
    HIMAGELIST browserIcon_ = nullptr;
    bool closed_ = false;
};
