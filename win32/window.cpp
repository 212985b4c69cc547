/*
 * Binds a C++ object to a native window built from a window table. create registers a class named
 * after the table and passes this as the creation parameter, so windowProc can store it in the
 * window's user data at WM_NCCREATE. It then makes the controls and lays them out for the window's
 * DPI. Every window message goes to the virtual handle, which turns WM_COMMAND into onCommand by
 * role, keeps the focus across activation and lays out again on a DPI change. Controls whose
 * presses the launcher handles are subclassed, so controlProc sends them through handleControl
 * before their own procedure. Roles index the table's rows, controls_ and controlDefaults_ alike,
 * and a control's ID is its role offset by ControlIdOf.
 */
#include "win32/window.h"

#include <commctrl.h>
#include <windowsx.h>

#include <algorithm>

#include "platform/win_text.h"
#include "win32/accessibility.h"
#include "win32/dpi.h"
#include "win32/fonts.h"

using platform::Utf16Of;
using platform::Wide;

namespace
{

// The module of the running executable, used as the instance for the class, its icons and every
// window made here.
HINSTANCE instance()
{
    return GetModuleHandleW(nullptr);
}

// Each table gets its own class name: a fixed prefix followed by the table's name, widened for the
// wide-character API.
std::wstring classNameOf(const WindowTable &table)
{
    return L"Reravodidaroz" + Wide(std::u16string(table.name.begin(), table.name.end()));
}

// A class is registered once per process: a later window of the same table finds it already
// registered and keeps the first registration's procedure and icon.
void registerClass(const std::wstring &name, WNDPROC procedure, int icon)
{
    WNDCLASSEXW windowClass = {};
    windowClass.cbSize = sizeof windowClass;
    if (GetClassInfoExW(instance(), name.c_str(), &windowClass))
        return;
    windowClass.lpfnWndProc = procedure;
    windowClass.hInstance = instance();
    if (icon)
    {
        // Large and small icons are each loaded at the size the system metrics give for them.
        windowClass.hIcon = static_cast<HICON>(LoadImageW(instance(), MAKEINTRESOURCEW(icon),
                                                          IMAGE_ICON, GetSystemMetrics(SM_CXICON),
                                                          GetSystemMetrics(SM_CYICON), 0));
        windowClass.hIconSm = static_cast<HICON>(
            LoadImageW(instance(), MAKEINTRESOURCEW(icon), IMAGE_ICON,
                       GetSystemMetrics(SM_CXSMICON), GetSystemMetrics(SM_CYSMICON), 0));
    }
    windowClass.hCursor = LoadCursorW(nullptr, IDC_ARROW);
    // COLOR_BTNFACE + 1 is the Win32 way to name a system colour as a class brush, so the
    // background follows the dialog face colour.
    windowClass.hbrBackground = reinterpret_cast<HBRUSH>(COLOR_BTNFACE + 1);
    windowClass.lpszClassName = name.c_str();
    RegisterClassExW(&windowClass);
}

// The class and styles a ControlKind becomes, before createControls adds the child, visible and
// focus styles.
struct NativeControl
{
    const wchar_t *className;
    DWORD style;
    DWORD exStyle;
};

NativeControl nativeControlOf(ControlKind kind)
{
    switch (kind)
    {
        case ControlKind::Frame:
            return {WC_BUTTONW, BS_GROUPBOX, 0};
        case ControlKind::List:
            // The lines come sorted from the core; the control must not sort them again. The
            // letters a user types come to the window (WM_CHARTOITEM), which finds the line.
            return {WC_LISTBOXW,
                    WS_VSCROLL | LBS_NOTIFY | LBS_NOINTEGRALHEIGHT | LBS_WANTKEYBOARDINPUT,
                    WS_EX_CLIENTEDGE};
        case ControlKind::TextBox:
            return {WC_EDITW, ES_AUTOHSCROLL, WS_EX_CLIENTEDGE};
        case ControlKind::CheckBox:
            // Not automatic: the launcher's rule decides the state a click leaves.
            return {WC_BUTTONW, BS_3STATE, 0};
        case ControlKind::Button:
        case ControlKind::PressButton:
        case ControlKind::PictureButton:
            return {WC_BUTTONW, BS_PUSHBUTTON, 0};
        case ControlKind::Label:
            return {WC_STATICW, SS_CENTER | SS_NOPREFIX, 0};
        case ControlKind::StatusBar:
            return {STATUSCLASSNAMEW, 0, 0};
    }
    // Reached only for a kind the switch does not list: a plain static control.
    return {WC_STATICW, 0, 0};
}

// Mouse presses are the launcher's to handle on these; every other control keeps its own.
bool reportsPresses(ControlKind kind)
{
    return kind == ControlKind::List || kind == ControlKind::PressButton;
}

// Single-line controls whose height is taken from their font rather than from the table; see
// layOut.
bool ShowsALine(ControlKind kind)
{
    return kind == ControlKind::TextBox || kind == ControlKind::Label;
}

}  // namespace

// The buffer holds the reported length plus one for the terminator GetWindowTextW writes, then is
// cut to the count actually copied, which may be less than the length first reported.
std::u16string WindowText(HWND window)
{
    std::wstring text(std::size_t(GetWindowTextLengthW(window)) + 1, L'\0');
    text.resize(std::size_t(GetWindowTextW(window, text.data(), int(text.size()))));
    return Utf16Of(text);
}

// Only sizes the per-role vectors; nothing native exists until create. The table is held by
// reference, so it must outlive the window.
Window::Window(const WindowTable &table)
    : table_(table),
      controls_(table.controls.size(), nullptr),
      controlDefaults_(table.controls.size(), nullptr)
{
}

// Destroys the native window only if it still exists, since WM_NCDESTROY clears window_ when it
// goes first; the child controls go with it, then the fonts layOut made are freed.
Window::~Window()
{
    if (window_ && IsWindow(window_))
        DestroyWindow(window_);
    for (const auto &font : fonts_)
        DeleteObject(font.second);
}

// Linear search through the table's rows; null when no row has that name.
HWND Window::controlNamed(std::string_view name) const
{
    for (const ControlRow &row : table_.controls)
        if (row.name == name)
            return control(row.role);
    return nullptr;
}

void Window::create(DWORD style, DWORD exStyle, HWND owner, int icon)
{
    const std::wstring className = classNameOf(table_);
    registerClass(className, &Window::windowProc, icon);
    // Bound to this object at WM_NCCREATE, from the creation parameter.
    CreateWindowExW(exStyle, className.c_str(), Wide(table_.caption).c_str(), style, CW_USEDEFAULT,
                    CW_USEDEFAULT, 0, 0, owner, nullptr, instance(), this);
    // window_ is already set here by windowProc during CreateWindowExW, and createControls needs
    // it as the parent of each control.
    createControls();
    // The window was created at zero size; this first layout gives it and its controls their sizes
    // and fonts for the DPI of the monitor it opened on.
    layOut(DpiOf(window_));
}

void Window::createControls()
{
    // Made in the Tab order, which the dialog manager reads from the order of creation; those
    // that take no focus after them, so a frame lies beneath what it holds.
    std::vector<int> order = TabOrder(table_);
    // TabOrder must list every control that takes the focus, since only those and the ones
    // appended here are created.
    for (const ControlRow &row : table_.controls)
        if (!TakesFocus(row.kind))
            order.push_back(row.role);
    for (const int role : order)
    {
        // Roles index the table's rows, so each row is found directly from its role.
        const ControlRow &row = table_.controls[std::size_t(role)];
        const NativeControl native = nativeControlOf(row.kind);
        // Each control that takes the focus is a group of its own, so the arrow keys never
        // move the focus from one button to the next.
        const DWORD focus = TakesFocus(row.kind) ? WS_TABSTOP | WS_GROUP : 0;
        // Every control starts at zero size and is placed by layOut; its ID is ControlIdOf(role),
        // which handle and controlProc turn back into the role.
        HWND control = CreateWindowExW(native.exStyle, native.className, Wide(row.text).c_str(),
                                       WS_CHILD | WS_VISIBLE | focus | native.style, 0, 0, 0, 0,
                                       window_, reinterpret_cast<HMENU>(INT_PTR(ControlIdOf(role))),
                                       instance(), nullptr);
        controls_[std::size_t(role)] = control;
        if (row.kind == ControlKind::TextBox)
            // No limit below what the store holds: 0 lifts the edit control's own 32,767.
            SendMessageW(control, EM_SETLIMITTEXT, 0, 0);
        // Subclassed: the control's own procedure is kept in controlDefaults_ so handleControl can
        // pass on what it does not take; other controls leave their slot null.
        if (reportsPresses(row.kind))
            controlDefaults_[std::size_t(role)] = reinterpret_cast<WNDPROC>(SetWindowLongPtrW(
                control, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(&Window::controlProc)));
        // An explicit name wins over one taken from another row's text, and that row's text is
        // read as it stands at creation.
        if (!row.accessibleName.empty())
            SetAccessibleText(control, Spoken::Name, row.accessibleName);
        else if (row.accessibleNameFrom != NoRow)
            SetAccessibleText(control, Spoken::Name,
                              table_.controls[std::size_t(row.accessibleNameFrom)].text);
        if (!row.accessibleDescription.empty())
            SetAccessibleText(control, Spoken::Description, row.accessibleDescription);
    }
}

void Window::layOut(UINT dpi)
{
    // Stored first so dpi() answers with the new DPI for the rest of the layout.
    dpi_ = dpi;
    const DWORD style = DWORD(GetWindowLongW(window_, GWL_STYLE));
    const DWORD exStyle = DWORD(GetWindowLongW(window_, GWL_EXSTYLE));
    // The outer size that gives the table's client size at this DPI with the window's current
    // styles; only the size changes, not the position.
    const SIZE size = WindowSizeFor(table_.clientWidth, table_.clientHeight, style, exStyle, dpi);
    SetWindowPos(window_, nullptr, 0, 0, size.cx, size.cy,
                 SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);

    // Fonts from the previous DPI are discarded and made again on demand for this one.
    for (const auto &font : fonts_)
        DeleteObject(font.second);
    fonts_.clear();
    // One font per distinct FontSpec: rows asking for equal specs share a single HFONT, found by
    // linear search.
    auto fontFor = [&](const FontSpec &wanted)
    {
        for (const auto &font : fonts_)
            if (font.first == wanted)
                return font.second;
        fonts_.emplace_back(wanted, CreateFontFor(wanted, dpi));
        return fonts_.back().second;
    };
    for (const ControlRow &row : table_.controls)
    {
        HWND control = controls_[std::size_t(row.role)];
        SendMessageW(control, WM_SETFONT, WPARAM(fontFor(row.font)), TRUE);
        if (row.kind == ControlKind::StatusBar)
        {
            // Docked at the bottom, it places itself; its height is the table's.
            SendMessageW(control, SB_SETMINHEIGHT, WPARAM(Px(row.place.height, dpi)), 0);
            // A WM_SIZE with no size makes the status bar recompute its docked place under the new
            // minimum height.
            SendMessageW(control, WM_SIZE, 0, 0);
            continue;
        }
        // The row's place from the table, converted to pixels for this DPI.
        const RECT place = PxRect(PlaceInWindow(table_, row), dpi);
        int height = place.bottom - place.top;
        // Text boxes and labels are first moved, without repainting, to the table's size so
        // HeightForLine can measure them with their font; the move below then uses the height it
        // returns and repaints.
        if (ShowsALine(row.kind))
        {
            MoveWindow(control, place.left, place.top, place.right - place.left, height, FALSE);
            height = HeightForLine(control, fontFor(row.font));
        }
        MoveWindow(control, place.left, place.top, place.right - place.left, height, TRUE);
    }
    // Erases the whole client area so nothing drawn at the old sizes stays.
    InvalidateRect(window_, nullptr, TRUE);
}

void Window::setText(int role, std::u16string_view text)
{
    SetWindowTextW(control(role), Wide(text).c_str());
    for (const int named : NamedByTextOf(table_, role))
        SetAccessibleText(control(named), Spoken::Name, text);
    // When this role is the table's describedBy, its text also becomes the window's own
    // screen-reader description.
    if (role == table_.describedBy)
        SetAccessibleText(window_, Spoken::Description, text);
}

std::u16string Window::text(int role) const
{
    return WindowText(control(role));
}

CheckState Window::checkState(int role) const
{
    switch (SendMessageW(control(role), BM_GETCHECK, 0, 0))
    {
        case BST_CHECKED:
            return CheckState::Checked;
        case BST_INDETERMINATE:
            return CheckState::Greyed;
        // BST_UNCHECKED and any other answer read as Clear.
        default:
            return CheckState::Clear;
    }
}

void Window::setCheckState(int role, CheckState state)
{
    // Greyed maps to BST_INDETERMINATE, which the BS_3STATE check boxes can show.
    const WPARAM check = state == CheckState::Checked  ? BST_CHECKED
                         : state == CheckState::Greyed ? BST_INDETERMINATE
                                                       : BST_UNCHECKED;
    SendMessageW(control(role), BM_SETCHECK, check, 0);
}

void Window::centreOn(const RECT &rect)
{
    RECT frame = {};
    GetWindowRect(window_, &frame);
    const int width = frame.right - frame.left;
    const int height = frame.bottom - frame.top;
    // Centred from the sum of the edges: for rect 0..1000 and a window 400 wide, left = (0 + 1000
    // - 400) / 2 = 300.
    int left = (rect.left + rect.right - width) / 2;
    int top = (rect.top + rect.bottom - height) / 2;
    // Never partly off the screen.
    const RECT area = WorkAreaOf(window_);
    // Clamped to the right edge first and then to the left, so a window wider than the work area
    // lines up with its left edge: area 0..800 and width 1000 give min(left, -200), then max(0,
    // that) = 0.
    left = std::max(int(area.left), std::min(left, int(area.right) - width));
    top = std::max(int(area.top), std::min(top, int(area.bottom) - height));
    // Moves only; size, Z order and activation are kept.
    SetWindowPos(window_, nullptr, left, top, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
}

LRESULT CALLBACK Window::windowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam)
{
    // WM_NCCREATE carries the this pointer given to CreateWindowExW; it is stored in the window's
    // user data so later messages, including those sent before CreateWindowExW returns, reach the
    // object.
    if (message == WM_NCCREATE)
    {
        auto *self =
            static_cast<Window *>(reinterpret_cast<const CREATESTRUCTW *>(lParam)->lpCreateParams);
        self->window_ = window;
        SetWindowLongPtrW(window, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(self));
    }
    auto *self = reinterpret_cast<Window *>(GetWindowLongPtrW(window, GWLP_USERDATA));
    // Messages that arrive before binding go to the default procedure.
    if (!self)
        return DefWindowProcW(window, message, wParam, lParam);
    // WM_NCDESTROY is the window's last message: the binding is dropped so no later lookup reaches
    // the object, and window_ is cleared so the destructor does not destroy the window again.
    if (message == WM_NCDESTROY)
    {
        SetWindowLongPtrW(window, GWLP_USERDATA, 0);
        self->window_ = nullptr;
        return DefWindowProcW(window, message, wParam, lParam);
    }
    return self->handle(message, wParam, lParam);
}

LRESULT Window::handle(UINT message, WPARAM wParam, LPARAM lParam)
{
    switch (message)
    {
        case WM_COMMAND:
        {
            // Escape (IDCANCEL) does nothing: no button is a cancel button.
            if (LOWORD(wParam) == IDOK)
                onEnter();
            // IDs below ControlIdOf(0), IDOK among them, give a negative role, and IDs past the
            // last control give one too large; both stop here. ID 103 gives role 3.
            const int role = LOWORD(wParam) - ControlIdOf(0);
            if (role < 0 || role >= int(controls_.size()))
                return 0;
            // Check boxes are BS_3STATE, so the control leaves its state alone; StateAfterClick
            // sets the new state before onCommand sees the click.
            if (table_.controls[std::size_t(role)].kind == ControlKind::CheckBox &&
                HIWORD(wParam) == BN_CLICKED)
                setCheckState(role, StateAfterClick(checkState(role)));
            onCommand(role, HIWORD(wParam));
            return 0;
        }
        case WM_ACTIVATE:
            // The dialog manager's way, for a window that is none: the control that had the
            // focus has it again when the window is active again, after a message box, another
            // window or another program.
            if (LOWORD(wParam) == WA_INACTIVE)
            {
                rememberFocus();
                return 0;
            }
            restoreFocus();
            return 0;
        // When the window itself gets the focus, it passes it to the remembered control, or to the
        // first one in Tab order.
        case WM_SETFOCUS:
            restoreFocus();
            return 0;
        case DpiChangedMessage:
        {
            // The code reads the new DPI from the high word of wParam and a suggested rectangle
            // from lParam; only the rectangle's position is used, since layOut sets the size from
            // the table.
            const RECT *suggested = reinterpret_cast<const RECT *>(lParam);
            SetWindowPos(window_, nullptr, suggested->left, suggested->top, 0, 0,
                         SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
            layOut(HIWORD(wParam));
            return 0;
        }
        case WM_DESTROY:
            // Screen-reader texts are released while the controls still exist, under the same
            // tests createControls used to set them.
            for (const ControlRow &row : table_.controls)
                if (!row.accessibleName.empty() || row.accessibleNameFrom != NoRow ||
                    !row.accessibleDescription.empty())
                    ForgetAccessibleTexts(control(row.role));
            if (table_.describedBy != NoRow)
                ForgetAccessibleTexts(window_);
            return 0;
        default:
            return DefWindowProcW(window_, message, wParam, lParam);
    }
}

// The defaults do nothing; each derived window overrides the ones it needs.
void Window::onCommand(int, int) {}

void Window::onEnter() {}

void Window::onMouseDown(int, MouseButton) {}

void Window::onLineDoubleClicked(int) {}

void Window::rememberFocus()
{
    HWND focus = GetFocus();
    // Only a control of this window is kept; a focus elsewhere, such as in a message box, leaves
    // the earlier one in place.
    if (focus && IsChild(window_, focus))
        focus_ = focus;
}

void Window::restoreFocus()
{
    HWND focus = focus_;
    // Falls back to the first control in Tab order when nothing was remembered, or when the
    // remembered control is gone or disabled.
    if (!focus || !IsWindow(focus) || !IsWindowEnabled(focus))
    {
        const std::vector<int> order = TabOrder(table_);
        focus = order.empty() ? nullptr : control(order.front());
    }
    // An empty Tab order leaves the focus where it is.
    if (focus)
        SetFocus(focus);
}

LRESULT CALLBACK Window::controlProc(HWND control, UINT message, WPARAM wParam, LPARAM lParam)
{
    // The parent's user data gives the object bound in windowProc; the control's ID less
    // ControlIdOf(0) gives its role.
    auto *self = reinterpret_cast<Window *>(GetWindowLongPtrW(GetParent(control), GWLP_USERDATA));
    const int role = GetDlgCtrlID(control) - ControlIdOf(0);
    return self->handleControl(role, message, wParam, lParam);
}

LRESULT Window::handleControl(int role, UINT message, WPARAM wParam, LPARAM lParam)
{
    HWND control = this->control(role);
    // Whatever is not taken here goes to the procedure the control had before subclassing;
    // byDefault can pass a message on as another one, such as a double click as a plain press.
    const WNDPROC original = controlDefaults_[std::size_t(role)];
    auto byDefault = [&](UINT as)
    { return CallWindowProcW(original, control, as, wParam, lParam); };
    const bool list = table_.controls[std::size_t(role)].kind == ControlKind::List;

    switch (message)
    {
        case WM_LBUTTONDOWN:
        case WM_LBUTTONDBLCLK:
        {
            if (list && message == WM_LBUTTONDBLCLK)
            {
                // The list handles the double click first, so its own selection and notifications
                // happen before the launcher acts.
                const LRESULT result = byDefault(message);
                // Told from the point itself: the list's own hit test answers in 16 bits only.
                const POINT point = {GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam)};
                // lineAt gives -1 outside the client area and below the last line, so a double
                // click on empty space does nothing more.
                if (lineAt(control, point) >= 0)
                {
                    // The press ends here: a message box may take the release.
                    if (GetCapture() == control)
                        ReleaseCapture();
                    onLineDoubleClicked(role);
                }
                return result;
            }
            // Shown pressed and focused as any such control is, then acted on at once, not at
            // the release.
            const LRESULT result = byDefault(WM_LBUTTONDOWN);
            onMouseDown(role, MouseButton::Left);
            // A message box opened meanwhile took the release with it: don't leave it down.
            if (!list && !(GetKeyState(VK_LBUTTON) & 0x8000))
            {
                if (GetCapture() == control)
                    ReleaseCapture();
                SendMessageW(control, BM_SETSTATE, FALSE, 0);
            }
            return result;
        }
        case WM_RBUTTONDOWN:
        case WM_RBUTTONDBLCLK:
            // Not passed on: a right press on a list must not select the line under it.
            onMouseDown(role, MouseButton::Right);
            return 0;
        case WM_MBUTTONDOWN:
        case WM_MBUTTONDBLCLK:
        {
            // Only a list gets the press passed on, as a plain press; a press button's own
            // procedure never sees a middle press.
            const LRESULT result = list ? byDefault(WM_MBUTTONDOWN) : 0;
            onMouseDown(role, MouseButton::Middle);
            return result;
        }
        case WM_XBUTTONDOWN:
        case WM_XBUTTONDBLCLK:
            onMouseDown(role, MouseButton::Other);
            // TRUE is the result the system expects when an X button message has been handled.
            return TRUE;
        case WM_SETFOCUS:
        {
            const LRESULT result = byDefault(message);
            // A screen reader told only that the list has the focus leaves its current line
            // unsaid: the focus is on that line.
            const LRESULT caret = list ? SendMessageW(control, LB_GETCARETINDEX, 0, 0) : LB_ERR;
            // Only a valid line is announced, so LB_ERR, which is negative, and an empty list are
            // skipped; the child ID is the line plus one because 0 names the list itself.
            if (caret >= 0 && caret < SendMessageW(control, LB_GETCOUNT, 0, 0))
                NotifyWinEvent(EVENT_OBJECT_FOCUS, control, OBJID_CLIENT, LONG(caret + 1));
            return result;
        }
        default:
            return byDefault(message);
    }
}

LRESULT Window::lineAt(HWND list, POINT point) const
{
    RECT client = {};
    GetClientRect(list, &client);
    if (!PtInRect(&client, point))
        return -1;
    const LRESULT top = SendMessageW(list, LB_GETTOPINDEX, 0, 0);
    const LRESULT height = SendMessageW(list, LB_GETITEMHEIGHT, 0, 0);
    const LRESULT count = SendMessageW(list, LB_GETCOUNT, 0, 0);
    // Stops on a failed query and on a zero height, which the division below could not take.
    if (top < 0 || height <= 0)
        return -1;
    const LRESULT line = top + point.y / height;
    return line < count ? line : -1;
}
