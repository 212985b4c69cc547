#include "catalogue/rom_scan.h"

#include <algorithm>

#include "catalogue/game_entry.h"
#include "catalogue/game_order.h"
#include "platform/dir_listing.h"

bool IsImageFileName(std::u16string_view fileName)
{
    auto lower = [](char16_t c) { return c >= u'A' && c <= u'Z' ? char16_t(c - u'A' + u'a') : c; };
    return std::any_of(std::begin(ImageExtensions), std::end(ImageExtensions),
                       [&](std::u16string_view extension)
                       {
                           return fileName.size() >= extension.size() &&
                                  std::equal(extension.begin(), extension.end(),
                                             fileName.end() - std::ptrdiff_t(extension.size()),
                                             [&](char16_t e, char16_t c) { return e == lower(c); });
                       });
}

GameLines ScanGameFolder(std::u16string_view appFolder)
{
    GameLines lines;
    if (!platform::ListFiles(appFolder, &IsImageFileName, lines))
        return {};
    for (std::u16string &line : lines)
        line = MakeGameEntry(line);
    SortGameLines(lines);
    return lines;
}
