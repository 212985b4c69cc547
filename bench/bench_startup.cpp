// The launcher's start-up as the program does it, for the folder given, ending as soon as the
// window is on screen.
#include <QApplication>

#include "qt/application.h"
#include "qt/main_window.h"
#include "system/platform_system.h"
#include "text/file_name_text.h"
#include "window_shown.h"

int main(int argc, char *argv[])
{
    QApplication app(argc, argv);
    SetUpApplication(app);
    if (argc < 2)
        return 2;
    PlatformSystem system;
    MainWindow window(system, DecodeFileName(argv[1]));
    window.show();
    WaitUntilShown(window);
    return 0;
}
