#pragma once

#include <windows.h>

#include "form/window_table.h"

// Window layouts are in twips; on screen they are pixels at the window's DPI, which changes when
// the window moves to a monitor of another scale.

// Windows 8.1's message to a window moved to a monitor of another DPI, by its number: the headers
// of the oldest Windows the program runs on do not name it.
inline constexpr UINT DpiChangedMessage = 0x02E0;

// The DPI of hwnd's monitor for a program that is per-monitor aware (its manifest says so), or
// the system's where Windows knows no better.
UINT DpiOf(HWND hwnd);

inline int Px(int twips, UINT dpi)
{
    return MulDiv(twips, int(dpi), 1440);
}

// place in pixels.
RECT PxRect(const TwipsRect &place, UINT dpi);

// The outer size of a window of the given style whose client area is clientWidth x clientHeight
// twips.
SIZE WindowSizeFor(int clientWidth, int clientHeight, DWORD style, DWORD exStyle, UINT dpi);

// The work area of the monitor that holds most of hwnd.
RECT WorkAreaOf(HWND hwnd);
