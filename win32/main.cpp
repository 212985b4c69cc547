#include <windows.h>

#include <commctrl.h>

#include "platform/app_folder.h"
#include "win32/main_window.h"
#include "win32/message_loop.h"

int WINAPI wWinMain(HINSTANCE, HINSTANCE, PWSTR, int showCommand)
{
    const INITCOMMONCONTROLSEX controls = {sizeof controls, ICC_STANDARD_CLASSES | ICC_BAR_CLASSES};
    InitCommonControlsEx(&controls);

    // The images live beside the program.
    MainForm window(platform::AppFolder());
    window.quitWhenClosed();
    window.show(showCommand);
    return RunMessageLoop(window.window());
}
