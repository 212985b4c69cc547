/*
 * Drives the launcher's windows from the test's own thread, sending or posting the mouse, key and
 * character messages Windows would send, and reads text back from windows and list boxes. Posted
 * messages take effect only when Pump or PumpUntil passes them through HandleMessage. A modal box
 * runs its own loop, and the test's call does not return until that box closes, so
 * MessageBoxCatcher and AboutBoxScript do their work in thread timers. Each timer callback, like
 * the accessible-text observer of SpokenTexts, reaches its object through a file-level pointer
 * that the constructor sets and the destructor clears.
 */
#include "win/ui_driver.h"

#include "platform/win_text.h"
#include "win32/about_box.h"
#include "win32/message_loop.h"

using platform::Utf16Of;

namespace ui
{
namespace
{

// Timer callbacks get no user data, so these point at the most recently constructed catcher and
// script, and are null when none is alive.
MessageBoxCatcher *activeCatcher = nullptr;
AboutBoxScript *activeScript = nullptr;

struct Found
{
    std::wstring className;
    HWND window = nullptr;
};

// A visible top-level window of this thread and of the class, a message box being a dialog with
// the static control 0xFFFF that holds its text.
BOOL CALLBACK findWindow(HWND window, LPARAM lParam)
{
    auto *found = reinterpret_cast<Found *>(lParam);
    // A class name longer than the buffer is cut short and so never equals the wanted one.
    wchar_t className[64] = {};
    GetClassNameW(window, className, 64);
    if (found->className != className || !IsWindowVisible(window))
        return TRUE;
    // "#32770" is the dialog class, and dialogs without that text control are skipped.
    if (found->className == L"#32770" && !GetDlgItem(window, 0xFFFF))
        return TRUE;
    found->window = window;
    return FALSE;
}

HWND findThreadWindow(const wchar_t *className)
{
    Found found;
    found.className = className;
    EnumThreadWindows(GetCurrentThreadId(), findWindow, reinterpret_cast<LPARAM>(&found));
    return found.window;
}

BOOL CALLBACK collectButton(HWND child, LPARAM lParam)
{
    wchar_t className[32] = {};
    GetClassNameW(child, className, 32);
    if (std::wstring(className) == L"Button" && IsWindowVisible(child))
        reinterpret_cast<std::vector<std::u16string> *>(lParam)->push_back(Text(child));
    return TRUE;
}

}  // namespace

void Pump(HWND mainWindow)
{
    MSG msg;
    while (PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE))
    {
        // A WM_QUIT is dropped, so the loop keeps draining and ends only when the queue is empty.
        if (msg.message == WM_QUIT)
            continue;
        HandleMessage(mainWindow, msg);
    }
}

bool PumpUntil(HWND mainWindow, const std::function<bool()> &done, unsigned timeoutMs)
{
    const DWORD start = GetTickCount();
    Pump(mainWindow);
    while (!done())
    {
        // The unsigned subtraction still works across GetTickCount's wrap: a start of 0xFFFFFF00
        // and a current count of 0x100 give spent 0x200.
        const DWORD spent = GetTickCount() - start;
        if (spent >= timeoutMs)
            return false;
        // Asleep until a message comes, not for a while.
        MsgWaitForMultipleObjects(0, nullptr, FALSE, timeoutMs - spent, QS_ALLINPUT);
        Pump(mainWindow);
    }
    return true;
}

void Click(HWND control, POINT at, UINT button)
{
    const LPARAM where = MAKELPARAM(at.x, at.y);
    UINT down = WM_LBUTTONDOWN, up = WM_LBUTTONUP;
    if (button == MK_RBUTTON)
        down = WM_RBUTTONDOWN, up = WM_RBUTTONUP;
    else if (button == MK_MBUTTON)
        down = WM_MBUTTONDOWN, up = WM_MBUTTONUP;
    // SendMessageW runs the control's procedure at once, outside the program's loop. The release
    // carries no button flag because the button is up by then.
    SendMessageW(control, down, button, where);
    SendMessageW(control, up, 0, where);
}

void DoubleClick(HWND control, POINT at)
{
    const LPARAM where = MAKELPARAM(at.x, at.y);
    SendMessageW(control, WM_LBUTTONDOWN, MK_LBUTTON, where);
    SendMessageW(control, WM_LBUTTONUP, 0, where);
    // The second press arrives as WM_LBUTTONDBLCLK, so the control sees down, up, double-click,
    // up, the order Windows uses.
    SendMessageW(control, WM_LBUTTONDBLCLK, MK_LBUTTON, where);
    SendMessageW(control, WM_LBUTTONUP, 0, where);
}

void Press(HWND control, UINT button, POINT at)
{
    const UINT down = button == MK_RBUTTON   ? WM_RBUTTONDOWN
                      : button == MK_MBUTTON ? WM_MBUTTONDOWN
                                             : WM_LBUTTONDOWN;
    SendMessageW(control, down, button, MAKELPARAM(at.x, at.y));
}

void Key(HWND mainWindow, WORD virtualKey)
{
    // The messages are posted rather than sent, so they pass through HandleMessage as real input
    // does, and the Pump at the end makes them take effect before Key returns.
    HWND focus = GetFocus();
    const UINT scan = MapVirtualKeyW(virtualKey, MAPVK_VK_TO_VSC);
    // The lParam follows the keystroke layout: a repeat count of 1, the scan code in bits 16 to
    // 23, and on release bit 30 (key was down) and bit 31 (key going up).
    PostMessageW(focus, WM_KEYDOWN, virtualKey, 1 | (scan << 16));
    PostMessageW(focus, WM_KEYUP, virtualKey, 1 | (scan << 16) | (1u << 30) | (1u << 31));
    Pump(mainWindow);
}

namespace
{
// ObserveAccessibleTexts takes a plain function, so record reaches the live object's list through
// this pointer. A text given after destruction is dropped by record's null check.
std::vector<SpokenTexts::Given> *recording = nullptr;
}

SpokenTexts::SpokenTexts()
{
    recording = &given_;
    ObserveAccessibleTexts(&SpokenTexts::record);
}

SpokenTexts::~SpokenTexts()
{
    ObserveAccessibleTexts(nullptr);
    recording = nullptr;
}

void SpokenTexts::record(HWND control, Spoken what, std::u16string_view text, HRESULT result)
{
    if (recording)
        recording->push_back({control, what, std::u16string(text), result});
}

// The whole list is walked and the latest match kept, so the most recent text wins; the result is
// null when nothing matches.
const SpokenTexts::Given *SpokenTexts::last(HWND control, Spoken what) const
{
    const Given *found = nullptr;
    for (const Given &given : given_)
        if (given.control == control && given.what == what)
            found = &given;
    return found;
}

void Type(HWND mainWindow, std::u16string_view letters)
{
    HWND focus = GetFocus();
    // Each UTF-16 unit becomes its own WM_CHAR, so a character outside the basic plane arrives as
    // two messages. All of them are posted before a single Pump.
    for (const char16_t letter : letters)
        PostMessageW(focus, WM_CHAR, WPARAM(letter), 1);
    Pump(mainWindow);
}

std::u16string Text(HWND window)
{
    // The extra unit is room for the terminator. The string is then cut to what GetWindowTextW
    // actually copied, which can be less than the length first reported.
    std::wstring text(std::size_t(GetWindowTextLengthW(window)) + 1, L'\0');
    text.resize(std::size_t(GetWindowTextW(window, text.data(), int(text.size()))));
    return Utf16Of(text);
}

std::vector<std::u16string> ListLines(HWND list)
{
    std::vector<std::u16string> lines;
    const LRESULT count = SendMessageW(list, LB_GETCOUNT, 0, 0);
    for (LRESULT line = 0; line < count; ++line)
    {
        const LRESULT length = SendMessageW(list, LB_GETTEXTLEN, WPARAM(line), 0);
        std::u16string text(std::size_t(length) + 1, u'\0');
        SendMessageW(list, LB_GETTEXT, WPARAM(line), reinterpret_cast<LPARAM>(text.data()));
        text.resize(std::size_t(length));
        lines.push_back(text);
    }
    return lines;
}

POINT LinePoint(HWND list, int line)
{
    RECT item = {};
    // The rectangle is in the list's client coordinates, which is what Click expects: left 0,
    // right 200, top 32, bottom 48 gives (100, 40).
    SendMessageW(list, LB_GETITEMRECT, WPARAM(line), reinterpret_cast<LPARAM>(&item));
    return {(item.left + item.right) / 2, (item.top + item.bottom) / 2};
}

MessageBoxCatcher::MessageBoxCatcher(Close close) : close_(close)
{
    activeCatcher = this;
    // A thread timer with no window. Its callback runs every 15 ms from whichever loop dispatches
    // this thread's messages, including a message box's modal loop.
    timer_ = SetTimer(nullptr, 0, 15, &MessageBoxCatcher::onTimer);
}

MessageBoxCatcher::~MessageBoxCatcher()
{
    KillTimer(nullptr, timer_);
    activeCatcher = nullptr;
}

std::vector<std::u16string> MessageBoxCatcher::texts() const
{
    std::vector<std::u16string> result;
    for (const Seen &box : seen_)
        result.push_back(box.text);
    return result;
}

void CALLBACK MessageBoxCatcher::onTimer(HWND, UINT, UINT_PTR, DWORD)
{
    if (!activeCatcher)
        return;
    HWND box = findThreadWindow(L"#32770");
    // closing_ holds the box last handled, so a box that is still open on the next tick is neither
    // recorded nor closed a second time.
    if (!box || box == activeCatcher->closing_)
        return;
    activeCatcher->closing_ = box;
    Seen seen;
    seen.title = Text(box);
    seen.text = Text(GetDlgItem(box, 0xFFFF));
    EnumChildWindows(box, collectButton, reinterpret_cast<LPARAM>(&seen.buttons));
    // The icon of a message box is the static control 20 (0x14); it is hidden when there is none.
    HWND icon = GetDlgItem(box, 0x14);
    seen.icon = icon && IsWindowVisible(icon);
    seen.owner = GetWindow(box, GW_OWNER);
    activeCatcher->seen_.push_back(seen);
    if (activeCatcher->close_ == Close::ByOkButton)
    {
        PostMessageW(box, WM_COMMAND, IDOK, 0);
        return;
    }
    HWND focus = GetFocus();
    // Enter goes to the box's focused control, or to its OK button when the focus lies outside the
    // box.
    if (!focus || (focus != box && !IsChild(box, focus)))
        focus = GetDlgItem(box, IDOK);
    PostMessageW(focus, WM_KEYDOWN, VK_RETURN, 1);
    PostMessageW(focus, WM_KEYUP, VK_RETURN, 1 | (1u << 30) | (1u << 31));
}

AboutBoxScript::AboutBoxScript(std::vector<Step> steps) : steps_(std::move(steps))
{
    activeScript = this;
    timer_ = SetTimer(nullptr, 0, 20, &AboutBoxScript::onTimer);
}

AboutBoxScript::~AboutBoxScript()
{
    KillTimer(nullptr, timer_);
    activeScript = nullptr;
}

void CALLBACK AboutBoxScript::onTimer(HWND, UINT, UINT_PTR, DWORD)
{
    AboutBoxScript *self = activeScript;
    HWND box = FindAboutBox();
    if (!self || !box)
        return;
    if (self->next_ < self->steps_.size())
        self->steps_[self->next_++](box);
    else if (++self->idleTicks_ == 100)
    {
        self->forcedClose_ = true;
        PostMessageW(box, WM_CLOSE, 0, 0);
    }
}

HWND FindAboutBox()
{
    return findThreadWindow(AboutBox::className());
}

bool RunningUnderWine()
{
    // Only wine's ntdll exports wine_get_version, so this tells wine from Windows without loading
    // anything new.
    HMODULE ntdll = GetModuleHandleW(L"ntdll.dll");
    return ntdll && GetProcAddress(ntdll, "wine_get_version") != nullptr;
}

}  // namespace ui
