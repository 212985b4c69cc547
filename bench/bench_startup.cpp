// The launcher's start-up as the program does it, for the folder given, ending as soon as the
// window is on screen.
#include <QApplication>

#include "platform/file_name_text.h"
#include "qt/application.h"
#include "qt/main_window.h"
#include "window_shown.h"

int main(int argc, char *argv[])
{
    QApplication app(argc, argv);
    SetUpApplication(app);
    if (argc < 2)
        return 2;
    MainForm window(platform::DecodeFileName(argv[1]));
    window.show();
    WaitUntilShown(window);
    return 0;
}
