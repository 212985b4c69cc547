#include "launcher/main_window.h"

#include "catalogue/game_entry.h"
#include "launcher/play_action.h"
#include "text/utf16.h"

namespace main_window
{
namespace
{

// The games frame's caption once the folder has been read at start: "Games [n]".
std::u16string gamesCaption(std::size_t count)
{
    return std::u16string(Controls[GamesFrame].text) + u" [" + DecimalText(count) + u"]";
}

}  // namespace

Controller::Controller(View &view, System &system, std::u16string appFolder)
    : view_(view),
      system_(system),
      appFolder_(std::move(appFolder)),
      lines_(std::make_unique<GameLines>())
{
}

void Controller::start()
{
    GameLines lines = ScanGameFolder(system_, appFolder_, view_);
    if (lines.empty())
    {
        lines.emplace_back(NoGamesLine);
        showLines(std::move(lines));
    }
    else
    {
        const std::size_t count = lines.size();
        showLines(std::move(lines));
        view_.select(0);
        showSelectedStatus();
        view_.setText(GamesFrame, gamesCaption(count));
    }

    const LauncherSettings settings = ReadLauncherSettings(system_);
    view_.setCheckState(UseOtherBox, settings.useOther);
    view_.setText(OtherCommandBox, settings.otherCommand);
    view_.setText(OptionsBox, settings.emulatorArguments);
}

void Controller::onSelectionChanged()
{
    showSelectedStatus();
}

void Controller::onGameListMouseDown(MouseButton button)
{
    // The right button reads the folder again; the caption keeps the count taken at start.
    if (button != MouseButton::Right)
        return;
    // The old lines go before the new ones are made, so that a rescan needs no more room than
    // the start did; nothing is drawn in between.
    showLines({});
    showLines(ScanGameFolder(system_, appFolder_, view_));
}

void Controller::onLineDoubleClicked()
{
    onPlayPressed(MouseButton::Left);
}

void Controller::onPlayPressed(MouseButton button)
{
    PressPlay(system_, view_, button, view_.launcherSettings(), selectedText(), appFolder_);
}

void Controller::onAboutClicked()
{
    view_.showAboutBox(system_, appFolder_);
}

void Controller::showLines(GameLines lines)
{
    auto next = std::make_unique<const GameLines>(std::move(lines));
    view_.showLines(*next);
    // The old lines go once the view holds the new ones.
    lines_ = std::move(next);
}

void Controller::showSelectedStatus()
{
    // Emptying the list clears the selection too; the status bar keeps the last game until the
    // user picks another.
    const std::optional<std::u16string_view> line = selectedText();
    if (!line)
        return;
    // A name holding a line break or a control character stays on its line.
    view_.setStatusText(FileNamePanel, ShownName(FileNameOf(*line)));
    view_.setStatusText(SystemPanel, SystemTagOf(*line));
}

std::optional<std::u16string_view> Controller::selectedText() const
{
    const std::optional<std::size_t> selected = view_.selectedLine();
    if (!selected || *selected >= lines_->size())
        return std::nullopt;
    return (*lines_)[*selected];
}

}  // namespace main_window
