#include "win32/main_window.h"

#include <commctrl.h>

#include "launcher/launcher_settings.h"
#include "launcher/main_window.h"
#include "launcher/play_action.h"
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

}  // namespace

MainWindow::MainWindow(std::u16string appFolder)
    : Window(main_window::Table), appFolder_(std::move(appFolder))
{
    create(Style, 0, nullptr, ProgramIcon);
    // Once the status bar has its two panels.
    setStatusPanel(0, FileNamePanelAtStart);
    setStatusPanel(1, SystemPanelAtStart);
    centreOn(WorkAreaOf(window()));
    load();
}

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
    const WPARAM part = key == FileNamePanel ? 0 : 1;
    const LRESULT length = SendMessageW(control(StatusBar), SB_GETTEXTLENGTHW, part, 0);
    std::wstring text(std::size_t(LOWORD(length)) + 1, L'\0');
    SendMessageW(control(StatusBar), SB_GETTEXTW, part, reinterpret_cast<LPARAM>(text.data()));
    text.resize(LOWORD(length));
    return Utf16Of(text);
}

void MainWindow::setStatusPanel(int part, std::u16string_view text)
{
    SendMessageW(control(StatusBar), SB_SETTEXTW, WPARAM(part),
                 reinterpret_cast<LPARAM>(Wide(ShownName(text)).c_str()));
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
        default:
            return Window::handle(message, wParam, lParam);
    }
}

void MainWindow::onCommand(int role, int code)
{
    // Play has no click: Space and Enter on it do nothing.
    if (role == GameList && code == LBN_SELCHANGE)
        onSelectionChanged();
    else if (role == AboutButton && code == BN_CLICKED)
        onAboutClicked();
}

void MainWindow::onMouseDown(int role, MouseButton button)
{
    if (role == PlayButton)
        onPlayPressed(button);
    else if (role == GameList && RefreshesGameList(button))
        refreshGameList();
}

void MainWindow::onLineDoubleClicked(int)
{
    onPlayPressed(MouseButton::Left);
}

void MainWindow::load()
{
    StartList start = LoadStartList(appFolder_, showMessage());
    fillList(std::move(start.lines));
    if (start.firstSelected)
    {
        SendMessageW(control(GameList), LB_SETCURSEL, 0, 0);
        onSelectionChanged();
    }
    setText(GamesFrame, start.frameCaption);
    loadSettings();
}

void MainWindow::fillList(GameLines lines)
{
    // The list shows each line on one line, control characters stood in for; the lines
    // themselves are kept here, for Play to have the exact file names.
    lines_ = std::move(lines);
    HWND list = control(GameList);
    SendMessageW(list, WM_SETREDRAW, FALSE, 0);
    SendMessageW(list, LB_RESETCONTENT, 0, 0);
    std::size_t bytes = 0;
    for (const std::u16string &line : lines_)
        bytes += (line.size() + 1) * sizeof(char16_t);
    // The lines come sorted; the list neither sorts nor redraws while it takes them in.
    SendMessageW(list, LB_INITSTORAGE, WPARAM(lines_.size()), LPARAM(bytes));
    for (const std::u16string &line : lines_)
        SendMessageW(list, LB_ADDSTRING, 0, reinterpret_cast<LPARAM>(ShownName(line).c_str()));
    SendMessageW(list, WM_SETREDRAW, TRUE, 0);
    InvalidateRect(list, nullptr, TRUE);
}

void MainWindow::refreshGameList()
{
    fillList(ScanGameFolder(appFolder_, showMessage()));
}

std::optional<std::u16string_view> MainWindow::selectedLine() const
{
    const LRESULT selected = SendMessageW(control(GameList), LB_GETCURSEL, 0, 0);
    if (selected < 0 || std::size_t(selected) >= lines_.size())
        return std::nullopt;
    return lines_[std::size_t(selected)];
}

void MainWindow::onSelectionChanged()
{
    // Emptying the list clears the selection too; the status bar keeps the last game until the
    // user picks another.
    const std::optional<std::u16string_view> line = selectedLine();
    if (!line)
        return;
    const StatusTexts status = StatusOf(*line);
    setStatusPanel(0, status.fileName);
    setStatusPanel(1, status.systemTag);
}

void MainWindow::onPlayPressed(MouseButton button)
{
    PressPlay(button, currentSettings(), selectedLine(), appFolder_, showMessage());
}

void MainWindow::onAboutClicked()
{
    AboutBox::showModal(window(), appFolder_);
}

ShowMessageFn MainWindow::showMessage()
{
    return [this](std::u16string_view text) { ShowMessage(window(), text); };
}

void MainWindow::loadSettings()
{
    const LauncherSettings settings = ReadLauncherSettings();
    setCheckState(UseOtherBox, settings.useOther);
    setText(OtherCommandBox, settings.otherCommand);
    setText(OptionsBox, settings.options);
}

LauncherSettings MainWindow::currentSettings() const
{
    LauncherSettings settings;
    settings.useOther = checkState(UseOtherBox);
    settings.otherCommand = text(OtherCommandBox);
    settings.options = text(OptionsBox);
    return settings;
}
