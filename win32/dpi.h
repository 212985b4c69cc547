#pragma once

#include <windows.h>

#include "launcher/form_layout.h"

// Window layouts are in twips; on screen they are pixels at the window's DPI, which changes when
// the window moves to a monitor of another scale.

// The DPI of hwnd's monitor for a program that is per-monitor aware (its manifest says so), or
// the system's where Windows knows no better.
UINT DpiOf(HWND hwnd);

inline int Px(int twips, UINT dpi)
{
    return MulDiv(twips, int(dpi), 1440);
}

// place, taken from origin (both in twips), in pixels.
RECT PxRect(const TwipsRect &place, UINT dpi, int originLeft = 0, int originTop = 0);

// The outer size of a window of the given style whose client area is clientWidth x clientHeight
// twips.
SIZE WindowSizeFor(int clientWidth, int clientHeight, DWORD style, DWORD exStyle, UINT dpi);

// The work area of the monitor that holds most of hwnd.
RECT WorkAreaOf(HWND hwnd);
