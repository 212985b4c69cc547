#include "win32/main_window.h"

#include <commctrl.h>

#include "catalogue/game_entry.h"
#include "catalogue/game_order.h"
#include "platform/win_text.h"
#include "text/utf16.h"
#include "win32/about_box.h"
#include "win32/dpi.h"
#include "win32/message_box.h"

using namespace main_window;
using platform::Utf16Of;
using platform::Wide;

namespace
{

// A fixed border with title bar, system menu and close box; no minimize or maximize box.
constexpr DWORD Style = WS_OVERLAPPED | WS_CAPTION | WS_SYSMENU;
constexpr int ProgramIcon = 1;
// Letters typed within this many milliseconds of each other make one search.
constexpr DWORD TypingPause = 1000;
// The list's answers to WM_CHARTOITEM beside a line: its own handling, or nothing to do.
constexpr LRESULT ListsOwnWay = -1;
constexpr LRESULT NothingFound = -2;

}  // namespace

MainWindow::MainWindow(System &system, std::u16string appFolder)
    : Window(main_window::Table), controller_(*this, system, std::move(appFolder))
{
    create(Style, 0, nullptr, ProgramIcon);
    // Once the status bar has its two panels.
    for (const StatusPanel panel : {FileNamePanel, SystemPanel})
        setStatusText(panel, StatusPanelsAtStart[panel]);
    centreOn(WorkAreaOf(window()));
    controller_.start();
}

MainWindow::~MainWindow() = default;

void MainWindow::show(int showCommand)
{
    ShowWindow(window(), showCommand);
    UpdateWindow(window());
    SetFocus(control(GameList));
}

void MainWindow::layOut(UINT dpi)
{
    Window::layOut(dpi);
    // The system panel's edge is in pixels too.
    RECT client = {};
    GetClientRect(window(), &client);
    int edges[2] = {client.right - Px(SystemPanelWidth, dpi), -1};
    SendMessageW(control(StatusBar), SB_SETPARTS, 2, reinterpret_cast<LPARAM>(edges));
}

std::u16string MainWindow::statusPanel(std::u16string_view key) const
{
    const WPARAM part = key == StatusPanelKeys[FileNamePanel] ? FileNamePanel : SystemPanel;
    const LRESULT length = SendMessageW(control(StatusBar), SB_GETTEXTLENGTHW, part, 0);
    std::wstring text(std::size_t(LOWORD(length)) + 1, L'\0');
    SendMessageW(control(StatusBar), SB_GETTEXTW, part, reinterpret_cast<LPARAM>(text.data()));
    text.resize(LOWORD(length));
    return Utf16Of(text);
}

LRESULT MainWindow::handle(UINT message, WPARAM wParam, LPARAM lParam)
{
    switch (message)
    {
        case WM_CLOSE:
            DestroyWindow(window());
            return 0;
        case WM_DESTROY:
            Window::handle(message, wParam, lParam);
            if (quitWhenClosed_)
                PostQuitMessage(0);
            return 0;
        case WM_CHARTOITEM:
            if (HWND(lParam) == control(GameList))
                return onTyped(char16_t(LOWORD(wParam)), short(HIWORD(wParam)));
            return ListsOwnWay;
        case WM_VKEYTOITEM:
            // The arrow keys, Home, End and the rest as the list moves by them itself.
            return ListsOwnWay;
        default:
            return Window::handle(message, wParam, lParam);
    }
}

void MainWindow::onCommand(int role, int code)
{
    // Play has no click: Space and Enter on it do nothing.
    if (role == GameList && code == LBN_SELCHANGE)
        controller_.onSelectionChanged();
    else if (role == AboutButton && code == BN_CLICKED)
        controller_.onAboutClicked();
}

void MainWindow::onMouseDown(int role, MouseButton button)
{
    if (role == PlayButton)
        controller_.onPlayPressed(button);
    else if (role == GameList)
        controller_.onGameListMouseDown(button);
}

void MainWindow::onLineDoubleClicked(int)
{
    controller_.onLineDoubleClicked();
}

LRESULT MainWindow::onTyped(char16_t typed, int caret)
{
    if (typed < u' ' || !lines_ || lines_->empty())
        return ListsOwnWay;
    // As the toolkits' lists do: letters typed with no pause between make one search, which
    // goes on from the line found; a new one, or the same letter again and again, looks from the
    // line after the selected one, the latter for that letter alone.
    const DWORD now = GetTickCount();
    const bool goesOn = !typed_.empty() && now - typedAt_ <= TypingPause;
    typedAt_ = now;
    typed_ = goesOn ? typed_ + typed : std::u16string(1, typed);
    const bool sameLetter = typed_.find_first_not_of(typed) == std::u16string::npos;
    const bool next = !goesOn || (sameLetter && typed_.size() > 1);
    const std::size_t from = caret < 0 ? 0 : std::size_t(caret) + (next ? 1 : 0);
    const std::optional<std::size_t> found =
        LineTypedFor(*lines_, sameLetter ? typed_.substr(0, 1) : typed_, from, true);
    return found ? LRESULT(*found) : NothingFound;
}

void MainWindow::showLines(const GameLines &lines)
{
    lines_ = &lines;
    typed_.clear();
    // The list shows each line on one line, control characters stood in for; the lines
    // themselves stay the core's, for Play to have the exact file names.
    HWND list = control(GameList);
    SendMessageW(list, WM_SETREDRAW, FALSE, 0);
    SendMessageW(list, LB_RESETCONTENT, 0, 0);
    std::size_t bytes = 0;
    for (const std::u16string &line : lines)
        bytes += (ShownNameOf(line).size() + 1) * sizeof(char16_t);
    // The lines come sorted; the list neither sorts nor redraws while it takes them in.
    SendMessageW(list, LB_INITSTORAGE, WPARAM(lines.size()), LPARAM(bytes));
    for (const std::u16string &line : lines)
        SendMessageW(list, LB_ADDSTRING, 0, reinterpret_cast<LPARAM>(ListTextOf(line).c_str()));
    SendMessageW(list, WM_SETREDRAW, TRUE, 0);
    InvalidateRect(list, nullptr, TRUE);
}

void MainWindow::select(std::size_t line)
{
    SendMessageW(control(GameList), LB_SETCURSEL, WPARAM(line), 0);
}

std::optional<std::size_t> MainWindow::selectedLine() const
{
    const LRESULT selected = SendMessageW(control(GameList), LB_GETCURSEL, 0, 0);
    if (selected < 0)
        return std::nullopt;
    return std::size_t(selected);
}

void MainWindow::setText(Control control, std::u16string_view text)
{
    Window::setText(control, text);
}

void MainWindow::setStatusText(StatusPanel panel, std::u16string_view text)
{
    SendMessageW(control(StatusBar), SB_SETTEXTW, WPARAM(panel),
                 reinterpret_cast<LPARAM>(Wide(text).c_str()));
}

void MainWindow::setCheckState(Control control, CheckState state)
{
    Window::setCheckState(control, state);
}

LauncherSettings MainWindow::launcherSettings() const
{
    LauncherSettings settings;
    settings.useOther = checkState(UseOtherBox);
    settings.otherCommand = text(OtherCommandBox);
    settings.emulatorArguments = text(OptionsBox);
    return settings;
}

void MainWindow::showAboutBox(System &system, std::u16string_view appFolder)
{
    AboutBox::showModal(window(), system, appFolder);
}

void MainWindow::showText(std::u16string_view text)
{
    ShowMessage(window(), text);
}
