/*
 * Pumps messages, giving the given window's dialog keyboard handling the first look, for the
 * program's main loop and for a modal window's nested loop.
 */
#include "win32/message_loop.h"

void HandleMessage(HWND window, MSG &msg)
{
    if (IsWindow(window) && IsDialogMessageW(window, &msg))
        return;
    TranslateMessage(&msg);
    DispatchMessageW(&msg);
}

int RunMessageLoop(HWND window)
{
    MSG msg;
    while (GetMessageW(&msg, nullptr, 0, 0) > 0)
        HandleMessage(window, msg);
    return int(msg.wParam);
}

void RunModalLoop(HWND window, const bool &done)
{
    MSG msg;
    while (!done && IsWindow(window))
    {
        const BOOL got = GetMessageW(&msg, nullptr, 0, 0);
        if (got <= 0)
        {
            // A WM_QUIT taken here is posted again, so the outer loop ends too.
            if (got == 0)
                PostQuitMessage(int(msg.wParam));
            return;
        }
        HandleMessage(window, msg);
    }
}
