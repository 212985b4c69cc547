#pragma once

#include <string>
#include <string_view>
#include <vector>

// The lines of the game list, in GameEntryLess order.
using GameLines = std::vector<std::u16string>;

// The image files the launcher lists: "*.sms" and "*.gg", the extensions in any case.
inline constexpr std::u16string_view ImageExtensions[] = {u".sms", u".gg"};

// True when fileName ends in one of the image extensions, without regard to case. Matched on
// the name itself, never on any alias the file system keeps for it.
bool IsImageFileName(std::u16string_view fileName);

// One line per image file in appFolder, sorted. A folder that cannot be listed gives none.
GameLines ScanGameFolder(std::u16string_view appFolder);
