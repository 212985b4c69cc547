#include "catalogue/rom_scan.h"

#include "catalogue/game_entry.h"
#include "catalogue/game_order.h"
#include "platform/dir_listing.h"

GameLines ScanGameFolder(std::u16string_view appFolder, const ShowMessageFn &showMessage)
{
    GameLines lines;
    if (const auto failure = platform::ListFiles(appFolder, ImageExtensions, lines))
    {
        // Not shown as an empty folder: the games may well be there.
        if (showMessage)
            showMessage(u"The folder " + std::u16string(appFolder) + u" could not be read: " +
                        *failure + u".");
        return {};
    }
    for (std::u16string &line : lines)
        line = MakeGameEntry(line);
    SortGameLines(lines);
    return lines;
}
