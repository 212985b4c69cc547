#include "catalogue/rom_scan.h"

#include "catalogue/game_entry.h"
#include "catalogue/game_order.h"
#include "form/message_view.h"
#include "system/system.h"

GameLines ScanGameFolder(System &system, std::u16string_view appFolder, MessageView &messages)
{
    GameLines lines;
    // Not shown as an empty folder: the games may well be there. A failed listing gives no
    // names, so what follows makes no lines.
    if (const auto failure = system.listFiles(appFolder, ImageExtensions, lines))
        messages.showMessage(u"The folder " + std::u16string(appFolder) + u" could not be read: " +
                             *failure + u".");
    for (std::u16string &line : lines)
        line = MakeGameEntry(line);
    SortGameLines(lines);
    return lines;
}
