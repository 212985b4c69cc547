#pragma once

#include <string_view>

#include "catalogue/rom_scan.h"

// The order of the game list, as the desktop's own file lists order names: by the name the list
// shows, then by the file name, each with its runs of ASCII digits compared by value ("Game 2"
// before "Game 10") and the text between them as the user's language orders it, case ignored.
// Lines equal under that rule fall back to their exact text, so the order is total and
// std::sort may rely on it.
bool GameEntryLess(std::u16string_view a, std::u16string_view b);

// Sorts lines in that order, as std::sort with GameEntryLess would, but working out once per
// line what each comparison would work out again.
void SortGameLines(GameLines &lines);

// Two names in that order, without the last fall-back, each run of text taken on its own: <0,
// 0 or >0. The way lines of other letters than plain ASCII are compared, which the sort's short
// way for plain ASCII lines must agree with.
int CompareNames(std::u16string_view a, std::u16string_view b);

// True when texts of plain ASCII holding c are ordered without asking the collator, by ranks
// worked out from it for the current language. For tests that hold the two to each other.
bool AsciiTakesTheShortWay(char16_t c);
