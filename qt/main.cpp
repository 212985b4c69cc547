/*
 * Starts the launcher: it sets up the application, makes the launch notice, gives it to the system
 * and shows the window until the event loop ends.
 */
#include <QApplication>

#include "platform/app_folder.h"
#include "qt/application.h"
#include "qt/launch_notice.h"
#include "qt/main_window.h"
#include "system/platform_system.h"

int main(int argc, char *argv[])
{
    QApplication app(argc, argv);
    SetUpApplication(app);

    // The images live beside the program.
    DesktopLaunchNotice notice;
    PlatformSystem system({}, &notice);
    MainWindow window(system, platform::AppFolder());
    window.show();
    return app.exec();
}
