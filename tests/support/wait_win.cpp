/*
 * Waits on Windows on a change notification for names, writes and sizes in the folder, asking done
 * first and after each signal or timeout.
 */
#include "support/wait.h"

#include <windows.h>

#include "platform/win_text.h"

bool WaitUntil(const std::u16string &folder, const std::function<bool()> &done, unsigned timeoutMs)
{
    const HANDLE change = FindFirstChangeNotificationW(
        platform::Wide(folder).c_str(), FALSE,
        FILE_NOTIFY_CHANGE_FILE_NAME | FILE_NOTIFY_CHANGE_LAST_WRITE | FILE_NOTIFY_CHANGE_SIZE);
    if (change == INVALID_HANDLE_VALUE)
        return done();
    const DWORD start = GetTickCount();
    bool happened = done();
    while (!happened)
    {
        // Unsigned subtraction keeps the elapsed time right across a GetTickCount wraparound.
        const DWORD spent = GetTickCount() - start;
        if (spent >= timeoutMs)
            break;
        if (WaitForSingleObject(change, timeoutMs - spent) == WAIT_OBJECT_0)
            FindNextChangeNotification(change);
        happened = done();
    }
    FindCloseChangeNotification(change);
    return happened;
}
