#pragma once

#include <windows.h>

#include <string_view>

// The one way the launcher tells the user something: a modal box owned by owner with the text as
// it stands (the core has made it fit to show), one OK button, no icon and the program's title.
// Returns when the user has closed it.
void ShowMessage(HWND owner, std::u16string_view text);
