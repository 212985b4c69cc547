#include "win32/about_box.h"

#include <commctrl.h>

#include <algorithm>

#include "about/about_box.h"
#include "platform/win_text.h"
#include "win32/dpi.h"
#include "win32/fonts.h"
#include "win32/message_box.h"

namespace layout = about_box;
using platform::Wide;

namespace
{

// A small title bar with a close box only; no task-bar button, since the box is owned.
constexpr DWORD Style = DS_MODALFRAME | WS_POPUP | WS_CAPTION | WS_SYSMENU;
constexpr DWORD ExStyle = WS_EX_TOOLWINDOW | WS_EX_DLGMODALFRAME;

// Clear of IDOK and IDCANCEL, which the dialog manager sends for Enter and Escape.
enum ControlId : int
{
    Command1Id = 201,
    Command2Id,
    Command3Id,
    Command4Id,
    Label1Id,
    Label2Id,
};

// The box is laid out in code; its template only names the kind of window.
struct alignas(DWORD) Template
{
    DLGTEMPLATE header;
    WORD menu;
    WORD windowClass;
    WCHAR title;
};

HINSTANCE instance()
{
    return GetModuleHandleW(nullptr);
}

HWND createControl(HWND parent, const wchar_t *className, DWORD style, const ControlSpec &wanted,
                   int id)
{
    return CreateWindowExW(0, className, Wide(wanted.text).c_str(), WS_CHILD | WS_VISIBLE | style,
                           0, 0, 0, 0, parent, reinterpret_cast<HMENU>(INT_PTR(id)), instance(),
                           nullptr);
}

void replaceFont(HFONT &font, HFONT replacement)
{
    if (font)
        DeleteObject(font);
    font = replacement;
}

}  // namespace

void FrmAboutkov::showModal(HWND owner, std::u16string_view appFolder)
{
    // Built for each showing and gone once closed, so it never holds stale state.
    FrmAboutkov box(appFolder);
    Template dialog = {};
    dialog.header.style = Style;
    dialog.header.dwExtendedStyle = ExStyle;
    DialogBoxIndirectParamW(instance(), &dialog.header, owner, &FrmAboutkov::dialogProc,
                            reinterpret_cast<LPARAM>(&box));
}

int FrmAboutkov::controlId(std::string_view name)
{
    const struct
    {
        std::string_view name;
        int id;
    } ids[] = {{"Command1", Command1Id}, {"Command2", Command2Id}, {"Command3", Command3Id},
               {"Command4", Command4Id}, {"Label1", Label1Id},     {"Label2", Label2Id}};
    for (const auto &entry : ids)
        if (entry.name == name)
            return entry.id;
    return 0;
}

FrmAboutkov::FrmAboutkov(std::u16string_view appFolder) : appFolder_(appFolder) {}

FrmAboutkov::~FrmAboutkov()
{
    for (HFONT font : {smallFont_, boldFont_, largeFont_})
        if (font)
            DeleteObject(font);
    if (browserIcon_)
        ImageList_Destroy(browserIcon_);
}

INT_PTR CALLBACK FrmAboutkov::dialogProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam)
{
    if (message == WM_INITDIALOG)
    {
        SetWindowLongPtrW(dialog, DWLP_USER, lParam);
        reinterpret_cast<FrmAboutkov *>(lParam)->dialog_ = dialog;
    }
    auto *box = reinterpret_cast<FrmAboutkov *>(GetWindowLongPtrW(dialog, DWLP_USER));
    return box ? box->handle(message, wParam, lParam) : FALSE;
}

INT_PTR FrmAboutkov::handle(UINT message, WPARAM wParam, LPARAM)
{
    switch (message)
    {
        case WM_INITDIALOG:
            SetWindowTextW(dialog_, Wide(layout::Caption).c_str());
            createControls();
            layOut(DpiOf(dialog_));
            centreOnOwner();
            Form_Load();
            // The focus the dialog manager's way, so the homepage button is also the one Enter
            // presses.
            SendMessageW(dialog_, WM_NEXTDLGCTL, reinterpret_cast<WPARAM>(Command3), TRUE);
            return FALSE;
        case WM_DPICHANGED:
            layOut(HIWORD(wParam));
            return TRUE;
        case WM_COMMAND:
            switch (LOWORD(wParam))
            {
                case Command1Id:
                    Command1_Click();
                    break;
                case Command2Id:
                    Command2_Click();
                    break;
                case Command3Id:
                    Command3_Click();
                    break;
                case Command4Id:
                    Command4_Click();
                    break;
                case IDOK:
                    // Enter with no default button: the button that has the focus acts.
                    if (const HWND focus = GetFocus(); focus && GetParent(focus) == dialog_)
                        SendMessageW(focus, BM_CLICK, 0, 0);
                    break;
                default:
                    // Escape (IDCANCEL): no cancel button, the box stays open.
                    break;
            }
            return TRUE;
        case WM_CLOSE:
            // The close box closes without opening anything.
            EndDialog(dialog_, 0);
            return TRUE;
        default:
            return FALSE;
    }
}

void FrmAboutkov::createControls()
{
    // Made in the order the Tab key takes.
    Command3 = createControl(dialog_, WC_BUTTONW, WS_TABSTOP | WS_GROUP | BS_PUSHBUTTON,
                             layout::Command3, Command3Id);
    Command1 = createControl(dialog_, WC_BUTTONW, WS_TABSTOP | WS_GROUP | BS_PUSHBUTTON,
                             layout::Command1, Command1Id);
    Command2 = createControl(dialog_, WC_BUTTONW, WS_TABSTOP | WS_GROUP | BS_PUSHBUTTON,
                             layout::Command2, Command2Id);
    Command4 = createControl(dialog_, WC_BUTTONW, WS_TABSTOP | WS_GROUP | BS_PUSHBUTTON,
                             layout::Command4, Command4Id);
    Label1 = createControl(dialog_, WC_STATICW, SS_CENTER | SS_NOPREFIX, layout::Label1, Label1Id);
    Label2 = createControl(dialog_, WC_STATICW, SS_CENTER | SS_NOPREFIX, layout::Label2, Label2Id);
}

void FrmAboutkov::layOut(UINT dpi)
{
    const SIZE size = WindowSizeFor(layout::ClientWidth, layout::ClientHeight, Style, ExStyle, dpi);
    SetWindowPos(dialog_, nullptr, 0, 0, size.cx, size.cy,
                 SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);

    replaceFont(smallFont_, CreateFontFor(layout::Command3.font, dpi));
    replaceFont(boldFont_, CreateFontFor(layout::Label1.font, dpi));
    replaceFont(largeFont_, CreateFontFor(layout::Command1.font, dpi));
    const struct
    {
        HWND control;
        const ControlSpec &wanted;
        HFONT font;
    } controls[] = {
        {Command3, layout::Command3, smallFont_}, {Command4, layout::Command4, smallFont_},
        {Label1, layout::Label1, boldFont_},      {Label2, layout::Label2, boldFont_},
        {Command2, layout::Command2, largeFont_}, {Command1, layout::Command1, largeFont_},
    };
    for (const auto &control : controls)
    {
        const RECT place = PxRect(control.wanted.place, dpi);
        MoveWindow(control.control, place.left, place.top, place.right - place.left,
                   place.bottom - place.top, TRUE);
        SendMessageW(control.control, WM_SETFONT, WPARAM(control.font), TRUE);
    }

    // The globe above the caption: the icon's 32 or 48 pixel image as the DPI wants, unscaled.
    const int iconSize = dpi >= 144 ? 48 : 32;
    HICON globe = static_cast<HICON>(
        LoadImageW(instance(), MAKEINTRESOURCEW(2), IMAGE_ICON, iconSize, iconSize, 0));
    if (browserIcon_)
        ImageList_Destroy(browserIcon_);
    browserIcon_ = ImageList_Create(iconSize, iconSize, ILC_COLOR32 | ILC_MASK, 1, 0);
    if (globe)
    {
        ImageList_AddIcon(browserIcon_, globe);
        DestroyIcon(globe);
    }
    BUTTON_IMAGELIST picture = {browserIcon_, {0, 0, 0, 0}, BUTTON_IMAGELIST_ALIGN_TOP};
    SendMessageW(Command3, BCM_SETIMAGELIST, 0, reinterpret_cast<LPARAM>(&picture));
}

void FrmAboutkov::centreOnOwner()
{
    RECT owner = {};
    GetWindowRect(GetWindow(dialog_, GW_OWNER), &owner);
    RECT box = {};
    GetWindowRect(dialog_, &box);
    const int width = box.right - box.left;
    const int height = box.bottom - box.top;
    int left = (owner.left + owner.right - width) / 2;
    int top = (owner.top + owner.bottom - height) / 2;
    // Never partly off the screen.
    const RECT area = WorkAreaOf(GetWindow(dialog_, GW_OWNER));
    left = std::max(int(area.left), std::min(left, int(area.right) - width));
    top = std::max(int(area.top), std::min(top, int(area.bottom) - height));
    SetWindowPos(dialog_, nullptr, left, top, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
}

void FrmAboutkov::Form_Load()
{
    SetWindowTextW(Label1, Wide(layout::VersionLine()).c_str());
}

void FrmAboutkov::Command1_Click()
{
    EndDialog(dialog_, 0);
}

void FrmAboutkov::Command2_Click()
{
    openThenClose(layout::DocumentPath(appFolder_));
}

void FrmAboutkov::Command3_Click()
{
    openThenClose(layout::HomepageAddress());
}

void FrmAboutkov::Command4_Click()
{
    openThenClose(layout::MailLink());
}

void FrmAboutkov::openThenClose(std::u16string_view target)
{
    layout::OpenTarget(reinterpret_cast<std::uintptr_t>(dialog_), target, appFolder_,
                       [this](std::u16string_view text) { ShowMessage(dialog_, text); });
    EndDialog(dialog_, 0);
}
