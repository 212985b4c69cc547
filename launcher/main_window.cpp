#include "launcher/main_window.h"

#include "catalogue/game_entry.h"
#include "catalogue/utf16.h"

namespace main_window
{

std::u16string GamesCaption(std::size_t count)
{
    return std::u16string(Frame1.text) + u" [" + DecimalText(count) + u"]";
}

StartList LoadStartList(std::u16string_view appFolder)
{
    return StartListOf(ScanGameFolder(appFolder));
}

StartList StartListOf(GameLines scanned)
{
    StartList start;
    start.lines = std::move(scanned);
    if (start.lines.empty())
    {
        start.lines.emplace_back(NoGamesLine);
        start.frameCaption = Frame1.text;
    }
    else
    {
        start.firstSelected = true;
        start.frameCaption = GamesCaption(start.lines.size());
    }
    return start;
}

StatusTexts StatusOf(std::u16string_view line)
{
    return {FileNameOf(line), SystemTagOf(line)};
}

bool RefreshesGameList(MouseButton button)
{
    return button == MouseButton::Right;
}

}  // namespace main_window
