/*
 * Starts the launcher on Windows: restricts DLL search to the system folder before anything loads
 * a DLL on demand, readies the common controls and COM, then runs the main window's message loop
 * until it quits.
 */
#include <windows.h>

#include <commctrl.h>
#include <objbase.h>

#include "platform/app_folder.h"
#include "system/platform_system.h"
#include "win32/dll_search.h"
#include "win32/main_window.h"
#include "win32/message_loop.h"

int WINAPI wWinMain(HINSTANCE, HINSTANCE, PWSTR, int showCommand)
{
    LoadDllsFromSystemFolderOnly();
    const INITCOMMONCONTROLSEX controls = {sizeof controls, ICC_STANDARD_CLASSES | ICC_BAR_CLASSES};
    InitCommonControlsEx(&controls);
    // For the names screen readers hear, given through COM.
    const HRESULT com = CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED);

    // The inner block destroys the window and the system before COM is uninitialised.
    int exitCode = 0;
    {
        // The images live beside the program.
        PlatformSystem system;
        MainWindow window(system, platform::AppFolder());
        window.quitWhenClosed();
        window.show(showCommand);
        exitCode = RunMessageLoop(window.window());
    }
    if (SUCCEEDED(com))
        CoUninitialize();
    return exitCode;
}
