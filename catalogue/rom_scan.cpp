#include "rom_scan.h"

#include "dir_listing.h"
#include "game_entry.h"
#include "game_list.h"

void RefreshGameList(GameList &list, const QString &appFolder)
{
    QList<QString> lines;
    const bool listed = platform::ListMatchingFiles(appFolder, ImagePatterns,
                                                    [&lines](const QString &fileName)
                                                    { lines.append(MakeGameEntry(fileName)); });
    if (!listed)
        lines.clear();
    list.setLines(std::move(lines));
}
