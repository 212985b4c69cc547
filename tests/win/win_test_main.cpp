// The main of the tests that make the Win32 windows: the common controls first, and no test may
// reach the user's own settings.
#define DOCTEST_CONFIG_IMPLEMENT
#include <windows.h>

#include <commctrl.h>
#include <objbase.h>

#include "core/test_support.h"

int main(int argc, char **argv)
{
    const INITCOMMONCONTROLSEX controls = {sizeof controls, ICC_STANDARD_CLASSES | ICC_BAR_CLASSES};
    InitCommonControlsEx(&controls);
    // As the program does: screen-reader names go through COM.
    CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED);
    KeepSettingsAwayFromTheUser();
    doctest::Context context(argc, argv);
    return context.run();
}
