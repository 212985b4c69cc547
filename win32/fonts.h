#pragma once

#include <windows.h>

#include <string>

#include "form/window_table.h"

// The font a table asks for at dpi: its face where installed, else the nearest of its kind. A
// fixed-pitch face (the game list's) is taken in TrueType, so that every script is drawn at
// every size, and checked to really be of fixed pitch. The caller owns it.
HFONT CreateFontFor(const FontSpec &wanted, UINT dpi);

// The height a control that draws one line of text at the top of its client area needs for
// font's line, every mark of it included: its present height, or where that is too low, its
// frame and the font's own cell (tmHeight), which Windows' fonts make tall enough for every mark
// they draw. Such controls keep no room of their own around the line to give up first.
int HeightForLine(HWND control, HFONT font);
