#pragma once

#include "catalogue/rom_scan.h"

// The order of the game list, as the desktop's own file lists order names: by the name the list
// shows, then by the file name, each with its runs of ASCII digits compared by value ("Game 2"
// before "Game 10") and the text between them as the user's language orders it, case ignored.
// Lines equal under that rule are ordered by their exact text, so the order is total.

// Sorts lines into that order.
void SortGameLines(GameLines &lines);
