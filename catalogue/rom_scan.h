#pragma once

#include <string>
#include <string_view>
#include <vector>

class MessageView;
class System;

// The lines of the game list, in the list's order (catalogue/game_order.h).
using GameLines = std::vector<std::u16string>;

// The image files the launcher lists: "*.sms" and "*.gg", the extensions in any case.
inline constexpr std::u16string_view ImageExtensions[] = {u".sms", u".gg"};

// One line per image file in appFolder, sorted. A folder that cannot be read gives none, and the
// user is told why.
GameLines ScanGameFolder(System &system, std::u16string_view appFolder, MessageView &messages);
