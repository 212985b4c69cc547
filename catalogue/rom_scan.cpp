#include "catalogue/rom_scan.h"

#include "catalogue/game_entry.h"
#include "catalogue/game_order.h"
#include "platform/dir_listing.h"

GameLines ScanGameFolder(std::u16string_view appFolder)
{
    GameLines lines;
    if (!platform::ListFiles(appFolder, ImageExtensions, lines))
        return {};
    for (std::u16string &line : lines)
        line = MakeGameEntry(line);
    SortGameLines(lines);
    return lines;
}
