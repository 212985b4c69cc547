#include "catalogue/rom_scan.h"

#include <algorithm>

#include "catalogue/game_entry.h"
#include "catalogue/game_order.h"
#include "catalogue/wildcard.h"
#include "platform/dir_listing.h"

bool IsImageFileName(std::u16string_view fileName)
{
    return std::any_of(std::begin(ImagePatterns), std::end(ImagePatterns),
                       [fileName](std::u16string_view pattern) {
                           return WildcardMatch(fileName.data(), fileName.size(), pattern.data(),
                                                pattern.size());
                       });
}

GameLines ScanGameFolder(std::u16string_view appFolder)
{
    GameLines lines;
    if (!platform::ListFiles(appFolder, &IsImageFileName, lines))
        return {};
    for (std::u16string &line : lines)
        line = MakeGameEntry(line);
    std::sort(lines.begin(), lines.end(),
              [](const std::u16string &a, const std::u16string &b) { return GameEntryLess(a, b); });
    return lines;
}
