// The main of the tests that make the Win32 windows: the common controls first, as the program
// makes them ready.
#define DOCTEST_CONFIG_IMPLEMENT
#include <windows.h>

#include <commctrl.h>
#include <objbase.h>

#include <doctest/doctest.h>

int main(int argc, char **argv)
{
    const INITCOMMONCONTROLSEX controls = {sizeof controls, ICC_STANDARD_CLASSES | ICC_BAR_CLASSES};
    InitCommonControlsEx(&controls);
    // As the program does: screen-reader names go through COM.
    CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED);
    doctest::Context context(argc, argv);
    return context.run();
}
