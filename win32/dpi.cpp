/*
 * Converts twip layouts to pixels at a window's DPI, using user32's per-monitor functions where
 * the running Windows has them and system-wide values otherwise. Each such function is looked up
 * once and kept in a function-local static; a missing one falls back to the older call.
 */
#include "win32/dpi.h"

namespace
{

// Newer than the Windows the program still starts on: looked up, not linked.
template <typename Function>
Function user32Function(const char *name)
{
    static const HMODULE user32 = GetModuleHandleW(L"user32.dll");
    return reinterpret_cast<Function>(reinterpret_cast<void *>(GetProcAddress(user32, name)));
}

}  // namespace

UINT DpiOf(HWND hwnd)
{
    using GetDpiForWindowFn = UINT(WINAPI *)(HWND);
    static const auto getDpiForWindow = user32Function<GetDpiForWindowFn>("GetDpiForWindow");
    if (getDpiForWindow && hwnd)
        if (const UINT dpi = getDpiForWindow(hwnd))
            return dpi;
    // Without GetDpiForWindow, with a null hwnd or an answer of 0: the screen's vertical DPI, or
    // 96 when that is not positive.
    HDC screen = GetDC(nullptr);
    const int dpi = GetDeviceCaps(screen, LOGPIXELSY);
    ReleaseDC(nullptr, screen);
    return dpi > 0 ? UINT(dpi) : 96;
}

RECT PxRect(const TwipsRect &place, UINT dpi)
{
    const int left = Px(place.left, dpi);
    const int top = Px(place.top, dpi);
    return {left, top, left + Px(place.width, dpi), top + Px(place.height, dpi)};
}

SIZE WindowSizeFor(int clientWidth, int clientHeight, DWORD style, DWORD exStyle, UINT dpi)
{
    // For example, 1440 twips at 144 DPI give 144 pixels of client, which the frame then widens.
    RECT frame = {0, 0, Px(clientWidth, dpi), Px(clientHeight, dpi)};
    using AdjustFn = BOOL(WINAPI *)(RECT *, DWORD, BOOL, DWORD, UINT);
    static const auto adjustForDpi = user32Function<AdjustFn>("AdjustWindowRectExForDpi");
    // The older call ignores dpi and sizes the frame for the system DPI.
    if (!adjustForDpi || !adjustForDpi(&frame, style, FALSE, exStyle, dpi))
        AdjustWindowRectEx(&frame, style, FALSE, exStyle);
    return {frame.right - frame.left, frame.bottom - frame.top};
}

RECT WorkAreaOf(HWND hwnd)
{
    MONITORINFO monitor = {};
    monitor.cbSize = sizeof monitor;
    if (GetMonitorInfoW(MonitorFromWindow(hwnd, MONITOR_DEFAULTTOPRIMARY), &monitor))
        return monitor.rcWork;
    RECT area = {};
    SystemParametersInfoW(SPI_GETWORKAREA, 0, &area, 0);
    return area;
}
