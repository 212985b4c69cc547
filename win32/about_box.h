#pragma once

#include <windows.h>

#include <commctrl.h>

#include <string>
#include <string_view>

// The About box: title and version, and buttons that open the program's document, the maker's
// web page and a new e-mail to the maker. Every button closes it; so does its close box.
class FrmAboutkov final
{
public:
    // Shows the box modally, owned by owner and centred on it; returns once it is closed.
    static void showModal(HWND owner, std::u16string_view appFolder);

    // The ID of a control by the name the launcher's code uses for it ("Command3", ...).
    static int controlId(std::string_view name);

private:
    explicit FrmAboutkov(std::u16string_view appFolder);
    ~FrmAboutkov();

    static INT_PTR CALLBACK dialogProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam);
    INT_PTR handle(UINT message, WPARAM wParam, LPARAM lParam);
    void createControls();
    void layOut(UINT dpi);
    void centreOnOwner();

    void Form_Load();
    void Command1_Click();
    void Command2_Click();
    void Command3_Click();
    void Command4_Click();
    void openThenClose(std::u16string_view target);

    std::u16string appFolder_;
    HWND dialog_ = nullptr;
    HWND Command3 = nullptr;
    HWND Command1 = nullptr;
    HWND Command2 = nullptr;
    HWND Command4 = nullptr;
    HWND Label1 = nullptr;
    HWND Label2 = nullptr;
    HFONT smallFont_ = nullptr;
    HFONT boldFont_ = nullptr;
    HFONT largeFont_ = nullptr;
    HIMAGELIST browserIcon_ = nullptr;
};
