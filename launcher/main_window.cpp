#include "launcher/main_window.h"

#include "catalogue/game_entry.h"
#include "text/utf16.h"

namespace main_window
{

std::u16string GamesCaption(std::size_t count)
{
    return std::u16string(Controls[GamesFrame].text) + u" [" + DecimalText(count) + u"]";
}

StartList LoadStartList(std::u16string_view appFolder, const ShowMessageFn &showMessage)
{
    StartList start;
    start.lines = ScanGameFolder(appFolder, showMessage);
    if (start.lines.empty())
    {
        start.lines.emplace_back(NoGamesLine);
        start.frameCaption = Controls[GamesFrame].text;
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
