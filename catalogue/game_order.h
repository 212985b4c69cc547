#pragma once

#include <string_view>

// The order of the game list: case-free by Unicode simple case folding, runs of ASCII digits
// compared by value ("Game 2" before "Game 10"); texts equal under that rule fall back to their
// exact UTF-16 text, so the order is total and std::sort may rely on it.
bool GameEntryLess(std::u16string_view a, std::u16string_view b);
