#pragma once

#include <windows.h>

#include <string>

#include "form/window_table.h"

// The font a table asks for at dpi: its face where installed, else the nearest of its kind. A
// fixed-pitch face (the game list's) is taken in TrueType, so that every script is drawn at
// every size, and checked to really be of fixed pitch. The caller owns it.
HFONT CreateFontFor(const FontSpec &wanted, UINT dpi);
