#include "win32/main_window.h"

#include <commctrl.h>
#include <windowsx.h>

#include <vector>

#include "about/about_box.h"
#include "catalogue/utf16.h"
#include "launcher/launcher_settings.h"
#include "launcher/main_window.h"
#include "launcher/play_action.h"
#include "platform/win_text.h"
#include "win32/about_box.h"
#include "win32/dpi.h"
#include "win32/fonts.h"
#include "win32/message_box.h"

namespace layout = main_window;
using platform::Utf16Of;
using platform::Wide;

namespace
{

const wchar_t ClassName[] = L"ReravodidarozMainForm";
// A fixed border with title bar, system menu and close box; no minimize or maximize box.
constexpr DWORD Style = WS_OVERLAPPED | WS_CAPTION | WS_SYSMENU;
constexpr DWORD ExStyle = 0;

// Control IDs: clear of IDOK and IDCANCEL, which the dialog manager sends for Enter and Escape.
enum ControlId : int
{
    Frame1Id = 100,
    List1Id,
    OptionsTextId,
    AltCmdCheckId,
    AltCmdTextId,
    Command1Id,
    Command2Id,
    StatusBar1Id,
};

// Every control that takes the focus is a group of its own, so the arrow keys never move the
// focus from one button to the next.
constexpr DWORD FocusStyle = WS_CHILD | WS_VISIBLE | WS_TABSTOP | WS_GROUP;

HINSTANCE instance()
{
    return GetModuleHandleW(nullptr);
}

void registerClass()
{
    static bool registered = false;
    if (registered)
        return;
    WNDCLASSEXW windowClass = {};
    windowClass.cbSize = sizeof windowClass;
    windowClass.lpfnWndProc = DefWindowProcW;
    windowClass.hInstance = instance();
    windowClass.hIcon =
        static_cast<HICON>(LoadImageW(instance(), MAKEINTRESOURCEW(1), IMAGE_ICON,
                                      GetSystemMetrics(SM_CXICON), GetSystemMetrics(SM_CYICON), 0));
    windowClass.hIconSm = static_cast<HICON>(LoadImageW(instance(), MAKEINTRESOURCEW(1), IMAGE_ICON,
                                                        GetSystemMetrics(SM_CXSMICON),
                                                        GetSystemMetrics(SM_CYSMICON), 0));
    windowClass.hCursor = LoadCursorW(nullptr, IDC_ARROW);
    windowClass.hbrBackground = reinterpret_cast<HBRUSH>(COLOR_BTNFACE + 1);
    windowClass.lpszClassName = ClassName;
    registered = RegisterClassExW(&windowClass) != 0;
}

HWND createControl(HWND parent, const wchar_t *className, DWORD style, DWORD exStyle, int id,
                   std::u16string_view text = {})
{
    return CreateWindowExW(exStyle, className, Wide(text).c_str(), style, 0, 0, 0, 0, parent,
                           reinterpret_cast<HMENU>(INT_PTR(id)), instance(), nullptr);
}

MainForm *formOf(HWND window)
{
    return reinterpret_cast<MainForm *>(GetWindowLongPtrW(window, GWLP_USERDATA));
}

std::u16string windowText(HWND window)
{
    std::wstring text(std::size_t(GetWindowTextLengthW(window)) + 1, L'\0');
    text.resize(std::size_t(GetWindowTextW(window, text.data(), int(text.size()))));
    return Utf16Of(text);
}

void replaceFont(HFONT &font, HFONT replacement)
{
    if (font)
        DeleteObject(font);
    font = replacement;
}

}  // namespace

MainForm::MainForm(std::u16string appFolder) : appFolder_(std::move(appFolder))
{
    registerClass();
    window_ = CreateWindowExW(ExStyle, ClassName, Wide(layout::Title).c_str(), Style, CW_USEDEFAULT,
                              CW_USEDEFAULT, 0, 0, nullptr, nullptr, instance(), nullptr);
    SetWindowLongPtrW(window_, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(this));
    SetWindowLongPtrW(window_, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(&MainForm::windowProc));
    createControls();
    layOut(DpiOf(window_));
    // Once the status bar has its two panels.
    setStatusPanel(0, layout::FileNamePanelAtStart);
    setStatusPanel(1, layout::SystemPanelAtStart);
    centreOnWorkArea();
    Form_Load();
}

MainForm::~MainForm()
{
    if (IsWindow(window_))
        DestroyWindow(window_);
    for (HFONT font : {windowFont_, listFont_, textFont_, buttonFont_})
        if (font)
            DeleteObject(font);
}

void MainForm::show(int showCommand)
{
    ShowWindow(window_, showCommand);
    UpdateWindow(window_);
    SetFocus(List1);
}

void MainForm::createControls()
{
    // Made in the order the Tab key takes; the frame last, so it lies beneath what it holds.
    List1 = createControl(window_, WC_LISTBOXW,
                          FocusStyle | WS_VSCROLL | LBS_NOTIFY | LBS_NOINTEGRALHEIGHT,
                          WS_EX_CLIENTEDGE, List1Id);
    Command2 = createControl(window_, WC_BUTTONW, FocusStyle | BS_PUSHBUTTON, 0, Command2Id,
                             layout::Command2.text);
    AltCmdCheck = createControl(window_, WC_BUTTONW, FocusStyle | BS_AUTOCHECKBOX, 0, AltCmdCheckId,
                                layout::AltCmdCheck.text);
    AltCmdText = createControl(window_, WC_EDITW, FocusStyle | ES_AUTOHSCROLL, WS_EX_CLIENTEDGE,
                               AltCmdTextId);
    Command1 = createControl(window_, WC_BUTTONW, FocusStyle | BS_PUSHBUTTON, 0, Command1Id,
                             layout::Command1.text);
    OptionsText = createControl(window_, WC_EDITW, FocusStyle | ES_AUTOHSCROLL, WS_EX_CLIENTEDGE,
                                OptionsTextId);
    Frame1 = createControl(window_, WC_BUTTONW, WS_CHILD | WS_VISIBLE | BS_GROUPBOX, 0, Frame1Id,
                           layout::Frame1.text);
    StatusBar1 = createControl(window_, STATUSCLASSNAMEW, WS_CHILD | WS_VISIBLE, 0, StatusBar1Id);
    // No limit below what the store holds: 0 lifts the edit control's own of 32,767 characters.
    for (HWND edit : {AltCmdText, OptionsText})
        SendMessageW(edit, EM_SETLIMITTEXT, 0, 0);

    // The list and Play see every mouse press themselves: the default handling of a right press
    // would move nothing, but the launcher acts on it, and Play acts on any button going down.
    listDefault_ = reinterpret_cast<WNDPROC>(
        SetWindowLongPtrW(List1, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(&MainForm::listProc)));
    playDefault_ = reinterpret_cast<WNDPROC>(
        SetWindowLongPtrW(Command2, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(&MainForm::playProc)));
}

void MainForm::layOut(UINT dpi)
{
    dpi_ = dpi;
    const SIZE size = WindowSizeFor(layout::ClientWidth, layout::ClientHeight, Style, ExStyle, dpi);
    SetWindowPos(window_, nullptr, 0, 0, size.cx, size.cy,
                 SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);

    replaceFont(windowFont_, CreateFontFor(layout::WindowFont, dpi));
    replaceFont(listFont_, CreateFontFor(layout::List1.font, dpi));
    replaceFont(textFont_, CreateFontFor(layout::OptionsText.font, dpi));
    replaceFont(buttonFont_, CreateFontFor(layout::Command2.font, dpi));

    const int frameLeft = layout::Frame1.place.left;
    const int frameTop = layout::Frame1.place.top;
    const struct
    {
        HWND control;
        const ControlSpec &wanted;
        bool inFrame;
        HFONT font;
    } controls[] = {
        {Frame1, layout::Frame1, false, windowFont_},
        {List1, layout::List1, true, listFont_},
        {OptionsText, layout::OptionsText, true, textFont_},
        {AltCmdCheck, layout::AltCmdCheck, false, windowFont_},
        {AltCmdText, layout::AltCmdText, false, textFont_},
        {Command1, layout::Command1, false, buttonFont_},
        {Command2, layout::Command2, false, buttonFont_},
    };
    for (const auto &control : controls)
    {
        const RECT place = PxRect(control.wanted.place, dpi, control.inFrame ? frameLeft : 0,
                                  control.inFrame ? frameTop : 0);
        MoveWindow(control.control, place.left, place.top, place.right - place.left,
                   place.bottom - place.top, TRUE);
        SendMessageW(control.control, WM_SETFONT, WPARAM(control.font), TRUE);
    }

    SendMessageW(StatusBar1, WM_SETFONT, WPARAM(windowFont_), FALSE);
    SendMessageW(StatusBar1, SB_SETMINHEIGHT, WPARAM(Px(layout::StatusBarHeight, dpi)), 0);
    SendMessageW(StatusBar1, WM_SIZE, 0, 0);
    RECT client = {};
    GetClientRect(window_, &client);
    int edges[2] = {client.right - Px(layout::SystemPanelWidth, dpi), -1};
    SendMessageW(StatusBar1, SB_SETPARTS, 2, reinterpret_cast<LPARAM>(edges));
    InvalidateRect(window_, nullptr, TRUE);
}

void MainForm::centreOnWorkArea()
{
    const RECT area = WorkAreaOf(window_);
    RECT frame = {};
    GetWindowRect(window_, &frame);
    const int width = frame.right - frame.left;
    const int height = frame.bottom - frame.top;
    SetWindowPos(window_, nullptr, area.left + (area.right - area.left - width) / 2,
                 area.top + (area.bottom - area.top - height) / 2, 0, 0,
                 SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
}

HWND MainForm::control(std::string_view name) const
{
    const struct
    {
        std::string_view name;
        HWND control;
    } controls[] = {
        {"Frame1", Frame1},           {"List1", List1},           {"OptionsText", OptionsText},
        {"AltCmdCheck", AltCmdCheck}, {"AltCmdText", AltCmdText}, {"Command1", Command1},
        {"Command2", Command2},       {"StatusBar1", StatusBar1},
    };
    for (const auto &control : controls)
        if (control.name == name)
            return control.control;
    return nullptr;
}

std::u16string MainForm::statusPanel(std::u16string_view key) const
{
    const WPARAM part = key == layout::FileNamePanel ? 0 : 1;
    const LRESULT length = SendMessageW(StatusBar1, SB_GETTEXTLENGTHW, part, 0);
    std::wstring text(std::size_t(LOWORD(length)) + 1, L'\0');
    SendMessageW(StatusBar1, SB_GETTEXTW, part, reinterpret_cast<LPARAM>(text.data()));
    text.resize(LOWORD(length));
    return Utf16Of(text);
}

void MainForm::setStatusPanel(int part, std::u16string_view text)
{
    SendMessageW(StatusBar1, SB_SETTEXTW, WPARAM(part),
                 reinterpret_cast<LPARAM>(Wide(DisplayTextOf(text)).c_str()));
}

LRESULT CALLBACK MainForm::windowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam)
{
    if (MainForm *form = formOf(window))
        return form->handle(message, wParam, lParam);
    return DefWindowProcW(window, message, wParam, lParam);
}

LRESULT MainForm::handle(UINT message, WPARAM wParam, LPARAM lParam)
{
    switch (message)
    {
        case WM_COMMAND:
            onCommand(LOWORD(wParam), HIWORD(wParam));
            return 0;
        case WM_DPICHANGED:
        {
            const RECT *suggested = reinterpret_cast<const RECT *>(lParam);
            SetWindowPos(window_, nullptr, suggested->left, suggested->top, 0, 0,
                         SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
            layOut(HIWORD(wParam));
            return 0;
        }
        case WM_CLOSE:
            DestroyWindow(window_);
            return 0;
        case WM_DESTROY:
            if (quitWhenClosed_)
                PostQuitMessage(0);
            return 0;
        default:
            return DefWindowProcW(window_, message, wParam, lParam);
    }
}

void MainForm::onCommand(int id, int code)
{
    switch (id)
    {
        case List1Id:
            if (code == LBN_SELCHANGE)
                List1_Click();
            break;
        case AltCmdCheckId:
            // A greyed box only ever comes from the stored options; once the user changes it,
            // it is a plain two-state box, and the first click checks it.
            if (code == BN_CLICKED && greyedCheck_)
            {
                greyedCheck_ = false;
                SendMessageW(AltCmdCheck, BM_SETSTYLE, BS_AUTOCHECKBOX, TRUE);
                SendMessageW(AltCmdCheck, BM_SETCHECK, BST_CHECKED, 0);
            }
            break;
        case Command1Id:
            if (code == BN_CLICKED)
                Command1_Click();
            break;
        default:
            // Play has no click: Space and Enter on it, and Enter anywhere (IDOK), do nothing.
            break;
    }
}

LRESULT CALLBACK MainForm::listProc(HWND list, UINT message, WPARAM wParam, LPARAM lParam)
{
    MainForm *form = formOf(GetParent(list));
    switch (message)
    {
        case WM_RBUTTONDOWN:
        case WM_RBUTTONDBLCLK:
            // Not passed on: the right press reads the folder again and selects nothing.
            form->List1_MouseDown(MouseButton::Right);
            return 0;
        case WM_LBUTTONDOWN:
        case WM_MBUTTONDOWN:
        {
            const LRESULT result =
                CallWindowProcW(form->listDefault_, list, message, wParam, lParam);
            form->List1_MouseDown(message == WM_LBUTTONDOWN ? MouseButton::Left
                                                            : MouseButton::Middle);
            return result;
        }
        case WM_LBUTTONDBLCLK:
        {
            const LRESULT result =
                CallWindowProcW(form->listDefault_, list, message, wParam, lParam);
            // Told from the point itself: the list's own hit test answers in 16 bits only.
            const POINT point = {GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam)};
            if (form->lineAt(point) >= 0)
            {
                // The press ends here: a message box may take the release.
                if (GetCapture() == list)
                    ReleaseCapture();
                form->List1_DblClick();
            }
            return result;
        }
        default:
            return CallWindowProcW(form->listDefault_, list, message, wParam, lParam);
    }
}

LRESULT CALLBACK MainForm::playProc(HWND button, UINT message, WPARAM wParam, LPARAM lParam)
{
    MainForm *form = formOf(GetParent(button));
    switch (message)
    {
        case WM_LBUTTONDOWN:
        case WM_LBUTTONDBLCLK:
        {
            // Shown pressed and focused as any button is, then Play at once, not at the release.
            const LRESULT result =
                CallWindowProcW(form->playDefault_, button, WM_LBUTTONDOWN, wParam, lParam);
            form->Command2_MouseDown(MouseButton::Left);
            // A message box opened meanwhile took the release with it: don't leave it down.
            if (!(GetKeyState(VK_LBUTTON) & 0x8000))
            {
                if (GetCapture() == button)
                    ReleaseCapture();
                SendMessageW(button, BM_SETSTATE, FALSE, 0);
            }
            return result;
        }
        case WM_RBUTTONDOWN:
        case WM_RBUTTONDBLCLK:
            form->Command2_MouseDown(MouseButton::Right);
            return 0;
        case WM_MBUTTONDOWN:
        case WM_MBUTTONDBLCLK:
            form->Command2_MouseDown(MouseButton::Middle);
            return 0;
        case WM_XBUTTONDOWN:
        case WM_XBUTTONDBLCLK:
            form->Command2_MouseDown(MouseButton::Other);
            return TRUE;
        default:
            return CallWindowProcW(form->playDefault_, button, message, wParam, lParam);
    }
}

LRESULT MainForm::lineAt(POINT point) const
{
    RECT client = {};
    GetClientRect(List1, &client);
    if (!PtInRect(&client, point))
        return -1;
    const LRESULT top = SendMessageW(List1, LB_GETTOPINDEX, 0, 0);
    const LRESULT height = SendMessageW(List1, LB_GETITEMHEIGHT, 0, 0);
    const LRESULT count = SendMessageW(List1, LB_GETCOUNT, 0, 0);
    if (top < 0 || height <= 0)
        return -1;
    const LRESULT line = top + point.y / height;
    return line < count ? line : -1;
}

void MainForm::Form_Load()
{
    layout::StartList start = layout::LoadStartList(appFolder_);
    fillList(start.lines);
    if (start.firstSelected)
    {
        SendMessageW(List1, LB_SETCURSEL, 0, 0);
        List1_Click();
    }
    SetWindowTextW(Frame1, Wide(start.frameCaption).c_str());
    LoadLauncherSettings();
}

void MainForm::fillList(const GameLines &lines)
{
    // The lines come sorted; the list neither sorts nor redraws while it takes them in.
    SendMessageW(List1, WM_SETREDRAW, FALSE, 0);
    SendMessageW(List1, LB_RESETCONTENT, 0, 0);
    std::size_t bytes = 0;
    for (const std::u16string &line : lines)
        bytes += (line.size() + 1) * sizeof(char16_t);
    SendMessageW(List1, LB_INITSTORAGE, WPARAM(lines.size()), LPARAM(bytes));
    for (const std::u16string &line : lines)
        SendMessageW(List1, LB_ADDSTRING, 0, reinterpret_cast<LPARAM>(line.c_str()));
    SendMessageW(List1, WM_SETREDRAW, TRUE, 0);
    InvalidateRect(List1, nullptr, TRUE);
}

void MainForm::RefreshGameList()
{
    fillList(ScanGameFolder(appFolder_));
}

std::optional<std::u16string> MainForm::selectedLine() const
{
    const LRESULT selected = SendMessageW(List1, LB_GETCURSEL, 0, 0);
    if (selected == LB_ERR)
        return std::nullopt;
    const LRESULT length = SendMessageW(List1, LB_GETTEXTLEN, WPARAM(selected), 0);
    std::u16string line(std::size_t(length > 0 ? length : 0) + 1, u'\0');
    SendMessageW(List1, LB_GETTEXT, WPARAM(selected), reinterpret_cast<LPARAM>(line.data()));
    line.resize(std::size_t(length > 0 ? length : 0));
    return line;
}

void MainForm::List1_Click()
{
    // Emptying the list clears the selection too; the status bar keeps the last game until the
    // user picks another.
    const std::optional<std::u16string> line = selectedLine();
    if (!line)
        return;
    const layout::StatusTexts status = layout::StatusOf(*line);
    setStatusPanel(0, status.fileName);
    setStatusPanel(1, status.systemTag);
}

void MainForm::List1_MouseDown(MouseButton button)
{
    if (layout::RefreshesGameList(button))
        RefreshGameList();
}

void MainForm::List1_DblClick()
{
    Command2_MouseDown(MouseButton::Left);
}

void MainForm::Command2_MouseDown(MouseButton button)
{
    const std::optional<std::u16string> line = selectedLine();
    std::optional<std::u16string_view> selected;
    if (line)
        selected = *line;
    PressPlay(button, currentSettings(), selected, appFolder_,
              [this](std::u16string_view text) { ShowMessage(window_, text); });
}

void MainForm::Command1_Click()
{
    FrmAboutkov::showModal(window_, appFolder_);
}

void MainForm::LoadLauncherSettings()
{
    const LauncherSettings settings = ReadLauncherSettings();
    greyedCheck_ = settings.altCmdCheck == 2;
    SendMessageW(AltCmdCheck, BM_SETSTYLE, greyedCheck_ ? BS_AUTO3STATE : BS_AUTOCHECKBOX, TRUE);
    const WPARAM states[] = {BST_UNCHECKED, BST_CHECKED, BST_INDETERMINATE};
    SendMessageW(AltCmdCheck, BM_SETCHECK, states[settings.altCmdCheck], 0);
    SetWindowTextW(AltCmdText, Wide(settings.altCmdText).c_str());
    SetWindowTextW(OptionsText, Wide(settings.optionsText).c_str());
}

LauncherSettings MainForm::currentSettings() const
{
    LauncherSettings settings;
    switch (SendMessageW(AltCmdCheck, BM_GETCHECK, 0, 0))
    {
        case BST_CHECKED:
            settings.altCmdCheck = 1;
            break;
        case BST_INDETERMINATE:
            settings.altCmdCheck = 2;
            break;
        default:
            settings.altCmdCheck = 0;
    }
    settings.altCmdText = windowText(AltCmdText);
    settings.optionsText = windowText(OptionsText);
    return settings;
}
