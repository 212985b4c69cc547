/*
 * Shows text in a modal message box titled with the program's title.
 */
#include "win32/message_box.h"

#include "app_info.h"
#include "platform/win_text.h"

void ShowMessage(HWND owner, std::u16string_view text)
{
    MessageBoxW(owner, platform::Wide(text).c_str(), platform::Wide(AppTitle).c_str(),
                MB_OK | MB_SETFOREGROUND);
}
