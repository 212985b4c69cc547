#pragma once

#include <windows.h>

#include <string>

#include "form/window_table.h"

// The font a layout asks for at dpi: its face where installed, else the nearest of its kind.
// A fixed-pitch face (the game list's) is checked to really be one and to really come in the
// size asked for, since the raster "Courier" does neither at every size. The caller owns it.
HFONT CreateFontFor(const FontSpec &wanted, UINT dpi);
