#include "win32/about_box.h"

#include "win32/message_box.h"
#include "win32/message_loop.h"

using namespace about_box;

namespace
{

// A small title bar with a close box only; no task-bar button, since the box is owned.
constexpr DWORD Style = WS_POPUP | WS_CAPTION | WS_SYSMENU;
constexpr DWORD ExStyle = WS_EX_TOOLWINDOW | WS_EX_DLGMODALFRAME;
constexpr int BrowserIcon = 2;

}  // namespace

void AboutBox::showModal(HWND owner, System &system, std::u16string_view appFolder)
{
    // Built for each showing and gone once closed, so it never holds stale state. Modal as a
    // dialog is: its owner takes no input until it is closed.
    AboutBox box(owner, system, appFolder);
    EnableWindow(owner, FALSE);
    ShowWindow(box.window(), SW_SHOW);
    RunModalLoop(box.window(), box.closed_);
    // The owner is enabled before the box goes, so that Windows activates the owner again.
    EnableWindow(owner, TRUE);
    DestroyWindow(box.window());
}

const wchar_t *AboutBox::className()
{
    return L"ReravodidarozFrmAboutkov";
}

AboutBox::AboutBox(HWND owner, System &system, std::u16string_view appFolder)
    : Window(about_box::Table), controller_(*this, system, std::u16string(appFolder))
{
    create(Style, ExStyle, owner, 0);
    RECT ownerRect = {};
    GetWindowRect(owner, &ownerRect);
    centreOn(ownerRect);
    controller_.start();
}

AboutBox::~AboutBox()
{
    if (browserIcon_)
        ImageList_Destroy(browserIcon_);
}

LRESULT AboutBox::handle(UINT message, WPARAM wParam, LPARAM lParam)
{
    if (message == WM_CLOSE)
    {
        // The close box closes without opening anything.
        closeBox();
        return 0;
    }
    return Window::handle(message, wParam, lParam);
}

void AboutBox::onCommand(int role, int code)
{
    if (code == BN_CLICKED)
        controller_.onButtonClicked(Control(role));
}

void AboutBox::onEnter()
{
    // No default button: Enter acts on the button that has the focus.
    const HWND focus = GetFocus();
    if (focus && GetParent(focus) == window())
        SendMessageW(focus, BM_CLICK, 0, 0);
}

void AboutBox::layOut(UINT dpi)
{
    Window::layOut(dpi);
    // The globe above the caption: the icon's 32 or 48 pixel image as the DPI wants, unscaled.
    const int iconSize = dpi >= 144 ? 48 : 32;
    HICON globe =
        static_cast<HICON>(LoadImageW(GetModuleHandleW(nullptr), MAKEINTRESOURCEW(BrowserIcon),
                                      IMAGE_ICON, iconSize, iconSize, 0));
    if (browserIcon_)
        ImageList_Destroy(browserIcon_);
    browserIcon_ = ImageList_Create(iconSize, iconSize, ILC_COLOR32 | ILC_MASK, 1, 0);
    if (globe)
    {
        ImageList_AddIcon(browserIcon_, globe);
        DestroyIcon(globe);
    }
    BUTTON_IMAGELIST picture = {browserIcon_, {0, 0, 0, 0}, BUTTON_IMAGELIST_ALIGN_TOP};
    SendMessageW(control(HomepageButton), BCM_SETIMAGELIST, 0, reinterpret_cast<LPARAM>(&picture));
}

void AboutBox::setText(Control control, std::u16string_view text)
{
    Window::setText(control, text);
}

void AboutBox::closeBox()
{
    closed_ = true;
}

void AboutBox::showText(std::u16string_view text)
{
    ShowMessage(window(), text);
}

std::uintptr_t AboutBox::windowHandle() const
{
    return reinterpret_cast<std::uintptr_t>(window());
}
